// Balances, the profile, linking, deletion and the administrators' broadcasts.

#include "app/dispatch/UserActionDispatcher.h"
#include "core/Helpers.h"
#include "engine/Engine.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Helpers::IsSuccess;
using Helpers::Result;

void HandleRefreshChips(const Json& reply) {
    // The balance is replaced by the server's figure, not added to: a reply of 5,000 sets 5,000
    // whatever was held before. Gems and XP below work the same way, and none of the three looks
    // at a result code.
    UserManager::Instance()->SetChips(GetLong(reply, "chips"));
}

void HandleRefreshGems(const Json& reply) {
    UserManager::Instance()->SetGems(GetInt(reply, "gems"));
}

void HandleGetXp(const Json& reply) {
    UserManager::Instance()->SetXp(GetInt(reply, "xp"));
}

void HandleUpdateSettings(const Json& reply) {
    if (IsSuccess(reply)) UserManager::Instance()->SetSettings(GetInt(reply, "s"));
}

void HandleUpdateCity(const Json& reply) {
    // A reply that carries no result counts as success, so only an explicit other code leads to
    // the alert.
    const int result = GetInt(reply, "result", Results::Success);
    if (result == Results::Success) return UserManager::Instance()->CityUpdated(reply);
    ViewManager::Instance()->Alert(Localised("Hata"), Localised("ChooseCity.Failed", result));
}

void HandleUpdateAvatar(const Json& reply) {
    if (!IsSuccess(reply)) return;
    // The id is taken from the reply, so the stored avatar changes only to the one the server has
    // confirmed.
    UserManager::Instance()->SetAvatarId(GetInt(reply, "avatar_id"));
    ViewManager::Instance()->Toast(Localised("Profil resmi güncellendi."));
}

void HandleChangeUsername(const Json& reply) {
    if (IsSuccess(reply)) {
        // A reply that names no cost for the next change is passed on as 0.
        UserManager::Instance()->UsernameUpdated(GetString(reply, "username"),
                                                 GetInt(reply, "username_update_cost", 0));
    } else {
        ViewManager::Instance()->Alert(Localised("Update Failed"),
                                       Localised("Couldn't update username. Error code: {0}", Result(reply)));
    }
}

void HandleShowHandAtEnd(const Json& reply) {
    if (!IsSuccess(reply)) return;
    // Each flag counts as off when the server leaves it out.
    GameManager::Instance()->SetShowHandStatus(GetBool(reply, "show_hand", false), GetBool(reply, "manual", false));
}

void HandleUpdateRadio(const Json& message) {
    // Without the id there is no telling whose station changed, so the message is dropped.
    if (!HasKey(message, "fb_id")) return;
    GameManager::Instance()->UpdateRadio(GetString(message, "fb_id"), GetString(message, "station", ""));
}

void HandleLinkWithFacebook(const Json& reply) {
    // The refusals are only logged; the player is shown nothing. A successful link without a
    // reward in the reply passes on 0.
    switch (Result(reply)) {
        case Results::Success:
            return UserManager::Instance()->LinkedWithFacebook(GetString(reply, "fb_uid"),
                                                               GetLong(reply, "link_reward", 0));
        case Results::Fail: return Log::Error("Link with facebook error user is null");
        case Results::LinkWithFacebookAlreadyHasAccount:
            return Log::Error("Link with facebook error = LinkWithFacebookAlreadyHasAccount");
        case Results::LinkWithFacebookLinkingProfileIsAlreadyLinkedToOther:
            return Log::Error("Link with facebook error = LinkWithFacebookLinkingProfileIsAlreadyLinkedToOther");
    }
}

void HandleLinkWithFirebase(const Json& reply) {
    // A reply without a result neither links the account nor logs an error, but still completes
    // the attempt below.
    if (HasKey(reply, "result")) {
        if (IsSuccess(reply)) {
            UserManager::Instance()->LinkedWithFirebase(GetLong(reply, "link_reward", 0));
        } else {
            Log::Error("Link with firebase error, result = {}", Result(reply));
        }
    }
    // Runs on every path, including failure, so that the LoginManager is not left waiting for a
    // link that the server has already answered.
    LoginManager::Instance()->LinkWithFirebaseCompleted();
}

void HandleDeleteAccount(const Json& reply) {
    // As with the city, a missing result counts as success, and the farewell below is shown.
    const int result = GetInt(reply, "result", Results::Success);
    if (result != Results::Success) {
        return ViewManager::Instance()->Alert(Localised("Hata"), Localised("Account.DeleteFailed", result));
    }
    // The account no longer exists at this point, so the button's action quits the app instead of
    // returning to the game.
    ViewManager::Instance()->Alert(Localised("Hesabın Silindi"),
                                   Localised("Velmora oynadığın için teşekkürler! Tekrar aramızda görmek dileğiyle..."),
                                   Localised("Exit App"), Engine::Quit);
}

void HandleAdminBroadcast(const Json& message) {
    // A broadcast that carries no result reads as 0 and is shown.
    if (GetInt(message, "result", 0) != 0) return;  // Our own broadcast, refused.
    ViewManager::Instance()->Alert(GetString(message, "title", ""), GetString(message, "message", ""), Localised("OK"));
}

void HandleAdminPauseServer(const Json& message) {
    std::string text = Localised("Bakım sebebiyle oyunlara küçük bir ara verdik. Anlayışın için teşekkür ederiz.");
    // The sentence about the refund is added only for a positive amount: "chips" of 500 adds it,
    // while 0 or a missing key leaves the plain notice. The amount is only displayed here; the
    // stored balance is not touched.
    if (const std::int64_t refund = GetLong(message, "chips", 0); refund > 0) {
        text += Localised("{0} Çip hesabına geri yüklendi.", Helpers::ToCurrency(refund)).Text();
    }
    ViewManager::Instance()->Alert(Localised("BAKIM"), text);
}

// Constructing this object is what registers the handlers. It happens during static initialisation
// and must come before the UserActionDispatcher is constructed, because that is when the
// registered routes are read. A code that another feature also lists keeps both handlers, and if
// one throws, those after it miss that message.
const ReplyRoutes Routes{
    {ServerCommands::UserRefreshChips, HandleRefreshChips},
    {ServerCommands::UserRefreshGems, HandleRefreshGems},
    {ServerCommands::UserGetXp, HandleGetXp},
    {ServerCommands::UserUpdateSettings, HandleUpdateSettings},
    {ServerCommands::UserUpdateCity, HandleUpdateCity},
    {ServerCommands::UserUpdateAvatar, HandleUpdateAvatar},
    {ServerCommands::RegisterChangeUsername, HandleChangeUsername},
    {ServerCommands::UserShowHandAtEnd, HandleShowHandAtEnd},
    {ServerCommands::UserUpdateRadio, HandleUpdateRadio},
    {ServerCommands::RegisterLinkFacebook, HandleLinkWithFacebook},
    {ServerCommands::RegisterLinkWithFirebase, HandleLinkWithFirebase},
    {ServerCommands::UserDeleteAccount, HandleDeleteAccount},
    {ServerCommands::AdminBroadcast, HandleAdminBroadcast},
    {ServerCommands::SysServerPaused, HandleAdminPauseServer},
};

}  // namespace
}  // namespace velmora
