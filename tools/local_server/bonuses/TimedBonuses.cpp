/*
 * Two separate features that pay chips for time: one by the calendar day, the other by minutes
 * spent at a table. The daily bonus keeps its progress in the account's feature state, whereas the
 * play timers live in memory and end with the session. Both credit silently, since their replies
 * already tell the client what it was paid.
 */
#include "local_server/base/Calendar.h"
#include "local_server/levels/Levels.h"

namespace velmora::server {
namespace {

/// A calendar that goes on from day to day, and starts again after its last day or a missed one.
class DailyBonus : public Feature {
    void Start() override {
        Handle("us_38", &DailyBonus::Claim);
        Handle("us_43", &DailyBonus::RewardAdvertisement);
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        const Json progress{{"next_available_in", Day.Left().count()},
                            {"day_index", DayOf(player)},
                            {"is_reward_ready", !IsToday(player, "claimed_on")},
                            {"is_ad_bonus_collectable", !IsToday(player, "watched_on")}};
        reply["daily_bonus"] = {{"rewards", _days}, {"progress", progress}};
    }

    void Claim(Request& request) {
        Account& player = request.Player();
        if (IsToday(player, "claimed_on")) return request.Fail(GenericFailure);
        // Read before the claim is stored, because the step to the next day depends on the
        // previous claim. Pay calls DayOf again afterwards and, with no day in between, gets the
        // number stored here.
        const int day = DayOf(player);
        StateOf(player).update({{"day", day}, {"claimed_on", Day.Current()}});
        Pay(request, Server().Get<Vip>().LevelOf(player).at("hourly_reward"));
    }

    void RewardAdvertisement(Request& request) {
        Account& player = request.Player();
        // Claiming comes first, so the advertisement pays the same day's reward a second time,
        // without the VIP share.
        if (!IsToday(player, "claimed_on") || IsToday(player, "watched_on")) return request.Fail(GenericFailure);
        StateOf(player)["watched_on"] = Day.Current();
        Pay(request, 0);
    }

    void Pay(Request& request, int vipPercentage) {
        Account& player = request.Player();
        // Days count from 1, the list from 0.
        const Json& reward = _days.at(DayOf(player) - 1);
        const std::int64_t chips = reward.at("reward_amount");
        const std::int64_t vipBonus = chips * vipPercentage / 100;
        Server().Balances().Credit(player, Currency::Chips, chips + vipBonus, Notify::Silent);
        request.Reply({{"reward", reward}, {"vip_bonus", vipBonus}, {"user_chips", player.Chips}});
    }

    bool IsToday(Account& player, const char* key) const { return StateOf(player).value(key, 0) == Day.Current(); }

    int DayOf(Account& player) const {
        const int lastDay = StateOf(player).value("day", 0);
        // With seven days in the list and day 3 claimed yesterday, today is day 4; after day 7 it
        // is 7 % 7 + 1 = 1. A gap of two days or more gives 1, and a gap of 0 keeps the day
        // already claimed.
        const int daysSince = Day.Current() - StateOf(player).value("claimed_on", 0);
        if (daysSince == 0) return lastDay;
        return daysSince == 1 ? lastDay % static_cast<int>(_days.size()) + 1 : 1;
    }

    const Json _days = ReadCatalogue("daily_bonus");
};

/// Pays for time spent at a table. Each session has a timer of its own.
class PlayRewards : public Feature {
    static constexpr int NotReady = 80008001;
    static constexpr std::int64_t Reward = 2500;
    static constexpr TimeSpan PlayingTime = 10min;

    struct Timer {
        // What was left when the timer last started or stopped. While it runs, the time since
        // RunningSince still has to be taken off.
        TimeSpan Left = PlayingTime;
        std::optional<DateTime> RunningSince;

        int SecondsLeft() const {
            const TimeSpan left = RunningSince ? Left - (Clock::UtcNow() - *RunningSince) : Left;
            // Cuts to whole seconds, so the reward can be claimed during the last fraction of a
            // second.
            return static_cast<int>(std::max<TimeSpan>(left, 0ms) / 1s);
        }
        Json Describe() const {
            return {{"reward", Reward},
                    {"seconds_left", SecondsLeft()},
                    {"is_running", RunningSince.has_value()},
                    {"multiplier", 1.0}};
        }
    };

    void Start() override {
        Handle("prw_1", &PlayRewards::Claim);
        Handle("prw_2", [this](Request& request) { request.Reply(Describe(request.Player())); });
        Server().Timers().Every(1s, [this] { FollowPlayers(); });
    }

    void WhenAuthorising(Account& player, Json& reply) override { reply.update(Describe(player)); }
    // Drops the time played so far; the next session begins with the full ten minutes.
    void WhenSessionClosed(Account& player) override { _timers.erase(&player); }

    void FollowPlayers() {
        for (auto& [player, timer] : _timers) {
            const bool isAtTable = player->TableId != 0;
            // A timer should run exactly while its player is at a table. Nothing is stored or
            // pushed as long as the two agree, so the client hears of starts and stops and counts
            // the seconds itself.
            if (isAtTable == timer.RunningSince.has_value()) continue;
            // SecondsLeft is read from the old state before the assignment, which banks the time
            // played. Each change rounds down: 599.4 seconds left become 599.
            timer = {std::chrono::seconds(timer.SecondsLeft()),
                     isAtTable ? std::optional(Clock::UtcNow()) : std::nullopt};
            Server().Push(*player, "prw_2", Describe(*player));
        }
    }

    void Claim(Request& request) {
        Timer& timer = _timers[&request.Player()];
        if (timer.SecondsLeft() > 0) return request.Fail(NotReady, {{"seconds_left", timer.SecondsLeft()}});
        timer.Left = PlayingTime;
        // Without a fresh start, the time already played would count against the new ten minutes:
        // after 14 minutes at the table, the next reward would be ready at once. Surplus time is
        // not carried over.
        if (timer.RunningSince) timer.RunningSince = Clock::UtcNow();
        Server().Balances().Credit(request.Player(), Currency::Chips, Reward, Notify::Silent);
        request.Reply({{"chips", Reward}, {"play_reward", timer.Describe()}});
    }

    // The lookup creates a full, stopped timer for a player who has none. Authorising passes
    // through here, which is how FollowPlayers comes to know the player.
    Json Describe(Account& player) { return {{"play_reward", _timers[&player].Describe()}}; }

    std::map<Account*, Timer> _timers;
};

const Registration<DailyBonus> dailyBonusRegistration("daily_bonus");
const Registration<PlayRewards> playRewardsRegistration("play_rewards");

}  // namespace
}  // namespace velmora::server
