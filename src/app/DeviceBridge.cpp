/*
 * Connects the device services to the account, table and screens without making them depend on
 * those layers. On waking it fills the Ask callbacks of ErrorManager and NotificationManager and
 * listens for events that need a view or a manager. The callbacks look up their managers when
 * called, not when they are set.
 */
#include "app/DeviceBridge.h"

#include "core/ErrorManager.h"
#include "core/NotificationManager.h"
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/dailybonus/DailyBonusProgress.h"
#include "model/table/GameManager.h"
#include "platform/Launcher.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Fetched anew on each use. The bridge wakes before UserManager does, so nothing is read from the
// account during WhenAwake itself.
const UserManager& User() {
    return *UserManager::Instance();
}

std::optional<TimeSpan> DailyBonusAvailableIn() {
    const auto& progress = User().DailyBonusProgress();
    // Empty while no daily bonus progress is known, which differs from a wait of zero.
    return progress ? std::optional(TimeSpan(progress->NextAvailableIn)) : std::nullopt;
}

// Without a close button, so that every way out gives an answer.
void ConfirmShare(const std::string& message, const std::function<void(bool)>& answer) {
    // bind_front stores its own copy of the answer, so the buttons still work after the caller's
    // reference is gone. Copy answers true, Cancel false.
    ViewManager::Instance()->AlertUnclosable(Localised("Share.Title"), message, Localised("Share.Copy"),
                                             std::bind_front(answer, true), Localised("Share.Cancel").Text(),
                                             std::bind_front(answer, false));
}

}  // namespace

void DeviceBridge::WhenAwake() {
    ErrorManager::Ask.SignedInPlayer = [] {
        return ErrorManager::Player{User().ProfileId(), User().DisplayName(), User().PlatformId()};
    };
    ErrorManager::Ask.GameLog = [] { return GameManager::Instance()->GameLog(); };

    NotificationManager::Ask.IsUserAuthorized = [] { return User().IsAuthorized(); };
    NotificationManager::Ask.UpdatePushToken = UserServices::UpdatePushToken;
    NotificationManager::Ask.DailyBonusAvailableIn = DailyBonusAvailableIn;
    Listen(UserManager::OnUserAuthorized, [] {
        NotificationManager::Instance()->OnUserAuthorized(User().ProfileId(), User().IsNewlyRegisteredUser());
    });

    Listen(StorageManager::OnFacebookSessionSynced,
           [](const std::string& uid) { ViewManager::Instance()->TestAlert("SyncFacebookSessionData", uid); });
    Listen(DesktopShareSheet::OnConfirmationNeeded, ConfirmShare);
}

}  // namespace velmora
