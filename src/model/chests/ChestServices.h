#pragma once

namespace velmora {

/// The requests of the chests.
class ChestServices {
public:
    static void OpenChest(int userChestId);
    static void UnlockChest(int userChestId);
    static void GetDropRules();
    static void ShortenWithAd(int userChestId);
};

}  // namespace velmora
