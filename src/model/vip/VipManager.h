#pragma once

#include "core/Singleton.h"
#include "model/vip/VipLevelData.h"

namespace velmora {

using VipLevelPtr = std::shared_ptr<const VipLevelData>;

/// The VIP ladder. The player's own row is UserManager::CurrentVipLevelData.
class VipManager : public MonoSingleton<VipManager> {
public:
    /// Ascending.
    const std::vector<VipLevelPtr>& LevelList() const { return _levelList; }
    /// A bad row is logged and ends the ladder.
    void Authorized(const Json& levels);
    /// Null only without a ladder.
    VipLevelPtr GetVipLevelFromPoints(int points) const;

    /// The first rows ever seen with each privilege; null while there is none.
    const VipLevelPtr& MinVipLevelToCreateStartable() const { return _minVipLevelToCreateStartable; }
    const VipLevelPtr& MinVipLevelToCreateTeamed() const { return _minVipLevelToCreateTeamed; }
    const VipLevelPtr& MinVipLevelToPlayDuel() const { return _minVipLevelToPlayDuel; }

protected:
    void WhenAwake() override;

private:
    void NotePrivileges(const VipLevelPtr& level);

    std::vector<VipLevelPtr> _levelList;
    VipLevelPtr _minVipLevelToCreateStartable;
    VipLevelPtr _minVipLevelToCreateTeamed;
    VipLevelPtr _minVipLevelToPlayDuel;
};

/// The picture of a tier's badge.
std::string VipBadgeSprite(int tier);

}  // namespace velmora
