#pragma once

namespace velmora {

/// The requests of the level rewards.
class LevelServices {
public:
    static void ClaimLevelRewards();
    /// Sends nothing: the command is not in use.
    static void GetUnclaimedLevelRewards();
};

}  // namespace velmora
