#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"

namespace velmora {

/// One row of the experience-level table.
struct Level {
    int Id = 0;
    std::string Name;
    std::string RewardType = "chip";
    int NextXp = 0;
    bool IsMax = false;
    int Reward = 0;
    int MinXp = 0;
    /// Set when the table is linked.
    std::shared_ptr<const Level> NextLevel;

    /// Throws for a missing key.
    static Level FromJson(const Json& json);
    /// How far `xp` is from this level's start (0) to the next one's (1); not clamped.
    float GetProgressPercentage(int xp) const;
    const std::string& ToString() const { return Name; }
};

}  // namespace velmora
