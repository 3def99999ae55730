// The requests of UserServices and RegisterServices that say who the player is.
#include "core/BuildSettings.h"
#include "core/DeviceServices.h"
#include "core/ErrorManager.h"
#include "core/NotificationManager.h"
#include "model/account/LoginManager.h"
#include "model/account/RegisterServices.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"
#include "net/Requests.h"
#include "net/Signature.h"
#include "platform/Device.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

namespace {

constexpr Seconds AuthorizationWait = 10s;

UserManager& User() {
    return *UserManager::Instance();
}

LoginManager& Login() {
    return *LoginManager::Instance();
}

void PutPlayerData(ServerRequest& request) {
    if (const auto player = Login().GameServicesPlayerDataJson()) request.Put("player_data", player);
}

/// The server expects a token of middling length to be replaced by a random one of full length.
std::optional<std::string> AccessTokenToSend(const std::optional<std::string>& token) {
    constexpr int ShortLength = 10;
    constexpr int FullLength = 100;
    if (token && token->size() > ShortLength && token->size() < FullLength) {
        return LoginManager::GenerateRandomString(FullLength);
    }
    return token;
}

void PutSignInMethod(ServerRequest& request) {
    if (const auto& session = Login().CurrentFacebookSessionData()) {
        request.Put("auth_type", AuthType::Facebook).Put("fb_data", session->ToJson());
        request.Put("fb_ac", AccessTokenToSend(session->AccessTokenString));
    } else if (Login().SignedInWithFirebase()) {
        request.Put("auth_type", AuthType::Firebase).Put("fire_token", Login().FirebaseToken());
    } else {
        request.Put("guest", 1).Put("auth_type", AuthType::Guest);
    }
}

void PutVersion(ServerRequest& request) {
    request.Put("ver", DeviceServices::AppVersion()).Put("v_c", BuildSettings::BuildNumber);
}

}  // namespace

void UserServices::CheckUser(bool isGuest, const std::optional<std::string>& fbId,
                             const std::optional<std::string>& firebaseUid) {
    ServerRequest& request = Create(RegisterCheckUser);
    if (isGuest) {
        request.Put("guest", true);
    } else if (fbId) {
        request.Put("fb_id", fbId);
    } else if (firebaseUid) {
        request.Put("fire_uid", firebaseUid);
    }
    request.Put("device_id", User().DeviceId());
    PutPlayerData(request);
    SendBeforeAuthorization(request);
}

void UserServices::CheckDeviceUser() {
    ServerRequest& request = Create(RegisterCheckDeviceUser).Put("device_id", User().DeviceId());
    if (const auto& session = Login().CurrentFacebookSessionData()) {
        request.Put("fb_data", session->ToJson());
    } else if (Login().HasFirebaseSession()) {
        request.Put("fire_data", Login().FirebaseSessionData());
    }
    PutPlayerData(request);
    SendBeforeAuthorization(request.Put("plat", User().PlatformId()));
}

void UserServices::Authorize(const std::string& preAuthKey, int profileId, const std::string& fbUid,
                             const std::string& username, int platform, const std::optional<std::string>& email) {
    if (User().IsWaitingForAuthorizationResponse()) {
        Log::Warning("User is already waiting for authorization");
        return;
    }
    User().LockAuthorization();

    ServerRequest& request = Create(UserAuthorize);
    request.Put("pl_id", profileId).Put("user_id", fbUid).Put("name", username).Put("pre", preAuthKey);
    request.Put("scrt", Signature::Sign(BuildSettings::ApscrtKey(), fbUid, preAuthKey)).Put("plat", platform);
    PutVersion(request);
    const NotificationManager& push = *NotificationManager::Instance();
    request.Put("p_token", push.IsPushCredentialsReady() ? std::optional(push.PushToken()) : std::nullopt);
    request.Put("dev_info", Device::Name() + ":" + Device::Model());
    request.Put("email", email).Put("device_id", User().DeviceId());
    PutSignInMethod(request);
    PutPlayerData(request);
    SendBeforeAuthorization(request.Put("fb_fr", Login().FacebookFriendsJArray()).Put("can_res", true));

    User().UnlockAuthorization(AuthorizationWait);
}

void UserServices::Reconnect(const std::string& preAuthKey, const std::string& fbUid) {
    const NetworkManager& network = *NetworkManager::Instance();
    ServerRequest& request = Create(SysReconnect);
    request.Put("user_id", fbUid).Put("pre", preAuthKey).Put("name", User().Username());
    request.Put("scrt", Signature::Sign(BuildSettings::ApscrtKey(), fbUid, preAuthKey));
    request.Put("ch_id", network.AuthorizedChannelId()).Put("plat", User().PlatformId());
    request.Put("fb_fr", Login().FacebookFriendsJArray());
    if (const auto& user = User().FirebaseUserData()) {
        request.Put("fire_token", Login().FirebaseToken()).Put("fire_uid", user->UserId);
    }
    PutVersion(request);
    ErrorManager::Instance()->Log(fmt::format("Sending reconnect {}", network.ReconnectAttempt()));
    SendBeforeAuthorization(request);
}

void UserServices::ContactUs(const std::string& email, const std::string& message, const std::string& category) {
    ServerRequest& request = Create(UserContactUs).Put("message", message).Put("email", email);
    Send(request.Put("device_id", User().DeviceId()).Put("category", category));
}

void UserServices::LinkFacebookWithGuest(const std::optional<FacebookSessionData>& facebookSessionData) {
    ServerRequest& request = Create(RegisterLinkFacebook);
    if (facebookSessionData) request.Put("fb_data", facebookSessionData->ToJson());
    Send(request);
}

void UserServices::UpdatePushToken(const std::optional<std::string>& pushToken) {
    Send(Create(MobileUpdatePushToken).Put("p_token", pushToken).Put("fb_id", User().FbUid()));
}

void UserServices::UseCoupon(const std::string& code) {
    User().SetLastUsedCouponCode(code);
    Send(Create(CouponClaim).Put("code", code));
}

void RegisterServices::RegisterAsGuest() {
    ServerRequest& request = Create(ServerCommands::RegisterAsGuest).Put("plat", User().PlatformId());
    PutPlayerData(request);
    SendBeforeAuthorization(request.Put("device_id", User().DeviceId()));
}

void RegisterServices::RegisterWithFacebook() {
    if (!Login().SignedInWithFacebook()) return;
    ServerRequest& request = Create(ServerCommands::RegisterWithFacebook);
    request.Put("fb_id", User().FbUid()).Put("name", User().FullName()).Put("email", User().Email());
    request.Put("gender", "").Put("birthday", "").Put("ins_plat", User().PlatformId());
    SendBeforeAuthorization(request.Put("device_id", User().DeviceId()).Put("ref", ""));
}

void RegisterServices::RegisterWithFirebase() {
    if (!Login().HasFirebaseSession() || Login().FirebaseToken()->empty()) return;
    ServerRequest& request = Create(ServerCommands::RegisterWithFirebase);
    request.Put("plat", User().PlatformId()).Put("device_id", User().DeviceId());
    request.Put("fire_uid", Login().FirebaseUserData()->UserId).Put("fire_token", Login().FirebaseToken());
    SendBeforeAuthorization(request);
}

}  // namespace velmora
