/*
 * Collects the popups that are due when the lobby first opens and shows them one at a time. A
 * short delay brings up the first, and the OnViewHidden listener in LobbyManager brings up each
 * next one. A reset empties the queue and allows it to be built again.
 */
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/dailybonus/DailyBonusProgress.h"
#include "model/leagues/LeagueManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/ramadan/RamadanManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds FirstPopupDelay = 500ms;

/// In the order in which they are shown. Those that are offered only once are marked as offered.
std::deque<ViewKey> TakeDuePopups() {
    const UserManager& user = *UserManager::Instance();
    StorageManager& storage = *StorageManager::Instance();
    std::deque<ViewKey> popups;
    if (user.DailyBonusProgress() && user.DailyBonusProgress()->IsRewardReady) popups.push_back(ViewKey::DailyBonus);

    LeagueManager& leagues = *LeagueManager::Instance();
    if (leagues.ShowWelcome()) {
        // Cleared on queueing, not on showing, so a rebuilt queue does not repeat the welcome.
        leagues.SetShowWelcome(false);
        popups.push_back(ViewKey::WelcomeToLeagues);
    }
    if (leagues.PrevLeagueResult()) popups.push_back(ViewKey::LeagueResult);

    const bool hasNoPicture =
        user.IsAuthorizedAsGuest() || user.IsAuthorizedWithFirebase() || user.IsAuthorizedWithApple();
    if (hasNoPicture && !storage.IsSelectAvatarShown()) {
        storage.MarkSelectAvatarAsShown();
        popups.push_back(ViewKey::SelectAvatar);
    }
    if (!storage.IsChooseCityPrompted()) {
        // Marked even when a city is already set, so a player who has one is not asked later
        // either.
        storage.MarkChooseCityPrompted();
        if (user.CityId() <= 0) popups.push_back(ViewKey::ChooseCity);
    }
    if (const auto* ramadan = RamadanManager::Instance(); ramadan && ramadan->CanClaimReward())
        popups.push_back(ViewKey::RamadanRewards);
    return popups;
}

}  // namespace

void LobbyManager::InitFirstLaunchQueue() {
    // The exchange sets the flag and returns its old value, so a second call stops here.
    if (std::exchange(_isFirstLaunchQueueInitialized, true)) return;
    _firstLaunchQueue = TakeDuePopups();
    _firstPopupDelay = After(FirstPopupDelay, [this] { ShowNextInFirstLaunchQueue(); });
}

void LobbyManager::ShowNextInFirstLaunchQueue() {
    if (_firstLaunchQueue.empty()) return;
    // Recorded before Show, because the hide listener compares the closed view with this key to
    // move on.
    _lastViewOpenedInFirstLaunchQueue = _firstLaunchQueue.front();
    _firstLaunchQueue.pop_front();
    ViewManager::Instance()->Show(_lastViewOpenedInFirstLaunchQueue);
}

void LobbyManager::ResetFirstLaunchQueue() {
    // A delay left running could open a popup from the next queue too early.
    _firstPopupDelay.Cancel();
    _firstLaunchQueue.clear();
    _lastViewOpenedInFirstLaunchQueue = ViewKey::Unassigned;
    _isFirstLaunchQueueInitialized = false;
}

}  // namespace velmora
