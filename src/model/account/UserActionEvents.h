#pragma once

#include <cstdint>

#include "engine/base/Event.h"
#include "model/dailybonus/DailyBonusProgress.h"

namespace velmora {

/// What the UserActionDispatcher announces. It lies here so that managers and screens can listen.
struct UserActionEvents {
    /// The account is authorised and the first screen is about to open.
    static inline Event<> WhenUserAuthorized;
    /// The day's reward and the VIP bonus.
    static inline Event<DailyBonusRewardData, std::int64_t> WhenDailyBonusClaimed;
    static inline Event<> WhenDailyBonusRefused;
    static inline Event<DailyBonusRewardData> WhenDailyBonusAdRewardClaimed;
    /// The reward, and the tokens left.
    static inline Event<int, int> WhenVaultUnlocked;
    /// The result code.
    static inline Event<int> WhenPiggyBroken;
};

}  // namespace velmora
