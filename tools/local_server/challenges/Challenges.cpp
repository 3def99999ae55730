/*
 * Deals daily and weekly challenges, counts progress from table events and pays finished ones on
 * request. Each player's state holds a period number and a list for either set. Renew replaces
 * that list when the period has changed, at authorisation or from the one-second timer for those
 * connected. Count raises the progress in the list and announces each step, and Claim takes a
 * finished challenge out and credits its reward.
 */
#include "local_server/Feature.h"
#include "local_server/base/Calendar.h"
#include "local_server/tables/Table.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

/// The daily or the weekly challenges.
struct Set {
    const char* Name;
    Period Lasts;
    /// Ids rise with time, which is how the client tells new challenges from those it has seen.
    int FirstId;
};
constexpr Set Daily{"daily", Day, 1'000'000};
constexpr Set Weekly{"weekly", Week, 0};
// Each period owns a block of ten ids, so a set may have ten slots at most before its ids run into
// the next period. Daily period 20,000 has 1,200,000 to 1,200,009. Weekly ids must stay below
// 1,000,000, as Claim tells the sets apart by that bound.
constexpr int IdsPerPeriod = 10;

bool IsCompleted(const Json& challenge) {
    return challenge.at("progress") >= challenge.at("goal");
}

bool CountsAt(const Json& challenge, const TableSettings& table) {
    // A challenge without a kind counts at any table, and one with a kind not listed here counts
    // nowhere. The bet is a minimum: 500 accepts a table that costs 500 or more.
    const std::string kind = challenge.value("table", "any");
    const bool isOfKind = kind == "any" || (kind == "teamed" && table.IsTeamed) ||
                          (kind == "colored" && table.IsColored) || (kind == "duel" && table.IsDuel);
    return isOfKind && table.Cost >= challenge.value("bet", std::int64_t{0});
}

Json Describe(const Json& challenge, const Set& set) {
    const bool isDaily = set.FirstId == Daily.FirstId;
    return {{"id", challenge.at("id")},
            {"scenario", challenge.at("scenario")},
            {"current_progress", challenge.at("progress")},
            {"goal", challenge.at("goal")},
            {"bet", challenge.value("bet", 0)},
            {"reward_chips", challenge.value("chips", 0)},
            {"reward_tokens", challenge.value("keys", 0)},
            {"reward_challenge_points", challenge.value("points", 0)},
            {"is_completed", IsCompleted(challenge)},
            {"is_daily", isDaily},
            {"is_weekly", !isDaily},
            {"expires_in", set.Lasts.Left().count()}};
}

/// Deals each person one challenge from every slot of the catalogue, and counts what they do at the tables.
class Challenges : public Feature {
    void Start() override {
        Handle("cha_2", &Challenges::Claim);
        Listen(&Challenges::CountGame);
        Listen<IndicatorShown>(
            [this](const IndicatorShown& shown) { Count(*shown.Player, *shown.Where, "indicator"); });
        // Remembering the day at the start keeps the first tick from taking it for a new one.
        _day = Day.Current();
        Server().Timers().Every(1s, [this] { AnnounceNewDay(); });
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        Json challenges;
        for (const Set& set : {Daily, Weekly}) {
            // Has to precede the listing, since a player who was away when the period changed
            // still has the old list.
            Renew(player, set);
            Json list = Json::array();
            for (const Json& challenge : ListOf(player, set)) list.push_back(Describe(challenge, set));
            challenges[set.Name] = std::move(list);
            challenges[fmt::format("{}_refreshes_in", set.Name)] = set.Lasts.Left().count();
        }
        reply["challenges"] = std::move(challenges);
    }

    // Missing entries are created as null, which loops like an empty list, so a new account needs
    // no setup. Renew replaces the whole entry, so a reference from here must not be kept across
    // it.
    Json& ListOf(Account& player, const Set& set) { return StateOf(player)[set.Name]["list"]; }

    /// Answers the new challenges. A reward that was earned stays claimable.
    Json Renew(Account& player, const Set& set) {
        const int period = set.Lasts.Current();
        Json fresh = Json::array();
        // Makes repeated calls harmless: within one period just the first deals, and later ones
        // answer an empty array.
        if (StateOf(player)[set.Name]["period"] == period) return fresh;

        Json list = Json::array();
        for (const Json& old : ListOf(player, set)) {
            // Finished but unclaimed challenges move to the new list with their old ids;
            // unfinished ones are dropped with their progress.
            if (IsCompleted(old)) list.push_back(old);
        }
        int id = set.FirstId + period * IdsPerPeriod;
        // The seed joins the player's id in the upper half with the first challenge id in the
        // lower, so the draw is repeatable for one person and period yet differs between people.
        Dice dice(std::uint64_t(player.Id) << 32 | std::uint64_t(id));
        for (const Json& slot : _catalogue.at(set.Name)) {
            Json challenge = dice.Pick(slot);
            challenge["id"] = id++;
            challenge["progress"] = 0;
            list.push_back(challenge);
            fresh.push_back(challenge);
        }
        StateOf(player)[set.Name] = {{"period", period}, {"list", std::move(list)}};
        return fresh;
    }

    void AnnounceNewDay() {
        // The exchange stores today and hands back the day of the previous tick; equal days mean
        // there is nothing to do. People who are offline get their challenges when they authorise.
        if (std::exchange(_day, Day.Current()) == Day.Current()) return;
        for (Account* player : Server().Accounts().People()) {
            if (!Server().IsConnected(*player)) continue;
            for (const Set& set : {Daily, Weekly}) {
                // In the middle of a week Renew answers nothing for the weekly set, so the daily
                // ones alone are announced. The amount 0 marks a challenge that is new rather than
                // advanced.
                for (const Json& challenge : Renew(*player, set)) Announce(*player, challenge, set, 0);
            }
        }
    }

    void Announce(const Account& player, const Json& challenge, const Set& set, std::int64_t amount) {
        Server().Push(player, "cha_1", {{"amount", amount}, {"challenge", Describe(challenge, set)}});
    }

    void CountGame(const GameFinished& game) {
        for (const PlayerResult& result : game.Players) {
            // One game can count several times: a winner who finishes with an okey gets a play, a
            // win, the chips won and an okey. A result of no chips is turned away by the guard in
            // Count.
            Count(*result.Player, *game.Where, "play");
            if (!result.IsWinner) continue;
            Count(*result.Player, *game.Where, "win");
            Count(*result.Player, *game.Where, "chips", result.Won);
            if (!result.IsFinisher || game.Kind == FinishKind::Plain) continue;
            Count(*result.Player, *game.Where, game.Kind == FinishKind::Okey ? "okey" : "pairs");
        }
    }

    void Count(Account& player, const Table& table, const char* deed, std::int64_t amount = 1) {
        if (player.IsBot || amount <= 0) return;
        for (const Set& set : {Daily, Weekly}) {
            for (Json& challenge : ListOf(player, set)) {
                if (challenge.at("counts") != deed || IsCompleted(challenge)) continue;
                if (!CountsAt(challenge, table.Settings())) continue;
                const std::int64_t progress = challenge.at("progress").get<std::int64_t>() + amount;
                // Stops at the goal: 900 of 1,000 plus 300 becomes 1,000, though the announcement
                // still carries 300. From then on the check above skips the challenge.
                challenge["progress"] = std::min(progress, challenge.at("goal").get<std::int64_t>());
                Announce(player, challenge, set, amount);
            }
        }
    }

    void Claim(Request& request) {
        const int id = request.Int("id");
        Account& player = request.Player();
        Json& list = ListOf(player, id >= Daily.FirstId ? Daily : Weekly);
        const auto found = std::find_if(list.begin(), list.end(), [id](const Json& one) { return one.at("id") == id; });
        if (found == list.end() || !IsCompleted(*found)) return request.Fail(GenericFailure);

        // Copied out first, because the erase invalidates found. With the challenge gone before
        // the credits, a repeated claim for the same id fails.
        const Json reward{
            {"chip", found->value("chips", 0)}, {"token", found->value("keys", 0)}, {"cp", found->value("points", 0)}};
        list.erase(found);
        Server().Balances().Credit(player, Currency::Chips, reward.at("chip"));
        Server().Balances().Credit(player, Currency::RewardTokens, reward.at("token"));
        request.Reply({{"id", id}, {"reward", reward}});
    }

    const Json _catalogue = ReadCatalogue("challenges");
    int _day = 0;
};

const Registration<Challenges> registration("challenges");

}  // namespace
}  // namespace velmora::server
