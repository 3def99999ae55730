// The handshake: pre-authorisation, the user check, registration, authorisation and reconnection.

#include "app/dispatch/ActionDispatcher.h"
#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/DateExtensions.h"
#include "core/ErrorManager.h"
#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "engine/Engine.h"
#include "model/account/LoginManager.h"
#include "model/account/RegisterServices.h"
#include "model/account/UserServices.h"
#include "model/app/VersionManager.h"
#include "net/MessageText.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Helpers::IsSuccess;
using Helpers::Result;

constexpr Seconds UnlockAfterReply = 3s;

void HandlePreAuth(const Json& reply) {
    UserManager::Instance()->PreAuthReady(GetString(reply, "key"));
}

// Any failed check is taken to mean that the user does not exist, and registration follows by the
// auth_type in the reply. A type other than these three starts nothing.
void HandleCheckUser(const Json& reply) {
    const int authType = GetInt(reply, "auth_type");
    if (IsSuccess(reply)) {
        UserManager::Instance()->UserExists(GetInt(reply, "id"), GetString(reply, "fb_id"),
                                            GetString(reply, "fire_uid", ""), GetString(reply, "name"),
                                            GetBool(reply, "guest"), authType);
    } else if (authType == AuthType::Guest) {
        RegisterServices::RegisterAsGuest();
    } else if (authType == AuthType::Facebook) {
        RegisterServices::RegisterWithFacebook();
    } else if (authType == AuthType::Firebase) {
        RegisterServices::RegisterWithFirebase();
    }
}

// A refusal is only logged; the account is not touched and no further request is sent from here.
// The other two registrations do the same.
void HandleRegisterAsGuest(const Json& reply) {
    if (!IsSuccess(reply)) return Log::Error("Register as guest error, code = {0}", Result(reply));
    UserManager::Instance()->RegisteredAsGuest(GetInt(reply, "id"), GetString(reply, "fb_id"),
                                               GetString(reply, "name"));
}

void HandleRegisterWithFirebase(const Json& reply) {
    if (!IsSuccess(reply)) return Log::Error("Register with firebase error, code = {0}", Result(reply));
    UserManager::Instance()->RegisteredWithFirebase(GetInt(reply, "id"), GetString(reply, "fb_id"),
                                                    GetString(reply, "name"));
}

void HandleRegisterWithFacebook(const Json& reply) {
    if (!IsSuccess(reply)) return Log::Error("Register with facebook error, code = {0}", Result(reply));
    // Unlike the guest and Firebase replies, nothing is read from this one.
    UserManager::Instance()->RegisteredWithFacebook();
}

void HandleCheckDeviceUser(const Json& reply) {
    if (!IsSuccess(reply)) return Log::Warning("User doesn't exist!");
    Json shown = reply;
    // The reply is shown on screen, so this key is taken out first. It is removed from a copy, as
    // the reply itself is const.
    shown.erase("a_key");
    ViewManager::Instance()->TestAlert("Check Device User", shown.dump(2));
}

// The order matters: the connection is marked first, then the version is checked, then the steps
// fill the managers, and only then does the account take its values. If a step that is not guarded
// throws, nothing after RunAll happens, so there is no authorised account, no event and no first
// screen.
void WhenAuthorized(const Json& reply) {
    NetworkManager::Instance()->Authorized();
    Log::Info("Authorized successful");

    VersionManager::Instance()->Authorized(GetJson(reply, "app_v"));
    // The version gate stands before the steps, so an outdated app gets no feature data and its
    // account stays unauthorised.
    if (!VersionManager::Instance()->CanPlay()) return Log::Warning("This version must be updated before playing");

    const Authorization authorization = OnAuthorize::RunAll(reply);
    UserManager* user = UserManager::Instance();
    user->Authorized(authorization.Account);
    // Raised after the account has its values, so listeners can read them, but before the user's
    // own storage is opened.
    UserActionEvents::WhenUserAuthorized.Raise();
    StorageManager::Instance()->InitUserSpecific(user->FbUid());
    // This is the lobby unless a step chose another screen.
    ViewManager::Instance()->Show(authorization.FirstScreen);
}

// A plain failure and a ban share one result code; only banned_till tells them apart. Without it
// the player gets no alert from here.
void ShowBan(const Json& reply) {
    const auto bannedTill = TryGetString(reply, "banned_till");
    if (!bannedTill) return;
    const std::string end = DateExtensions::FromMysqlToTurkishReadableString(*bannedTill);
    // An empty text would leave the sentence below without its date, so no alert is shown.
    if (end.empty()) return;
    ViewManager::Instance()->AlertUnclosable(Localised("Hesabın Engellendi"),
                                             Localised("{0} tarihine kadar giriş yapamazsın.", end), Localised("ÇIKIŞ"),
                                             Engine::Quit);
}

void WhenRefused(const Json& reply) {
    // The reply can hold credentials, so it is masked before it goes to the log.
    Log::Warning("Authorization failed {}", MessageText::MaskSecrets(reply.dump()));
    UserManager::Instance()->AuthorizationFailed();
    const int result = Result(reply);
    // Returns before the connecting flag is cleared, because the login goes on with the token's
    // validation. The other results fall through to the line that clears it.
    if (result == Results::UserAuthInvalidFirebaseToken) return LoginManager::Instance()->ValidateFirebaseToken();

    // The road ends here, so the login buttons come back now rather than at the connect loop's next look.
    LoginManager::Instance()->SetIsConnectingToServer(false);
    // Results without a branch here show no alert; for them the login buttons coming back is all
    // the player sees.
    if (result == Results::Fail) {
        ShowBan(reply);
    } else if (result == Results::UserAuthFirebaseEmailNotVerified) {
        ViewManager::Instance()->Alert(
            Localised("E-postanı Doğrula"),
            Localised("E-posta adresini doğrulaman gerekiyor, lütfen sana gönderilen e-postadaki adımları takip et."),
            Localised("TAMAM"), [] { LoginManager::Instance()->TryLogout(); });
    } else if (result == Results::UserAuthServerInMaintenance) {
        ViewManager::Instance()->Alert(
            Localised("Bakımdayız"),
            Localised("Velmora şu anda bakım nedeniyle kapalı. Anlayışın için teşekkür ederiz."), Localised("ÇIKIŞ"),
            Engine::Quit);
    }
}

void HandleAuthorize(const Json& reply) {
    // Requested before the reply is handled, so the unlock is still made when WhenAuthorized
    // returns early or throws.
    UserManager::Instance()->UnlockAuthorization(UnlockAfterReply);
    if (IsSuccess(reply)) {
        WhenAuthorized(reply);
    } else {
        WhenRefused(reply);
    }
}

void WhenReconnected(const Json& reply) {
    NetworkManager* network = NetworkManager::Instance();
    ErrorManager::Instance()->Log(MessageText::MaskSecrets(reply.dump()));
    // The attempt number is logged before Reconnected is called, while it still belongs to this
    // reconnection.
    ErrorManager::Instance()->Log(fmt::format("Reconnect Success at attempt: {0}", network->ReconnectAttempt()));
    network->Reconnected();
    VibrationManager::Instance()->Success();

    // The state is restored from the reply first; the play reward is then asked for separately,
    // and its answer arrives as a SyncPlayReward reply.
    ActionDispatcher::RestoreFromSnapshot(reply);
    UserServices::SyncPlayReward();
}

// Maps the refusals that end the session. An empty result means the code is unknown here, and the
// caller then does not shut down.
std::optional<ShutdownReason> ShutdownReasonOf(int result) {
    switch (result) {
        case Results::RetryConnectAuthFailure: return ShutdownReason::GENERIC_AUTH_PROBLEM;
        case Results::RetryConnectUserTimedOut: return ShutdownReason::TimedOut;
        case Results::RetryConnectUserBanned: return ShutdownReason::UserBanned;
        case Results::RetryConnectUserNotFound: return ShutdownReason::UserNotFound;
        case Results::RetryConnectMultipleConnection: return ShutdownReason::DuplicateSession;
        default: return std::nullopt;
    }
}

void HandleReconnect(const Json& reply) {
    if (IsSuccess(reply)) return WhenReconnected(reply);
    const auto reason = ShutdownReasonOf(Result(reply));
    // An unknown refusal is logged and the connection is left as it is. A known one, such as
    // RetryConnectUserBanned, goes on to Shutdown with the UserBanned reason.
    if (!reason) return Log::Error("Reconnect result {0} is not handled.", Result(reply));
    ErrorManager::Instance()->Log(fmt::format("Reconnect Failed {0}", Result(reply)));
    NetworkManager::Instance()->Shutdown(*reason);
}

const ReplyRoutes Routes{
    {ServerCommands::UserPreAuth, HandlePreAuth},
    {ServerCommands::RegisterCheckUser, HandleCheckUser},
    {ServerCommands::RegisterAsGuest, HandleRegisterAsGuest},
    {ServerCommands::RegisterWithFirebase, HandleRegisterWithFirebase},
    {ServerCommands::RegisterWithFacebook, HandleRegisterWithFacebook},
    {ServerCommands::RegisterCheckDeviceUser, HandleCheckDeviceUser},
    {ServerCommands::UserAuthorize, HandleAuthorize},
    {ServerCommands::SysReconnect, HandleReconnect},
};

}  // namespace
}  // namespace velmora
