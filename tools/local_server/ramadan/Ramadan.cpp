/*
 * Runs a calendar of daily rewards that repeats in rounds as long as the reward list. Now works
 * out the round and day from the shared first day, and everything else builds on it: ClaimedDays
 * drops claims of an earlier round, Progress sums up the current ones, and Claim pays for today.
 */
#include "local_server/ramadan/Ramadan.h"

#include "local_server/base/Calendar.h"

namespace velmora::server {
namespace {

constexpr int NotToday = 80008001;
constexpr int AlreadyClaimed = 80008002;

const Registration<Ramadan> registration("ramadan");

}  // namespace

void Ramadan::Start() {
    Handle("ram_1", &Ramadan::Claim);
}

// With 30 rewards, a first day of 100 and today being 165, 65 days have gone, 5 of them in this
// round: it began on day 160 and today is its day 6.
Ramadan::Today Ramadan::Now() const {
    const int today = Day.Current();
    // The first call makes today the first day. Should the clock be set back, the first day moves
    // back with it, so the days gone can't be negative.
    const int first = std::min(today, SharedState().value("first_day", today));
    SharedState()["first_day"] = first;
    const int daysGone = (today - first) % Length();
    return {today - daysGone, daysGone + 1};
}

// A new round replaces the player's whole state, and with it whatever an earlier returned
// reference pointed to.
Json& Ramadan::ClaimedDays(Account& player) const {
    Json& state = StateOf(player);
    if (const int round = Now().Round; state.value("round", -1) != round)
        state = {{"round", round}, {"days", Json::array()}};
    return state["days"];
}

Json Ramadan::Progress(Account& player) const {
    const Json& days = ClaimedDays(player);
    const auto extras = std::ranges::count_if(_catalogue.at("extra_rewards"), [&](const Json& extra) {
        return extra.at("required_days").get<std::size_t>() <= days.size();
    });
    return {{"id", player.Id},
            {"total_days_collected", days.size()},
            {"last_collected_day", days.empty() ? 0 : days.back().get<int>()},
            {"extra_rewards_collected", extras}};
}

void Ramadan::WhenAuthorising(Account& player, Json& reply) {
    if (!_isInSeason) return;
    Json rewards = Json::array();
    for (const Json& chips : _catalogue.at("rewards"))
        rewards.push_back({{"day", rewards.size() + 1}, {"reward", chips}});
    const Today today = Now();
    // Counts down to the start of the next round's first day.
    const TimeSpan left = Day.StartOf(today.Round + Length()) - Clock::UtcNow();
    reply["ramadan"] = {{"event", {{"starts_in", 0}, {"ends_in", left.count()}}},
                        {"progress", Progress(player)},
                        {"current_day", today.Day},
                        {"rewards", rewards},
                        {"extra_rewards", _catalogue.at("extra_rewards")},
                        {"claimed_days", ClaimedDays(player)}};
}

void Ramadan::Claim(Request& request) {
    const int day = request.Int("day");
    // Only today's reward can be had; a missed day is lost. This also keeps the day within the
    // reward list for the lookup below.
    if (!_isInSeason || day != Now().Day) return request.Fail(NotToday);
    Account& player = request.Player();
    Json& days = ClaimedDays(player);
    // Days are added as they are claimed, so today's would be the last.
    if (!days.empty() && days.back() == day) return request.Fail(AlreadyClaimed);
    days.push_back(day);

    Json reply{{"day", day}, {"reward", _catalogue.at("rewards").at(day - 1)}};
    for (const Json& extra : _catalogue.at("extra_rewards")) {
        // Counts claims, which need not be on successive days. Equality pays each extra once, on
        // the very claim that reaches its number.
        if (extra.at("required_days") == days.size()) reply["extra_reward"] = extra.at("reward");
    }
    reply["progress"] = Progress(player);
    Server().Balances().Credit(player, Currency::Chips, reply.value("reward", 0) + reply.value("extra_reward", 0));
    request.Reply(reply);
}

}  // namespace velmora::server
