#pragma once

#include "core/Singleton.h"
#include "model/app/AwaitedReply.h"
#include "model/chests/ChestRecords.h"

namespace velmora {

struct GameTemplateData;

/// The catalogue of chests, the player's own and the drop rates. Only the server's messages change them.
class ChestManager : public MonoSingleton<ChestManager> {
public:
    static inline Event<UserChestPtr> OnUserChestAdded;
    static inline Event<UserChestPtr> OnUserChestUpdated;
    /// With whether the tap raised the chest to a better kind.
    static inline Event<UserChestPtr, bool> OnUserChestUpgraded;
    /// With its chips and gems.
    static inline Event<UserChestPtr, int, int> OnUserChestOpened;
    static inline Event<> OnChestDropRulesUpdated;
    /// The request for the drop rates: refused by the dispatcher when the reply holds no table, and asked again at the
    /// next GetChestDropRules once it has ended without one.
    ReplyWait DropRulesReply;

    // From the server
    void Authorized(const Json& json);
    void ChestAdded(const Json& userChest);
    void ChestOpened(int userChestId, int chips, int gems);
    void ChestUpgraded(int userChestId, int upgradesLeft, int chestId, bool isUpgraded);
    void ChestUnlocked(int userChestId, std::int64_t startedForMs, std::int64_t readyInMs);
    void UserChestUpdated(const Json& userChest);
    void SetChestDropRules(std::vector<ChestDropRule> rules);

    bool IsSupported() const { return !_chestMap.empty(); }
    /// Null for an id of 0 or below; throws for any other that the catalogue lacks.
    ChestPtr GetChest(int chestId) const;
    std::vector<ChestPtr> GetChestsAvailableForGameTemplate(const GameTemplateData& gameTemplate) const;
    static std::string GetSprite(int tier) { return ChestData::SpriteOfTier(tier); }
    static std::string GetLargeSprite(int tier) { return ChestData::SpriteOfTier(tier); }

    const std::vector<UserChestPtr>& UserChests() const { return _userChests; }
    int MaxSlots() const { return _maxSlots; }
    /// What the slot after the last usable one asks for.
    int RequiredVipTier() const { return _requiredVipTier; }
    UserChestPtr FindUserChestDataAtIndex(int index) const;
    UserChestPtr FindUserChestDataWithId(int userChestId) const;
    UserChestPtr GetUnlockingChestData() const;
    bool IsAnotherUnlockInProgress(const UserChestData& chest) const;
    /// A chest is locked and none is being unlocked.
    bool AreThereLockedChests() const;

    /// Asks the server, unless the table is here or on its way.
    void GetChestDropRules();
    const std::vector<ChestDropRule>& ChestDropRules() const { return _chestDropRules; }
    const std::vector<RangeGroupedChestDropRule>& RangeGroupedChestDropRules() const {
        return _rangeGroupedChestDropRules;
    }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    static constexpr int DefaultSlots = 3;
    static constexpr int DefaultVipTier = 2;

    void LoadCatalogue(const Json& info);
    void LoadUserChests(const Json& chests);
    void OnAppRestarted();

    std::map<int, ChestPtr> _chestMap;
    std::map<int, std::vector<ChestPtr>> _gameTemplateMap;
    std::vector<UserChestPtr> _userChests;
    std::vector<ChestDropRule> _chestDropRules;
    std::vector<RangeGroupedChestDropRule> _rangeGroupedChestDropRules;
    int _maxSlots = DefaultSlots;
    int _requiredVipTier = DefaultVipTier;
};

}  // namespace velmora
