/*
 * Reads one row of the level table and measures progress through it.
 */
#include "model/levels/Level.h"

#include "core/JsonExtensions.h"

namespace velmora {

Level Level::FromJson(const Json& json) {
    Level level;
    level.Id = GetInt(json, "id");
    level.Name = GetString(json, "name");
    level.MinXp = GetInt(json, "min_xp");
    level.Reward = GetInt(json, "reward");
    level.IsMax = GetBool(json, "is_max", false);
    level.NextXp = GetInt(json, "next_xp", 0);
    return level;
}

float Level::GetProgressPercentage(int xp) const {
    // Equal bounds would divide by zero. With MinXp 100 and NextXp 300, 150 xp gives 0.25.
    if (IsMax || NextXp == MinXp) return 1.0f;
    const double start = MinXp;
    return static_cast<float>((xp - start) / (NextXp - start));
}

}  // namespace velmora
