/*
 * Turns the server's chest JSON into records and answers questions about a chest's unlocking.
 * Durations in a message are converted at once into moments on the device's clock, and every later
 * question about progress, time left or cost compares those moments with the current time. A
 * player's chest also takes a pointer to its kind from ChestManager, so the catalogue must be
 * loaded before any such chest is read. Drop rules supply the text by which ChestManager groups
 * them.
 */
#include "model/chests/ChestRecords.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/JsonExtensions.h"
#include "core/Localisation.h"
#include "model/chests/ChestManager.h"

namespace velmora {
namespace {

// An ad is offered only while more than this is left.
constexpr TimeSpan ShortenedByAd = 15min;

/// Keeps a wild count from overflowing a date.
TimeSpan BoundedSpan(std::int64_t milliseconds) {
    constexpr TimeSpan Longest = std::chrono::years(100);
    return std::clamp(TimeSpan(milliseconds), -Longest, Longest);
}

}  // namespace

ChestData ChestData::FromJson(const Json& json) {
    ChestData chest;
    chest.Id = GetInt(json, "id");
    chest.Tier = GetInt(json, "tier");
    chest.Name = GetString(json, "name");
    chest.UnlockDurationInMinutes = GetInt(json, "duration");
    chest.UnlockGemCostPerMinute = GetFloat(json, "unlock_gem_cost_per_minute");
    // The maximum is read only beside its minimum. Without the pair both stay 0, and HasChips is
    // false.
    if (HasKey(json, "min_chips")) {
        chest.MinChips = GetInt(json, "min_chips");
        chest.MaxChips = GetInt(json, "max_chips");
    }
    if (HasKey(json, "min_gems")) {
        chest.MinGems = GetInt(json, "min_gems");
        chest.MaxGems = GetInt(json, "max_gems");
    }
    if (!IsEmpty(json, "can_be_dropped_at")) {
        for (int templateId : AsIntList(GetJArray(json, "can_be_dropped_at"))) chest.CanBeDroppedAt.insert(templateId);
    }
    return chest;
}

std::vector<ChestData> ChestData::FromJArray(const Json* array) {
    return ReadList<ChestData>(array);
}

std::string ChestData::SpriteOfTier(int tier) {
    // Tier 5 gives "chests/chest_tier_5", while 0 and 6 give an empty string.
    return tier >= 1 && tier <= TierCount ? fmt::format("chests/chest_tier_{}", tier) : "";
}

std::string ChestData::DisplayName() const {
    return Localisation::Get(Name);
}

std::string ChestData::ToString() const {
    return fmt::format("Chest {} will unlock in {} Minutes", Id, UnlockDurationInMinutes);
}

UserChestData UserChestData::FromJson(const Json& json) {
    UserChestData chest;
    chest.Id = GetInt(json, "id");
    chest.SetChestId(GetInt(json, "chest_id"));
    chest.Index = GetInt(json, "index");
    // Without this key the start stays unset, which is what IsLocked tests.
    if (HasKey(json, "started_unlock_for_ms")) chest.SetStartedFor(GetLong(json, "started_unlock_for_ms"));
    if (HasKey(json, "ready_in_ms")) chest.SetReadyIn(GetLong(json, "ready_in_ms"));
    chest.UpgradesLeft = GetInt(json, "upgrades_left", 0);
    chest.AdsRemaining = GetInt(json, "ads_remaining", 0);
    return chest;
}

std::vector<UserChestData> UserChestData::FromJArray(const Json* array) {
    return ReadList<UserChestData>(array);
}

void UserChestData::SetChestId(int chestId) {
    // The lookup comes first because it can throw; Chest and ChestId then still agree with each
    // other.
    Chest = ChestManager::Instance()->GetChest(chestId);
    ChestId = chestId;
}

void UserChestData::SetStartedFor(std::int64_t milliseconds) {
    // Counted back from now: 60000 puts the start one minute ago.
    StartedUnlockAt = Clock::UtcNow() - BoundedSpan(milliseconds);
}

void UserChestData::SetReadyIn(std::int64_t milliseconds) {
    ReadyAt = Clock::UtcNow() + BoundedSpan(milliseconds);
}

bool UserChestData::IsUnlockInProgress() const {
    const DateTime now = Clock::UtcNow();
    // The end is exclusive here and inclusive in IsReadyToOpen, so at the very moment of ReadyAt
    // the chest is ready and no longer in progress.
    return ReadyAt && StartedUnlockAt && *StartedUnlockAt < now && now < *ReadyAt;
}

bool UserChestData::IsReadyToOpen() const {
    return ReadyAt && *ReadyAt <= Clock::UtcNow();
}

TimeSpan UserChestData::TimeLeft() const {
    return ReadyAt ? *ReadyAt - Clock::UtcNow() : 0ms;
}

int UserChestData::UnlockNowCost() const {
    constexpr float HighestCost = 1e9f;
    const auto minutes = TimeLeft() / 1min;
    // A locked chest has no time left by TimeLeft, so it costs 0 as well, as does one without a
    // known kind.
    if (minutes <= 0 || !Chest) return 0;
    const float cost = std::ceil(Chest->UnlockGemCostPerMinute * static_cast<float>(minutes));
    // Rounded up and never below one gem: 10 minutes at 0.25 is 2.5 and costs 3, while 2 minutes
    // is 0.5 and costs 1. The upper bound is applied before the cast, since converting a float too
    // large for an int is undefined.
    return static_cast<int>(std::clamp(cost, 1.0f, HighestCost));
}

bool UserChestData::CanBeShortenedWithAd() const {
    return AdsRemaining > 0 && IsUnlockInProgress() && TimeLeft() > ShortenedByAd;
}

std::string UserChestData::ToString() const {
    return fmt::format("UserChest {} of kind {} in slot {}", Id, ChestId, Index);
}

ChestDropRule ChestDropRule::FromJson(const Json& json) {
    // The default id of -1 is one for which ChestManager::GetChest returns null instead of
    // throwing.
    return {.ChestId = GetInt(json, "chest_id", -1),
            .MaxGameCost = GetLong(json, "max_game_cost", 0),
            .MinGameCost = GetLong(json, "min_game_cost", 0),
            .DropWeight = GetFloat(json, "drop_weight", 0),
            .IsNoDrop = GetBool(json, "is_no_drop", false)};
}

std::vector<ChestDropRule> ChestDropRule::FromJArray(const Json* array) {
    return ReadList<ChestDropRule>(array);
}

std::string ChestDropRule::RangeText() const {
    // Tested first, so a rule without a drop never shows its stakes. Otherwise equal bounds give a
    // single amount, and different ones a range.
    if (IsNoDrop) return Localised("Boş");
    if (MinGameCost == MaxGameCost) return Helpers::ToCurrency(MinGameCost);
    return Helpers::ToCurrency(MinGameCost) + " - " + Helpers::ToCurrency(MaxGameCost);
}

ChestDropResultData ChestDropResultData::FromJson(const Json& json) {
    return {GetBool(json, "slots_full", false), GetInt(json, "chest_id", -1)};
}

}  // namespace velmora
