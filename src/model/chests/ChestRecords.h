#pragma once

#include <set>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora {

/// One kind of chest in the catalogue.
struct ChestData {
    static constexpr int TierCount = 5;

    int Id = 0;
    int MaxGems = 0;
    int MinGems = 0;
    int MaxChips = 0;
    int MinChips = 0;
    std::string Name;
    float UnlockGemCostPerMinute = 0;
    /// Ids of game templates.
    std::set<int> CanBeDroppedAt;
    int Tier = 0;
    int UnlockDurationInMinutes = 0;

    static ChestData FromJson(const Json& json);
    static std::vector<ChestData> FromJArray(const Json* array);
    /// Empty for a tier that has no picture.
    static std::string SpriteOfTier(int tier);

    bool HasChips() const { return MinChips > 0; }
    bool HasGems() const { return MinGems > 0; }
    /// The server's name, in the player's language where we know it.
    std::string DisplayName() const;
    // One drawing serves every size.
    std::string AssetPath() const { return SpriteOfTier(Tier); }
    std::string SmallAssetPath() const { return AssetPath(); }
    std::string LargeAssetPath() const { return AssetPath(); }
    std::string ToString() const;
};
using ChestPtr = std::shared_ptr<const ChestData>;

/// A chest in one of the player's slots.
struct UserChestData {
    int Id = 0;
    std::optional<DateTime> ReadyAt;
    std::optional<DateTime> StartedUnlockAt;
    /// The slot, from 0.
    int Index = 0;
    int ChestId = 0;
    /// The kind of `ChestId`; null for an id of 0 or below.
    ChestPtr Chest;
    int AdsRemaining = 0;
    int UpgradesLeft = 0;
    /// Just dropped, and not yet shown falling into its slot.
    bool IsNew = false;

    static UserChestData FromJson(const Json& json);
    static std::vector<UserChestData> FromJArray(const Json* array);

    /// Throws, and changes nothing, for a kind that the catalogue lacks.
    void SetChestId(int chestId);
    // The server counts from the moment of sending.
    void SetStartedFor(std::int64_t milliseconds);
    void SetReadyIn(std::int64_t milliseconds);

    bool IsLocked() const { return !StartedUnlockAt; }
    bool IsUnlockInProgress() const;
    bool IsReadyToOpen() const;
    /// Negative once it is ready, and zero while it is locked.
    TimeSpan TimeLeft() const;
    /// In gems.
    int UnlockNowCost() const;
    bool CanBeShortenedWithAd() const;
    std::string ToString() const;
};
using UserChestPtr = std::shared_ptr<UserChestData>;

/// How likely one kind of chest is at the tables of one stake range.
struct ChestDropRule {
    int ChestId = -1;
    std::int64_t MaxGameCost = 0;
    std::int64_t MinGameCost = 0;
    /// 0.25 is one game in four.
    float DropWeight = 0;
    bool IsNoDrop = false;

    static ChestDropRule FromJson(const Json& json);
    static std::vector<ChestDropRule> FromJArray(const Json* array);
    std::string RangeText() const;
};

/// The rules of one stake range.
struct RangeGroupedChestDropRule {
    std::string RangeText;
    std::vector<ChestDropRule> ChestDropRules;
};

/// What a game did for the slots: a chest, or no room for one.
struct ChestDropResultData {
    bool AreSlotsFull = false;
    int ChestId = -1;

    static ChestDropResultData FromJson(const Json& json);
};

}  // namespace velmora
