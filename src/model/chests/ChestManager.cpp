/*
 * Holds the chest state that the server sends and tells the rest of the game about each change
 * through static events. Authorized fills the catalogue first and the player's chests second,
 * since reading a chest looks up its kind through this same manager. Later messages find a chest
 * by its id, change, replace or remove it, and raise an event once the list is up to date. The
 * drop rates follow their own path: they are requested when first wanted, then kept in full and
 * grouped by stake range. An app restart empties the lists, so the next Authorized starts afresh.
 */
#include "model/chests/ChestManager.h"

#include "core/JsonExtensions.h"
#include "core/NotificationManager.h"
#include "model/chests/ChestServices.h"
#include "model/lobby/LobbyRecords.h"
#include "net/NetworkManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Null when no chest passes. The test may be a lambda or a pointer to a member function such as
// &UserChestData::IsLocked, because the ranges algorithm invokes it through the shared pointer.
template <class Test>
UserChestPtr FirstOf(const std::vector<UserChestPtr>& chests, Test test) {
    const auto found = std::ranges::find_if(chests, test);
    return found == chests.end() ? nullptr : *found;
}

UserChestPtr ReadUserChest(const Json& json) {
    return std::make_shared<UserChestData>(UserChestData::FromJson(json));
}

}  // namespace

void ChestManager::WhenAwake() {
    // The callback is stored outside this object and may be called after it is gone, so it holds a
    // weak reference and then answers false.
    NotificationManager::Ask.AreThereLockedChests = [self = Weak<ChestManager>(this)] {
        return self && self->AreThereLockedChests();
    };
}

void ChestManager::WhenEnabled() {
    Listen(NetworkManager::OnAppRestarted, &ChestManager::OnAppRestarted);
}

void ChestManager::OnAppRestarted() {
    _chestMap.clear();
    _gameTemplateMap.clear();
    _userChests.clear();
    _chestDropRules.clear();
    _rangeGroupedChestDropRules.clear();
    DropRulesReply.Forget();
}

void ChestManager::Authorized(const Json& json) {
    // A player who owns none may be sent null, but the key itself is required.
    static const Json None = Json::array();
    // Thrown before anything is assigned, so a reply without the key leaves the earlier state as
    // it was.
    if (!HasKey(json, "chests")) throw JsonError("The reply has no chests");
    const Json& chests = IsEmpty(json, "chests") ? None : GetJArray(json, "chests");
    const Json& info = GetJArray(json, "info");
    _maxSlots = GetInt(json, "slots", DefaultSlots);
    _requiredVipTier = GetInt(json, "vip_tier", DefaultVipTier);
    Guarded("Exception at ChestManager.Init", [&] {
        // First, since each of the player's chests looks up its kind.
        LoadCatalogue(info);
        LoadUserChests(chests);
    });
}

void ChestManager::LoadCatalogue(const Json& info) {
    _chestMap.clear();
    _gameTemplateMap.clear();
    for (const Json& entry : info) {
        const auto chest = std::make_shared<const ChestData>(ChestData::FromJson(entry));
        // A repeated id is refused, since the map would otherwise silently keep just the first of
        // the two.
        if (!_chestMap.emplace(chest->Id, chest).second) throw JsonError(fmt::format("Two chests of id {}", chest->Id));
        // CanBeDroppedAt is a set, so a chest sent with templates 7, 7 and 9 is listed once under
        // 7 and once under 9.
        for (int templateId : chest->CanBeDroppedAt) _gameTemplateMap[templateId].push_back(chest);
    }
}

void ChestManager::LoadUserChests(const Json& chests) {
    _userChests.clear();
    std::string listed;
    for (const Json& entry : chests) {
        _userChests.push_back(ReadUserChest(entry));
        listed += (listed.empty() ? "" : ", ") + _userChests.back()->ToString();
    }
    if (!listed.empty()) Log::Info("UserChests = {}", listed);
}

void ChestManager::ChestAdded(const Json& userChest) {
    const auto chest = ReadUserChest(userChest);
    // Set before the event, because the record read from JSON leaves it false and listeners get
    // this very object.
    chest->IsNew = true;
    _userChests.push_back(chest);
    OnUserChestAdded.Raise(chest);
}

void ChestManager::ChestOpened(int userChestId, int chips, int gems) {
    Log::Info("💪 You won {} chips, {} gems from chest = {}", chips, gems, userChestId);
    ViewManager::Instance()->RewardAdded(chips, gems);
    // The local pointer keeps the chest alive after it leaves the list, so listeners still receive
    // a whole record while lookups by id or slot no longer find it. The reward above is shown even
    // for an id that is not in the list.
    if (const auto chest = FindUserChestDataWithId(userChestId)) {
        std::erase(_userChests, chest);
        OnUserChestOpened.Raise(chest, chips, gems);
    }
}

void ChestManager::ChestUpgraded(int userChestId, int upgradesLeft, int chestId, bool isUpgraded) {
    const auto chest = FindUserChestDataWithId(userChestId);
    if (!chest) return Log::Error("UserChestData is null with {}", userChestId);
    chest->UpgradesLeft = upgradesLeft;
    // Throws for a kind that the catalogue lacks, in which case neither event below goes out.
    chest->SetChestId(chestId);
    OnUserChestUpdated.Raise(chest);
    OnUserChestUpgraded.Raise(chest, isUpgraded);
}

void ChestManager::ChestUnlocked(int userChestId, std::int64_t startedForMs, std::int64_t readyInMs) {
    const auto chest = FindUserChestDataWithId(userChestId);
    if (!chest) return;
    // Both times are needed before the event: IsUnlockInProgress is false while either is missing.
    chest->SetStartedFor(startedForMs);
    chest->SetReadyIn(readyInMs);
    OnUserChestUpdated.Raise(chest);
    // Null for a kind id of 0 or below, and then no notification is made.
    if (const auto kind = GetChest(chest->ChestId)) {
        NotificationManager::Instance()->ChestUnlocked(kind->DisplayName(),
                                                       std::chrono::minutes(kind->UnlockDurationInMinutes));
    }
}

void ChestManager::UserChestUpdated(const Json& userChest) {
    Guarded("ChestManager.UserChestUpdated", [&] {
        const auto chest = ReadUserChest(userChest);
        // A copy of the pointer, so it stays fixed while the list is being overwritten. The chest
        // becomes a new object here, and whoever kept the old pointer must take the one in the
        // event.
        const auto old = FindUserChestDataWithId(chest->Id);
        if (!old) return;
        std::ranges::replace(_userChests, old, chest);
        OnUserChestUpdated.Raise(chest);
    });
}

ChestPtr ChestManager::GetChest(int chestId) const {
    if (chestId <= 0) return nullptr;
    const auto found = _chestMap.find(chestId);
    if (found == _chestMap.end()) throw std::out_of_range(fmt::format("The catalogue has no chest {}", chestId));
    return found->second;
}

std::vector<ChestPtr> ChestManager::GetChestsAvailableForGameTemplate(const GameTemplateData& gameTemplate) const {
    const auto found = _gameTemplateMap.find(gameTemplate.Id);
    return found == _gameTemplateMap.end() ? std::vector<ChestPtr>{} : found->second;
}

UserChestPtr ChestManager::FindUserChestDataAtIndex(int index) const {
    return FirstOf(_userChests, [index](const UserChestPtr& chest) { return chest->Index == index; });
}

UserChestPtr ChestManager::FindUserChestDataWithId(int userChestId) const {
    return FirstOf(_userChests, [userChestId](const UserChestPtr& chest) { return chest->Id == userChestId; });
}

UserChestPtr ChestManager::GetUnlockingChestData() const {
    return FirstOf(_userChests, &UserChestData::IsUnlockInProgress);
}

// The chest itself does not count: while chest 5 is unlocking, this is false for 5 and true for 8.
bool ChestManager::IsAnotherUnlockInProgress(const UserChestData& chest) const {
    const auto unlocking = GetUnlockingChestData();
    return unlocking && unlocking->Id != chest.Id;
}

// A chest whose time has run out is neither locked nor unlocking, so it does not stop this from
// being true for another.
bool ChestManager::AreThereLockedChests() const {
    return !GetUnlockingChestData() && FirstOf(_userChests, &UserChestData::IsLocked);
}

void ChestManager::GetChestDropRules() {
    if (!_chestDropRules.empty()) {
        OnChestDropRulesUpdated.Raise();
    } else if (!DropRulesReply.IsLoading()) {
        // Marked as asked before sending, so that a second call made while the reply is awaited
        // sends nothing.
        DropRulesReply.Ask();
        ChestServices::GetDropRules();
    }
}

void ChestManager::SetChestDropRules(std::vector<ChestDropRule> rules) {
    _chestDropRules = std::move(rules);
    auto& groups = _rangeGroupedChestDropRules;
    groups.clear();
    for (const auto& rule : _chestDropRules) {
        // These rules stay in the full list but belong to no group.
        if (rule.IsNoDrop) continue;
        const std::string range = rule.RangeText();
        // Groups are matched by their displayed text and keep the order of first appearance. Rules
        // for 100-500, 1000-5000 and 100-500 again make two groups, the first with two rules.
        auto group = std::ranges::find(groups, range, &RangeGroupedChestDropRule::RangeText);
        // The returned iterator replaces the old one, which an insertion into a vector
        // invalidates.
        if (group == groups.end()) group = groups.insert(group, {range, {}});
        group->ChestDropRules.push_back(rule);
    }
    OnChestDropRulesUpdated.Raise();
    DropRulesReply.Answer();
}

}  // namespace velmora
