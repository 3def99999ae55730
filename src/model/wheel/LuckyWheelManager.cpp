/*
 * Keeps the lucky wheel's state as last reported and lets one spin request be open at a time.
 * RequestSpin sets _isSpinUnanswered; the answer, a new Authorized or a reconnect clears it, and
 * an answer without a reward raises the refusal event. The shop and the notifications ask for
 * wheel data through hooks that are set on enabling and withdrawn on disabling. The selected mega
 * spin is held by id, so it does not dangle when the list is replaced.
 */
#include "model/wheel/LuckyWheelManager.h"

#include "core/Helpers.h"
#include "core/NotificationManager.h"
#include "core/RecordLists.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/ShopManager.h"
#include "net/NetworkManager.h"
#include "net/Results.h"

namespace velmora {
namespace {

/// Keeps a server's wild number from overflowing the calendar.
constexpr TimeSpan LongestWait = std::chrono::years(100);

void LogRefusal(int result) {
    const int user = UserManager::Instance()->ProfileId();
    switch (result) {
        case Results::LuckyWheelDateNotReady: return Log::Error("Lucky wheel date not ready for user: {}", user);
        case Results::LuckyWheelNotEnoughMegaSpins:
            return Log::Error("Lucky wheel not enough mega lucky spins for user: {}", user);
        case Results::LuckyWheelConsumeError: return Log::Error("Lucky wheel consume error for user: {}", user);
        case Results::LuckyWheelNextFreeUpdateError:
            return Log::Error("Lucky wheel next free update error for user: {}", user);
        default: return;
    }
}

}  // namespace

LuckyWheelProgress LuckyWheelProgress::FromJson(const Json& json) {
    const std::int64_t wait = GetLong(json, "next_free_spin_in");
    // The wait becomes a date at once, counted from the moment of reading. Only the date is
    // clamped; NextFreeSpinIn keeps the server's number.
    return {.NextFreeSpinIn = wait,
            .NextFreeSpinAvailableAt = Clock::UtcNow() + std::clamp(TimeSpan(wait), -LongestWait, LongestWait),
            .CanWatchAds = GetBool(json, "can_watch_ads", false)};
}

UserMegaSpin UserMegaSpin::FromJson(const Json& json) {
    return {.Id = GetInt(json, "id"), .MegaSpinId = GetInt(json, "mega_spin_id")};
}

std::vector<UserMegaSpin> UserMegaSpin::FromJArray(const Json* array) {
    return ReadUntilFailure<UserMegaSpin>(array, "Reading the owned mega spins");
}

void LuckyWheelManager::WhenEnabled() {
    // The span points into _megaSpinList and is good only until Authorized replaces that list.
    ShopManager::MegaSpinsOnSale = [this] { return std::span(_megaSpinList); };
    NotificationManager::Ask.IsFreeSpinAvailable = [this] { return IsFreeLuckyWheelAvailable(); };
    // Its answer will never come.
    Listen(NetworkManager::OnReconnectSuccessful, [this] {
        if (std::exchange(_isSpinUnanswered, false)) OnSpinRefused.Raise();
    });
}

void LuckyWheelManager::WhenDisabled() {
    ShopManager::MegaSpinsOnSale = nullptr;
    // The hooks captured `this` and must not outlive the object; a plain false keeps this question
    // answerable.
    NotificationManager::Ask.IsFreeSpinAvailable = [] { return false; };
}

void LuckyWheelManager::Authorized(const Json& wheel) {
    _isSpinUnanswered = false;
    Guarded("Reading the lucky wheel", [&] {
        UpdateProgress(wheel);
        _freeRewardList = LuckyWheelReward::FromJArray(&GetJArray(wheel, "free_rewards"));
        _megaSpinList = MegaSpin::FromJArray(&GetJArray(wheel, "mega_spin_list"));
        _userMegaSpins = UserMegaSpin::FromJArray(&GetJArray(wheel, "user_mega_spins"));
        _freeIntervalInMillis = GetInt(wheel, "interval_free_ms");
        // Set last, so a read that throws part-way does not switch the wheel on.
        _isSupported = true;
    });
}

void LuckyWheelManager::UpdateProgress(const Json& message) {
    _progress = LuckyWheelProgress::FromJson(GetJson(message, "progress"));
    OnLuckyWheelProgressUpdated.Raise();
}

bool LuckyWheelManager::RequestSpin(std::optional<int> megaSpinId) {
    // Tests and marks in one step: a second request while the first is open returns false and
    // sends nothing.
    if (std::exchange(_isSpinUnanswered, true)) return false;
    UserServices::SpinLuckyWheel(megaSpinId);
    return true;
}

void LuckyWheelManager::LuckyWheelSpun(const Json& message) {
    _isSpinUnanswered = false;
    bool isRewarded = false;
    // isRewarded stays false if the read fails, so a broken answer also ends as a refusal.
    Guarded("Reading a spin of the lucky wheel", [&] { isRewarded = ApplySpin(message); });
    if (!isRewarded) OnSpinRefused.Raise();
}

bool LuckyWheelManager::ApplySpin(const Json& message) {
    // Done before the success check, so a refusal also refreshes the progress and, if it carries
    // them, the owned spins.
    UpdateProgress(message);
    if (HasKey(message, "user_mega_spins")) {
        _userMegaSpins = UserMegaSpin::FromJArray(&GetJArray(message, "user_mega_spins"));
    }
    LogRefusal(Helpers::Result(message));
    if (!Helpers::IsSuccess(message) || !HasKey(message, "reward")) return false;

    // Without the key this is -1, and only an id above 0 counts as a mega spin.
    const int megaSpinId = GetInt(message, "mega_spin_id", -1);
    const std::int64_t vipBonus = HasKey(message, "vip_bonus") ? GetLong(message, "vip_bonus") : 0;
    auto reward = LuckyWheelReward::FromJson(GetJson(message, "reward"));
    if (megaSpinId > 0) reward.MegaSpinId = megaSpinId;
    OnLuckyWheelRewarded.Raise(reward, megaSpinId > 0, vipBonus);
    return true;
}

void LuckyWheelManager::MegaSpinPurchased(int megaSpinId, const Json& ownedSpins) {
    _userMegaSpins = UserMegaSpin::FromJArray(&ownedSpins);
    const MegaSpin* kind = GetMegaSpinWithId(megaSpinId);
    // The owned list is already replaced, so HasMegaSpinsFor counts the new spin. An unknown kind
    // keeps that new list but selects nothing and raises no event.
    if (!kind || !HasMegaSpinsFor(kind)) return;
    SetSelectedMegaSpin(kind);
    OnMegaSpinPurchased.Raise();
}

void LuckyWheelManager::WatchedFreeSpinAd(std::int64_t chips) {
    // A local change that holds until the next progress message replaces it.
    if (_progress) _progress->CanWatchAds = false;
    OnLuckyWheelWatchAdsRewarded.Raise(chips);
}

void LuckyWheelManager::FreeSpinAdRefused() {
    OnLuckyWheelWatchAdsRefused.Raise();
}

DateTime LuckyWheelManager::NextFreeAvailableAtDate() const {
    return _progress ? _progress->NextFreeSpinAvailableAt : Clock::UtcNow();
}

std::int64_t LuckyWheelManager::HandsLeftToUnlockLuckyWheel() const {
    // Falls to zero and below once enough tables are played: two over the requirement give -2.
    return std::int64_t{HandsRequiredToUnlockFreeSpin} - UserManager::Instance()->TablesPlayed();
}

const MegaSpin* LuckyWheelManager::GetMegaSpinWithId(int id) const {
    const auto found = std::ranges::find(_megaSpinList, id, &MegaSpin::Id);
    // Points into _megaSpinList, so it must not be kept beyond the next Authorized.
    return found == _megaSpinList.end() ? nullptr : &*found;
}

void LuckyWheelManager::SetSelectedMegaSpin(const MegaSpin* kind) {
    // Null clears the selection. Listeners get a copy of the kind, not a pointer into the list.
    _selectedId = kind ? std::optional(kind->Id) : std::nullopt;
    OnSelectedMegaSpinChanged.Raise(kind ? std::optional(*kind) : std::nullopt);
}

void LuckyWheelManager::SelectFirstOrBoughtSpin() {
    for (const auto& owned : _userMegaSpins) {
        // An owned spin whose kind is not in _megaSpinList is passed over.
        if (const MegaSpin* kind = GetMegaSpinWithId(owned.MegaSpinId)) return SetSelectedMegaSpin(kind);
    }
    SetSelectedMegaSpin(FirstMegaSpin());
}

bool LuckyWheelManager::HasMegaSpinsFor(const MegaSpin* kind) const {
    if (kind) return std::ranges::count(_userMegaSpins, kind->Id, &UserMegaSpin::MegaSpinId) > 0;
    Log::Error("Mega spin is null at HasMegaSpinsFor");
    return false;
}

bool LuckyWheelManager::HasMegaSpinsForSelectedSpin() const {
    if (const MegaSpin* kind = SelectedMegaSpin()) return HasMegaSpinsFor(kind);
    Log::Error("SelectedMegaSpin is null at HasMegaSpinsFor");
    return false;
}

}  // namespace velmora
