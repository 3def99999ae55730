/*
 * Reads the stake levels from the lobby catalogue, shows them to clients, and settles in which
 * saloon a requested table belongs and whether it may open. The catalogue's JSON goes into replies
 * as it was read, while the parsed copies in _saloons serve the lookups. Join writes the player's
 * saloon into the account, and the listings and the sign-in reply read it back from there. Vet
 * hears of table requests as a listener and answers through the pointers in the event, changing
 * the settings in place.
 */
#include "local_server/lobby/Saloons.h"

#include "local_server/tables/TableWire.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr int SaloonNotFound = 80008001;
// Shares its number with the next code. The request tells them apart: this one refuses lo_2, the
// other a new table.
constexpr int NotEnoughChipsToEnter = 80008002;
constexpr int TooManyTablesWaiting = 80008002;

constexpr std::size_t MostInvitable = 16;
/// Whoever is offered for an invitation can pay for this many games.
constexpr int GamesInHand = 3;

const Registration<Saloons> registration("saloons");

// Compares what players see as the terms of a game. The saloon is left out, since Vet passes in
// only tables of one saloon.
bool AreAlike(const TableSettings& one, const TableSettings& other) {
    // The tuple refers to the table's own fields, which is sound after the lambda returns because
    // its parameter is a reference too.
    const auto terms = [](const TableSettings& table) {
        return std::tie(table.Cost, table.IsTeamed, table.IsColored, table.IsDuel, table.IsQuick, table.IsStartable);
    };
    return terms(one) == terms(other);
}

}  // namespace

Saloons::Saloons() {
    // The order of the catalogue matters: Vet takes the first saloon whose TableMax covers a
    // stake, so they must be listed from low stakes to high, and there must be at least one.
    for (const Json& saloon : _catalogue.at("saloons")) {
        _saloons.push_back({saloon.at("id"), saloon.at("req_chip"), saloon.at("table_min"), saloon.at("table_max"),
                            saloon.at("usual_stakes")});
    }
}

void Saloons::Start() {
    Handle("lo_1", &Saloons::ListPlayers);
    Handle("lo_2", &Saloons::Join);
    Handle("lo_6", &Saloons::ListTables);
    Handle("lo_7", [this](Request& request) {
        request.Reply({{"saloons", _catalogue.at("saloons")}, {"num_users", PlayersOnline()}});
    });
    Listen(&Saloons::Vet);
}

void Saloons::WhenAuthorising(Account& player, Json& reply) {
    reply["saloons"] = _catalogue.at("saloons");
    reply["play_now_ranges"] = _catalogue.at("play_now_ranges");
    // An account whose saloon is not in the catalogue gets no saloon to return to.
    if (Find(player.SaloonId)) reply["restore_data"]["saloon_id"] = player.SaloonId;
}

// The pointer leads into _saloons, which is filled in the constructor and not changed afterwards,
// so it stays good as long as this feature does.
const Saloon* Saloons::Find(int id) const {
    const auto found = std::ranges::find(_saloons, id, &Saloon::Id);
    return found == _saloons.end() ? nullptr : &*found;
}

std::vector<Table*> Saloons::TablesOf(int saloonId) const {
    std::vector<Table*> tables = Server().Get<Tables>().All();
    std::erase_if(tables, [saloonId](const Table* table) { return table->Settings().SaloonId != saloonId; });
    return tables;
}

// Bots count only while they sit at a table, people as soon as they are connected.
int Saloons::PlayersOnline() const {
    const auto bots = std::ranges::count_if(Server().Accounts().Bots(), [](Account* bot) { return bot->TableId != 0; });
    return static_cast<int>(bots + std::ssize(Server().Sessions().Connected()));
}

void Saloons::Join(Request& request) {
    const Saloon* saloon = Find(request.Int("saloon_id"));
    if (!saloon) return request.Fail(SaloonNotFound);
    Account& player = request.Player();
    if (player.Chips < saloon->MinEntry) return request.Fail(NotEnoughChipsToEnter, {{"min_entry", saloon->MinEntry}});
    player.SaloonId = saloon->Id;
    request.Reply({{"saloon_id", saloon->Id}});
}

void Saloons::ListTables(Request& request) {
    const Saloon* saloon = Find(request.Int("saloon_id"));
    // A reply without tables sends the client to the saloon that suits it.
    if (!saloon || !Find(request.Player().SaloonId)) return request.Fail(SaloonNotFound);

    std::vector<Table*> tables = TablesOf(saloon->Id);
    // False sorts before true, so waiting tables come first, then the cheaper ones, and the id
    // settles ties. A waiting table for 500 stands before an active one for 100.
    std::ranges::sort(tables, {}, [](const Table* table) {
        return std::tuple(table->LooksActive(), table->Settings().Cost, table->Id());
    });
    Json reply{{"tables", Json::array()}, {"event_tables", Json::array()}, {"num_users", PlayersOnline()}};
    for (const Table* table : tables) {
        reply[table->Settings().EventId.empty() ? "tables" : "event_tables"].push_back(wire::Describe(*table));
    }
    request.Reply(reply);
}

void Saloons::ListPlayers(Request& request) {
    const Account& asker = request.Player();
    const Table* table = Server().Get<Tables>().Of(asker);
    const Saloon* saloon = Find(asker.SaloonId);
    // At a table the guest must afford several games there: if one takes 200 chips, 600 are
    // needed. Away from a table the saloon's entry minimum counts, and without a saloon nothing
    // does.
    const std::int64_t needed = table ? table->ChipsToPlay() * GamesInHand : saloon ? saloon->MinEntry : 0;

    Json players = Json::array();
    for (const Account* other : Server().Accounts().All()) {
        // Bots may be invited from anywhere, but people must be connected and in the asker's
        // saloon.
        const bool isAround = other->IsBot || (Server().IsConnected(*other) && other->SaloonId == asker.SaloonId);
        if (other == &asker || !isAround || other->TableId != 0 || other->Chips < needed) continue;
        players.push_back({{"name", other->Name}, {"fb_id", other->UserId}, {"chips", other->Chips}});
        if (players.size() == MostInvitable) break;
    }
    request.Reply({{"players", players}});
}

// Leaves Refusal untouched when the table may open. The saloon and entry minimum are filled in
// even when it may not.
void Saloons::Vet(const TableRequested& requested) {
    TableSettings& settings = *requested.Settings;
    if (!settings.EventId.empty()) return;
    const Saloon* saloon = Find(settings.SaloonId);
    if (!saloon) {
        // Without a known saloon the stake picks one. With maximums of 1000 and 10000, a stake of
        // 5000 goes to the second; 50000 falls to the last as well and is then refused as too
        // high.
        const auto holding =
            std::ranges::find_if(_saloons, [&](const Saloon& one) { return settings.Cost <= one.TableMax; });
        saloon = holding != _saloons.end() ? &*holding : &_saloons.back();
    }
    settings.SaloonId = saloon->Id;
    settings.MinEntry = saloon->MinEntry;

    // Only waiting tables count, so once a game gets going its terms are free to be offered again.
    const auto alike = std::ranges::count_if(TablesOf(saloon->Id), [&](const Table* table) {
        return !table->LooksActive() && AreAlike(table->Settings(), settings);
    });
    if (settings.Cost < saloon->TableMin) {
        *requested.Refusal = Tables::CostTooLow;
    } else if (settings.Cost > saloon->TableMax) {
        *requested.Refusal = Tables::CostTooHigh;
    } else if (alike >= _catalogue.at("most_alike_waiting").get<int>()) {
        *requested.Refusal = TooManyTablesWaiting;
    }
}

}  // namespace velmora::server
