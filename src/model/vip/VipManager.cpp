/*
 * Builds the ladder from the server's rows, links neighbouring rows and finds the row for a points
 * total. Authorized replaces the list, while the first rows noted for each privilege stay as they
 * are. Lookups rely on the rows arriving in ascending order of points.
 */
#include "model/vip/VipManager.h"

#include "core/RecordLists.h"
#include "model/account/UserManager.h"

namespace velmora {

void VipManager::WhenAwake() {
    UserManager::VipLevelByPoints = [](int points) { return Instance()->GetVipLevelFromPoints(points); };
}

void VipManager::Authorized(const Json& levels) {
    _levelList.clear();
    std::shared_ptr<VipLevelData> previous;
    for (VipLevelData& row : ReadUntilFailureIfAny<VipLevelData>(&levels, "Exception at Authorized VipManager")) {
        const auto level = std::make_shared<VipLevelData>(std::move(row));
        level->Index = static_cast<int>(_levelList.size());
        NotePrivileges(level);
        _levelList.push_back(level);
        if (previous) {
            previous->Next = level;
            previous->NextPoints = level->PointsRequired;
            level->Prev = previous;
        }
        // True only when no row was dropped: with the fifth of seven rows unreadable, the list
        // stops at 4 and its last row is not marked here.
        if (_levelList.size() == levels.size()) level->IsMax = true;
        previous = level;
    }
}

void VipManager::NotePrivileges(const VipLevelPtr& level) {
    if (!_minVipLevelToPlayDuel && level->CanPlayDuel) _minVipLevelToPlayDuel = level;
    if (!_minVipLevelToCreateTeamed && level->CanCreateTeamed) _minVipLevelToCreateTeamed = level;
    if (!_minVipLevelToCreateStartable && level->CanStartTable) _minVipLevelToCreateStartable = level;
}

VipLevelPtr VipManager::GetVipLevelFromPoints(int points) const {
    if (_levelList.empty()) return nullptr;
    const auto isReached = [points](const VipLevelPtr& level) { return level->PointsRequired <= points; };
    // From the top down, the first row reached is the highest: with rows at 0, 1000 and 5000, 1200
    // points give the second. Fewer points than the first row asks still give that row.
    const auto reached = std::find_if(_levelList.rbegin(), _levelList.rend(), isReached);
    return reached == _levelList.rend() ? _levelList.front() : *reached;
}

std::string VipBadgeSprite(int tier) {
    constexpr int HighestDrawnTier = 7;
    // Tiers above 7 share its badge: 9 gives vip/badge_7, and -1 gives vip/badge_0.
    return fmt::format("vip/badge_{}", std::clamp(tier, 0, HighestDrawnTier));
}

}  // namespace velmora
