#include "local_server/lobby/Saloons.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr int NoTableFound = 80008001;
constexpr int AnyFilter = -1;
/// Left to itself, play-now looks for a stake of about this part of the player's chips.
constexpr double ComfortableShare = 0.05;

/// What a player asks of play-now.
class Wish {
public:
    explicit Wish(const Request& request)
        : _min(request.Has("range_min") ? request.Long("range_min") : 0),
          _max(request.Has("range_max") ? request.Long("range_max") : std::numeric_limits<std::int64_t>::max()),
          _teamed(Filter(request, "filter_team")),
          _colored(Filter(request, "filter_colored")),
          _duel(Filter(request, "filter_duel")) {}

    bool Allows(const TableSettings& table) const {
        return _min <= table.Cost && table.Cost <= _max && Passes(_teamed, table.IsTeamed) &&
               Passes(_colored, table.IsColored) && Passes(_duel, table.IsDuel);
    }

private:
    static int Filter(const Request& request, const char* key) {
        return request.Has(key) ? request.Int(key) : AnyFilter;
    }
    static bool Passes(int filter, bool value) { return filter == AnyFilter || (filter != 0) == value; }

    std::int64_t _min;
    std::int64_t _max;
    int _teamed;
    int _colored;
    int _duel;
};

/// Lower is better: a stake in keeping with the player's chips, no special rules and little waiting.
double Misfit(const Table& table, const Account& player) {
    constexpr double PerSpecialRule = 1.5;
    constexpr double PerPlayer = 0.1;
    const TableSettings& settings = table.Settings();
    const double share = static_cast<double>(settings.Cost) / static_cast<double>(player.Chips);
    const int specialRules =
        settings.IsTeamed + settings.IsDuel + settings.IsQuick + settings.IsStartable + settings.IsColored;
    return std::abs(std::log(share / ComfortableShare)) + PerSpecialRule * specialRules -
           PerPlayer * static_cast<double>(table.Players().size());
}

/// Finds a player a table: any that suits, or a friend's. Either way the table arrives as an unasked "lo_3".
class Matchmaking : public Feature {
    void Start() override {
        Handle("lo_4", &Matchmaking::JoinFriend);
        Handle("lo_8", &Matchmaking::PlayNow);
    }

    Table* BestTable(const Account& player, const Wish& wish) {
        std::vector<Table*> tables = Server().Get<Tables>().All();
        std::erase_if(tables, [&](const Table* table) {
            const TableSettings& settings = table->Settings();
            const bool isOrdinary = settings.EventId.empty() && Server().Get<Saloons>().Find(settings.SaloonId);
            const bool hasRoom = !table->LooksActive() && table->FreeSeat() != NoSeat && table->Id() != player.TableId;
            return !isOrdinary || !hasRoom || !wish.Allows(settings) || player.Chips < table->ChipsToPlay();
        });
        if (tables.empty()) return nullptr;
        return std::ranges::min(tables, {}, [&](const Table* table) { return Misfit(*table, player); });
    }

    void PlayNow(Request& request) {
        Account& player = request.Player();
        const Table* table = BestTable(player, Wish(request));
        if (!table) {
            // The client opens a table itself from what it had asked for.
            Json wish = Json::object();
            for (const char* key : {"range_min", "range_max", "filter_team", "filter_colored", "filter_duel"}) {
                if (request.Has(key)) wish[key] = request.Long(key);
            }
            return request.Fail(NoTableFound, wish);
        }
        request.Reply();
        Tables& tables = Server().Get<Tables>();
        tables.PushJoin(player, tables.Join(player, table->Id(), /*sit=*/true));
    }

    void JoinFriend(Request& request) {
        Tables& tables = Server().Get<Tables>();
        const Account* other = Server().Accounts().FindByUserId(request.Text("pl_fb_id"));
        const Table* table = other ? tables.Of(*other) : nullptr;
        Tables::Answer answer{Tables::TableNotFound};
        if (table) {
            // At a teamed table the player chooses a side first.
            const bool sits = !table->LooksActive() && !table->Settings().IsTeamed;
            answer = tables.Join(request.Player(), table->Id(), sits);
        }
        if (answer.Result == Success) answer.Body["to_fr"] = true;
        request.Fail(answer.Result);
        tables.PushJoin(request.Player(), answer);
    }
};

const Registration<Matchmaking> registration("matchmaking");

}  // namespace
}  // namespace velmora::server
