#include "model/vip/VipLevelData.h"

#include "core/JsonExtensions.h"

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

}  // namespace velmora
