#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"

namespace velmora {

/// One row of the VIP ladder, with its privileges.
struct VipLevelData {
    std::shared_ptr<const VipLevelData> Next;
    int Id = 0;
    std::string Name;
    std::weak_ptr<const VipLevelData> Prev;
    bool IsMax = false;
    int PointsRequired = 0;
    int Tier = 0;
    int Index = 0;
    bool CanPlayDuel = false;
    bool CanStartTable = false;
    bool CanCreateTeamed = false;
    /// Percentages.
    int LuckyWheelReward = 0;
    int PurchaseReward = 0;
    /// 0 on the last row.
    int NextPoints = 0;

    /// Leaves the links, `Index` and `NextPoints` to whoever builds the ladder.
    static VipLevelData FromJson(const Json& json);

    /// How far the points are from this row (0) to the next (1).
    float CurrentProgress(std::int64_t points) const;
    /// "1,234 / 5,000", or "MAX" on the top row.
    std::string CurrentProgressText(std::int64_t points) const;
    const std::string& ToString() const { return Name; }
    /// The name in the player's language.
    std::string DisplayName() const;
};

}  // namespace velmora
