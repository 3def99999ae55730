#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

struct GameFinished;

/// Chests: dropped by won games, unlocked one at a time by the clock, then upgraded by chance and opened.
class Chests : public Feature {
public:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;

    /// Puts a chest of that kind in the first free slot and tells the player; false when the slots are full.
    bool Give(Account& player, int chestId);
    void SetUpgradeChance(double chance) { _upgradeChance = chance; }

private:
    void Drop(const GameFinished& game);
    int RollDrop(std::int64_t stake, bool isCertain);
    void Unlock(Request& request);
    void Shorten(Request& request);
    void Open(Request& request);
    void Upgrade(Request& request, Json& chest);
    void PayOut(Request& request, Json chest, Json reply);

    Json& OwnedBy(Account& player) const;
    /// Null when the request names a chest that is not the player's.
    Json* Named(Request& request) const;
    const Json& KindOf(const Json& chest) const;

    const Json _catalogue = ReadCatalogue("chests");
    double _upgradeChance = _catalogue.at("upgrade_chance");
};

}  // namespace velmora::server
