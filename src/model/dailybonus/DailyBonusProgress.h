#pragma once

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora {

struct VipLevelData;

/// One day of the daily-bonus calendar.
struct DailyBonusRewardData {
    int Day = 0;
    int RewardAmount = 0;
    std::string RewardType;

    /// What that VIP level, if any, adds to the day.
    std::int64_t GetVipReward(const VipLevelData* vip) const;

    static DailyBonusRewardData FromJson(const Json& json);
    static std::vector<DailyBonusRewardData> FromJArray(const Json& array);
};

/// Where the player stands in the calendar.
struct DailyBonusProgress {
    std::vector<DailyBonusRewardData> Rewards;
    /// In milliseconds.
    int NextAvailableIn = 0;
    DateTime NextAvailableDate;
    int Day = 0;
    bool IsRewardReady = false;
    bool IsAdBonusClaimable = false;

    static DailyBonusProgress FromJson(const Json& json);
};

}  // namespace velmora
