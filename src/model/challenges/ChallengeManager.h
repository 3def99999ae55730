#pragma once

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

/// A daily or weekly task, with the player's progress in it.
struct ChallengeData {
    std::int64_t ExpiresIn = 0;
    bool IsWeekly = false;
    bool IsDaily = false;
    /// The reward waits to be claimed.
    bool IsCompleted = false;
    std::int64_t RewardChallengePoints = 0;
    std::int64_t RewardTokens = 0;
    std::int64_t RewardChips = 0;
    /// The least stake that counts; 0 for any table.
    std::int64_t Bet = 0;
    std::int64_t Goal = 0;
    std::int64_t CurrentProgress = 0;
    /// "{g}" stands for the goal.
    std::string Scenario;
    int Id = 0;

    /// A bad key is logged, and the fields read before it are kept.
    static ChallengeData FromJson(const Json& json);
    static std::vector<ChallengeData> FromJArray(const Json& array);

    std::string ScenarioWithGoal() const;
    std::string BetLimitationText() const;
};

/// What the challenge dispatcher announces.
struct ChallengeActionEvents {
    /// The challenge's id, then chips, keys and challenge points.
    static inline Event<int, std::int64_t, std::int64_t, std::int64_t> WhenChallengeRewardClaimed;
};

/// The player's daily and weekly challenges. The server counts the progress.
class ChallengeManager : public MonoSingleton<ChallengeManager> {
public:
    static inline Event<ChallengeData> OnChallengeAdded;
    static inline Event<ChallengeData> OnChallengeRemoved;
    static inline Event<> OnChallengesUpdated;
    /// The new record, and the progress before it.
    static inline Event<ChallengeData, std::int64_t> OnChallengeProgressed;
    /// The challenge's id, then chips, keys and challenge points.
    static inline Event<int, std::int64_t, std::int64_t, std::int64_t> OnChallengeRewardClaimed;
    static inline Event<> OnChallengesMarkedAsSeen;

    void Authorized(const Json& challenges);
    void UpdateChallenge(const Json& json);
    void RemoveChallengeWithId(int id);

    const std::vector<ChallengeData>& DailyChallenges() const { return _dailyChallenges; }
    const std::vector<ChallengeData>& WeeklyChallenges() const { return _weeklyChallenges; }
    /// The daily ones first.
    std::vector<ChallengeData> AllChallenges() const;
    bool HasCompletedChallenges() const;
    int WaitingChallengeCount() const;

    /// In milliseconds, counted from the authorisation.
    std::int64_t DailyRefreshesIn() const { return _dailyRefreshesIn; }
    std::int64_t WeeklyRefreshesIn() const { return _weeklyRefreshesIn; }
    /// The next renewal of each set.
    DateTime DailyRefreshesAt() const;
    DateTime WeeklyRefreshesAt() const;

    int MaxDailyChallengeId() const;
    int MaxWeeklyChallengeId() const;
    bool HasUnseenChallenges() const;
    void MarkChallengesSeen() const;

protected:
    void WhenEnabled() override;

private:
    void WhenChallengeRewardClaimed(int id, std::int64_t chips, std::int64_t tokens, std::int64_t points);

    std::vector<ChallengeData> _dailyChallenges;
    std::vector<ChallengeData> _weeklyChallenges;
    std::int64_t _dailyRefreshesIn = 0;
    std::int64_t _weeklyRefreshesIn = 0;
    DateTime _authorizedAt;
};

}  // namespace velmora
