/*
 * Adds two entries to the settings screen, a Facebook sign-in shown to guests and a log-out, both
 * defined as constants at namespace scope. Either tap runs ConfirmLogout, which asks first and, on
 * a yes, restarts the app.
 */
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "screens/settings/SettingsPlaces.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr auto FacebookBlue =
    theme::ButtonStyle::Raised(Color::Hex(0x4C93F5), Color::Hex(0x1C5FC4), Color::Hex(0x113C80));

void ConfirmLogout() {
    const auto logOut = [] {
        // SaveProgressView raises this mark when it restarts for another Facebook account, so it
        // is taken down before the restart that a log-out needs.
        LoginManager::Instance()->SetSwitchedAccount(false);
        NetworkManager::Instance()->RestartApp(true);
    };
    // Declining carries no callback, so only the last argument changes anything.
    ViewManager::Instance()->Alert(
        Localised("ÇIKIŞ YAP"),
        Localised("{0} hesabından çıkış yapmak istediğine emin misin?", UserManager::Instance()->Username()),
        Localised("HAYIR"), nullptr, Localised("EVET"), logOut);
}

// A guest signs in with Facebook from the login screen, so this button asks what the log-out asks.
const SettingsButton FacebookLogin(30, {.Name = "facebook_login",
                                        .Icon = "login",
                                        .Label = Localised("Settings.FacebookLogin"),
                                        .Style = FacebookBlue,
                                        .Tap = ConfirmLogout,
                                        .IsShown = [] { return UserManager::Instance()->IsAuthorizedAsGuest(); }});

const SettingsButton Logout(40, {.Name = "logout",
                                 .Icon = "exit_to_app",
                                 .Label = Localised("ÇIKIŞ YAP"),
                                 .Style = theme::Slate,
                                 .Tap = ConfirmLogout});

}  // namespace
}  // namespace velmora
