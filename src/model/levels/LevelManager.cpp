/*
 * Builds the level table as a chain of shared records and finds the level that an amount of
 * experience reaches. Waking installs that lookup as a hook in UserManager.
 */
#include "model/levels/LevelManager.h"

#include "core/RecordLists.h"
#include "model/account/UserManager.h"

namespace velmora {

LevelReward LevelReward::FromJson(const Json& json) {
    return {GetString(json, "reward_type"), GetInt(json, "reward"), GetInt(json, "level_id")};
}

std::vector<LevelReward> LevelReward::FromJArray(const Json* array) {
    return ReadUntilFailureIfAny<LevelReward>(array, "LevelReward.FromJArray");
}

void LevelManager::WhenAwake() {
    UserManager::LevelByXp = [](int xp) { return Instance()->GetLevelByXp(xp); };
}

void LevelManager::UpdateLevels(const Json& levels) {
    _levels.clear();
    std::shared_ptr<Level> previous;
    for (Level& row : ReadUntilFailureIfAny<Level>(&levels, "Exception at UpdateLevels")) {
        const auto level = std::make_shared<Level>(std::move(row));
        if (previous) {
            previous->NextLevel = level;
            // The successor's start replaces the next_xp that was read; the last row keeps its
            // own.
            previous->NextXp = level->MinXp;
        }
        _levels.push_back(level);
        previous = level;
    }
}

LevelPtr LevelManager::GetLevelByXp(int xp) const {
    if (_levels.empty()) return nullptr;
    // The search runs from the top: with starts 0, 100 and 300, 250 xp finds the second level. Xp
    // below every start gives the first.
    const auto reached =
        std::find_if(_levels.rbegin(), _levels.rend(), [xp](const LevelPtr& level) { return level->MinXp <= xp; });
    return reached == _levels.rend() ? _levels.front() : *reached;
}

}  // namespace velmora
