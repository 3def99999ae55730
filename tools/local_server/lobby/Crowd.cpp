/*
 * Fills each saloon with tables of bots and keeps them changing while somebody browses there.
 * Start opens the first set, and a timer then calls Stir, which makes at most one change per
 * saloon: it seats a bot, or replaces a playing table with a new one. _tableIds records which
 * tables belong to the crowd, so tables opened by others are left alone.
 */
#include "local_server/lobby/Crowd.h"

#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr TimeSpan StirPeriod = 4s;
constexpr double ColoredChance = 0.35;
constexpr double TeamedChance = 0.25;
constexpr double DuelChance = 0.2;
constexpr double QuickChance = 0.25;
constexpr double StartableChance = 0.1;
/// The çanak of a bots' table holds the shares of up to this many games.
constexpr int MostGamesInCanak = 12;

const Registration<Crowd> registration("crowd");

bool IsPlain(const TableSettings& settings) {
    return !settings.IsColored && !settings.IsTeamed && !settings.IsDuel && !settings.IsQuick && !settings.IsStartable;
}

}  // namespace

void Crowd::Start() {
    const std::size_t count = _catalogue.at("tables_per_saloon");
    const std::size_t waiting = _catalogue.at("least_waiting");
    for (const Saloon& saloon : Server().Get<Saloons>().All()) {
        const auto& stakes = saloon.UsualStakes;
        for (std::size_t i = 0; i < count; ++i) {
            // The first round over the stakes is plain, so each stake begins with a plain table.
            // With 12 tables, 5 stakes and least_waiting 4, tables 0 to 4 are plain and have free
            // seats, and 5 to 11 are full. That is one more waiting than the least, so Stir has a
            // table to fill.
            OpenTable(saloon, stakes.at(i % stakes.size()), /*isPlain=*/i<stakes.size(), /*isFull=*/i> waiting);
        }
    }
    _stirring = Server().Timers().Every(StirPeriod, [this] { Stir(); });
}

void Crowd::Disperse() {
    // The timer goes first, so that no later Stir opens tables again.
    Server().Timers().Cancel(_stirring);
    for (const int id : std::exchange(_tableIds, {})) {
        Table* table = Server().Get<Tables>().Find(id);
        // A table may be gone already, and one with a person stays open, though the crowd no
        // longer tracks it.
        if (table && table->People().empty()) table->Close();
    }
}

void Crowd::OpenTable(const Saloon& saloon, std::int64_t stake, bool isPlain, bool isFull) {
    Dice& dice = Server().Random();
    TableSettings settings{.Cost = stake, .SaloonId = saloon.Id, .MinEntry = saloon.MinEntry};
    if (!isPlain) {
        settings.IsColored = dice.Chance(ColoredChance);
        settings.IsTeamed = dice.Chance(TeamedChance);
        // Drawn just for tables that are not teamed, so about 0.75 * 0.2 = 15% of the tables that
        // are not plain are duels.
        settings.IsDuel = !settings.IsTeamed && dice.Chance(DuelChance);
        settings.IsQuick = dice.Chance(QuickChance);
        settings.IsStartable = dice.Chance(StartableChance);
    }
    const int seats = settings.IsDuel ? 2 : SeatCount;
    // A waiting table has at least half its seats taken and one free; a duel gets exactly one bot.
    const int bots = isFull ? seats : dice.Between(seats / 2, seats - 1);
    Table& table = Server().Get<Tables>().Open(settings, bots);
    // A share of 10, 4 seats and a draw of 5 games give a çanak of 200.
    table.SetCanak(settings.CanakShare() * seats * dice.Between(0, MostGamesInCanak));
    _tableIds.push_back(table.Id());
}

void Crowd::Stir() {
    const std::vector<Account*> people = Server().Sessions().Connected();
    for (const Saloon& saloon : Server().Get<Saloons>().All()) {
        const auto isBrowsing = [&](const Account* person) {
            return person->SaloonId == saloon.Id && person->TableId == 0;
        };
        // A saloon where nobody is browsing stands still; people seated at a table do not count.
        if (std::ranges::any_of(people, isBrowsing)) Stir(saloon);
    }
}

void Crowd::Stir(const Saloon& saloon) {
    std::vector<Table*> waiting;
    std::vector<Table*> playing;
    for (Table* table : Server().Get<Saloons>().TablesOf(saloon.Id)) {
        // Tables with a person are passed over, so none is closed or filled under a player.
        if (!table->People().empty() || std::ranges::count(_tableIds, table->Id()) == 0) continue;
        (table->LooksActive() ? playing : waiting).push_back(table);
    }

    Dice& dice = Server().Random();
    // With least_waiting 4, five waiting tables let one gain a bot, while four make a playing
    // table give way to a new waiting one.
    if (waiting.size() > _catalogue.at("least_waiting").get<std::size_t>()) {
        dice.Pick(waiting)->Bots().SeatOne();
    } else if (!playing.empty()) {
        // Its successor keeps the stake, and is plain when no other plain table waits at that stake.
        Table& ended = *dice.Pick(playing);
        // A copy, because the settings are still needed after the table is closed. Its id is
        // likewise taken before Close.
        const TableSettings settings = ended.Settings();
        const bool wasOnlyPlain = IsPlain(settings) && std::ranges::none_of(waiting, [&](const Table* table) {
                                      return table->Settings().Cost == settings.Cost && IsPlain(table->Settings());
                                  });
        std::erase(_tableIds, ended.Id());
        ended.Close();
        OpenTable(saloon, settings.Cost, wasOnlyPlain, /*isFull=*/false);
    }
}

}  // namespace velmora::server
