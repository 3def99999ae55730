/*
 * Turns finished games into experience and experience into chips, and checks requested tables
 * against the player's VIP row. Award credits Xp, and Promote reacts to the resulting
 * BalanceChanged rather than being called, so Xp credited elsewhere can raise a level too. Both
 * ladders are read through RowFor.
 */
#include "local_server/levels/Levels.h"

#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

const Registration<Levels> levelsRegistration("levels");
const Registration<Vip> vipRegistration("vip");

/// The last row whose threshold under `key` is reached.
std::size_t RowFor(const Json& ladder, const char* key, std::int64_t amount) {
    // Needs thresholds in ascending order. With 0, 100 and 300, an amount of 250 gives row 1; an
    // amount below the first threshold still gives row 0.
    std::size_t row = 0;
    while (row + 1 < ladder.size() && ladder[row + 1].at(key).get<std::int64_t>() <= amount) ++row;
    return row;
}

}  // namespace

void Levels::Start() {
    Handle("lv_1", [](Request& request) { request.Reply(); });
    Listen(&Levels::Award);
    Listen(&Levels::Promote);
}

void Levels::Award(const GameFinished& game) {
    for (const PlayerResult& result : game.Players) {
        const int xp = _catalogue.at(result.IsWinner ? "xp_for_winning" : "xp_for_playing");
        Server().Balances().Credit(*result.Player, Currency::Xp, xp);
    }
}

void Levels::Promote(const BalanceChanged& change) {
    // The test for Xp also keeps the Chips credited below from being taken for experience. Bots
    // gain Xp but no level rewards.
    if (change.Kind != Currency::Xp || change.Player->IsBot) return;
    const Json& levels = _catalogue.at("levels");
    const std::size_t from = RowFor(levels, "min_xp", change.Before);
    const std::size_t to = RowFor(levels, "min_xp", change.After);
    if (to <= from) return;

    std::int64_t reward = 0;
    // Pays for every level passed: going from row 2 to row 4 adds the rewards of rows 3 and 4.
    for (std::size_t row = from + 1; row <= to; ++row) reward += levels[row].at("reward").get<std::int64_t>();
    Server().Balances().Credit(*change.Player, Currency::Chips, reward);
    Server().Push(*change.Player, "us_17", {{"prev", levels[from]}, {"level", levels[to]}, {"reward", reward}});
}

void Vip::Start() {
    Listen(&Vip::Vet);
}

const Json& Vip::LevelOf(const Account& account) const {
    return _ladder.at(RowFor(_ladder, "points", account.VipPoints));
}

// Duels are not refused: play-now opens one for anybody who finds none waiting.
void Vip::Vet(const TableRequested& requested) {
    const TableSettings& table = *requested.Settings;
    // Tables of an event are exempt from the VIP privileges.
    if (!table.EventId.empty()) return;
    const Json& level = LevelOf(*requested.Player);
    // Refusal is written just when a privilege is missing; otherwise it keeps the value it came
    // with.
    if ((table.IsTeamed && !level.at("can_create_teamed").get<bool>()) ||
        (table.IsStartable && !level.at("can_start_table").get<bool>())) {
        *requested.Refusal = GenericFailure;
    }
}

}  // namespace velmora::server
