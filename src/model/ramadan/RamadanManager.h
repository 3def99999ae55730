#pragma once

#include <set>

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

struct RamadanEventData {
    std::int64_t StartsIn = 0;
    std::int64_t EndsIn = 0;

    static RamadanEventData FromJson(const Json& json);
};

struct RamadanProgressData {
    int Id = 0;
    int TotalDaysCollected = 0;
    int LastCollectedDay = 0;
    int ExtraRewardsCollected = 0;

    static RamadanProgressData FromJson(const Json& json);
};

struct RamadanDailyRewardData {
    int Day = 0;
    int Reward = 0;

    static RamadanDailyRewardData FromJson(const Json& json);
    static std::vector<RamadanDailyRewardData> FromJArray(const Json* array);
};

/// What claiming that many days pays on top.
struct RamadanExtraRewardData {
    int RequiredDays = 0;
    int Reward = 0;

    static RamadanExtraRewardData FromJson(const Json& json);
    static std::vector<RamadanExtraRewardData> FromJArray(const Json* array);
};

/// The Ramadan calendar. Its day changes only with a new authorisation.
class RamadanManager : public MonoSingleton<RamadanManager> {
public:
    static inline Event<> OnRamadanProgressUpdated;
    /// With the day's chips and any extra reward together.
    static inline Event<std::int64_t> OnRamadanRewardClaimed;
    /// The reply to a claim was a refusal, or could not be read.
    static inline Event<> OnRamadanClaimFailed;

    // From the server
    void Authorized(const Json& ramadan);
    void RewardClaimed(const Json& reply);

    bool IsEventActive() const { return _isEventActive; }
    const std::optional<RamadanEventData>& ActiveEvent() const { return _activeEvent; }
    const std::optional<RamadanProgressData>& ProgressData() const { return _progressData; }
    /// From 1.
    int CurrentDay() const { return _currentDay; }
    const std::vector<RamadanDailyRewardData>& DailyRewards() const { return _dailyRewards; }
    const std::vector<RamadanExtraRewardData>& ExtraRewards() const { return _extraRewards; }

    bool CanClaimReward() const { return _progressData && !IsRewardClaimed(_currentDay); }
    bool IsRewardClaimed(int day) const { return _claimedDays.contains(day); }
    int TotalRewardsClaimed() const { return static_cast<int>(_claimedDays.size()); }
    /// 0 when exactly that many days earn nothing.
    int GetExtraRewardForDay(int days) const;

private:
    void ReadCalendar(const Json& ramadan);
    std::int64_t ReadClaim(const Json& reply);

    bool _isEventActive = false;
    std::optional<RamadanEventData> _activeEvent;
    std::optional<RamadanProgressData> _progressData;
    int _currentDay = 0;
    std::vector<RamadanDailyRewardData> _dailyRewards;
    std::vector<RamadanExtraRewardData> _extraRewards;
    std::set<int> _claimedDays;
};

}  // namespace velmora
