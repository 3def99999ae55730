/*
 * Reads the daily-bonus calendar and the player's place in it from one reply, and works out the
 * extra that a VIP level adds to a day.
 */
#include "model/dailybonus/DailyBonusProgress.h"

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"
#include "model/vip/VipLevelData.h"

namespace velmora {

std::int64_t DailyBonusRewardData::GetVipReward(const VipLevelData* vip) const {
    if (!vip) return 0;
    // A percentage with the fraction dropped: 250 at 15 percent is 37.5 and gives 37. The amount
    // is widened before multiplying so that the product does not overflow an int.
    return static_cast<std::int64_t>(static_cast<float>(std::int64_t{RewardAmount} * vip->LuckyWheelReward) / 100);
}

DailyBonusRewardData DailyBonusRewardData::FromJson(const Json& json) {
    return {GetInt(json, "day_index"), GetInt(json, "reward_amount"), GetString(json, "reward_type")};
}

std::vector<DailyBonusRewardData> DailyBonusRewardData::FromJArray(const Json& array) {
    return ReadList<DailyBonusRewardData>(array);
}

DailyBonusProgress DailyBonusProgress::FromJson(const Json& json) {
    DailyBonusProgress bonus;
    Guarded("Exception at DailyBonusProgress.FromJson", [&] {
        // Read first, so the calendar is already filled if the progress part throws; fields after
        // a failed read keep their defaults.
        bonus.Rewards = DailyBonusRewardData::FromJArray(GetJArray(json, "rewards"));
        const Json& progress = GetJson(json, "progress");
        bonus.NextAvailableIn = GetInt(progress, "next_available_in");
        bonus.NextAvailableDate = Clock::UtcNow() + TimeSpan(bonus.NextAvailableIn);
        bonus.Day = GetInt(progress, "day_index");
        bonus.IsRewardReady = GetBool(progress, "is_reward_ready");
        bonus.IsAdBonusClaimable = GetBool(progress, "is_ad_bonus_collectable");
    });
    return bonus;
}

}  // namespace velmora
