/*
 * Reads one row of the ladder and works out how far a points total has come within it; the
 * progress methods need NextPoints, which stays 0 until the ladder is linked.
 */
#include "model/vip/VipLevelData.h"

#include "core/Helpers.h"
#include "core/JsonExtensions.h"
#include "core/Localisation.h"

namespace velmora {

VipLevelData VipLevelData::FromJson(const Json& json) {
    VipLevelData level;
    level.Id = GetInt(json, "id");
    level.Name = GetString(json, "name");
    level.IsMax = GetBool(json, "is_max", false);
    level.PointsRequired = GetInt(json, "points");
    level.Tier = GetInt(json, "tier");
    level.CanStartTable = GetBool(json, "can_start_table", false);
    // The table has no key of its own for duels.
    level.CanPlayDuel = level.CanCreateTeamed = GetBool(json, "can_create_teamed", false);
    level.LuckyWheelReward = GetInt(json, "hourly_reward");
    level.PurchaseReward = GetInt(json, "purchase_reward");
    return level;
}

float VipLevelData::CurrentProgress(std::int64_t points) const {
    if (points < PointsRequired) return 0;
    if (IsMax || points >= NextPoints) return 1;
    // The returns above leave PointsRequired <= points < NextPoints, so the divisor is above zero.
    // From 1000 to 5000, 2000 points give 0.25. The 64-bit subtraction cannot overflow.
    return static_cast<float>(points - PointsRequired) / static_cast<float>(std::int64_t{NextPoints} - PointsRequired);
}

std::string VipLevelData::CurrentProgressText(std::int64_t points) const {
    return IsMax ? "MAX" : Helpers::ToCurrency(points) + " / " + Helpers::ToCurrency(NextPoints);
}

std::string VipLevelData::DisplayName() const {
    // Name holds the localisation key, not the text to show.
    return Localisation::Get(Name);
}

}  // namespace velmora
