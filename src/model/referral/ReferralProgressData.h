#pragma once

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {

/// The player's referral code and what it earns, as of the last sign-in.
struct ReferralProgressData {
    int Id = 0;
    std::string Code;
    /// How many claims of the code are rewarded.
    int MaxUsers = 0;
    int UsersClaimed = 0;
    int RewardPerUser = 0;
    /// The server's conditions on whoever claims a code: the account's age, and its games.
    int MaxDays = 0;
    int TablesRequired = 0;

    bool HasRewards() const { return UsersClaimed < MaxUsers; }
    std::int64_t MaxReward() const { return std::int64_t{RewardPerUser} * MaxUsers; }

    /// Logs a failure and answers the record as far as it was filled.
    static ReferralProgressData FromJson(const Json& json) {
        ReferralProgressData progress;
        Guarded("ReferralProgressData.FromJson", [&] {
            progress.Id = GetInt(json, "id");
            progress.Code = GetString(json, "code");
            progress.MaxUsers = GetInt(json, "max_users");
            progress.UsersClaimed = GetInt(json, "users_claimed");
            progress.RewardPerUser = GetInt(json, "reward_per_user");
            progress.MaxDays = GetInt(json, "max_days");
            progress.TablesRequired = GetInt(json, "tables_required");
        });
        return progress;
    }
};

}  // namespace velmora
