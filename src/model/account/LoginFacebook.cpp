// The LoginManager's Facebook road.

#include "core/Configuration.h"
#include "core/JsonExtensions.h"
#include "core/StorageManager.h"
#include "engine/base/MainThreadQueue.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "ui/ViewManager.h"

namespace velmora {

// The flag is set before the SDK has answered, so repeated calls do nothing. WhenFirebaseReady
// relies on that, as it comes here after each change of the Firebase user.
void LoginManager::CheckFacebook() {
    if (std::exchange(_isFacebookInitialized, true)) return;
    Log::Warning("Initializing facebook SDK");
    SetCurrentLoginState(LoginState::CheckingFacebook);
    if (Facebook().IsInitialized()) return WhenFacebookInitialized();
    // The second callback stops the game's clock while the SDK reports the game as hidden, and
    // starts it again afterwards.
    Facebook().Initialize([this] { WhenFacebookInitialized(); },
                          [](bool isGameShown) { Clock::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void LoginManager::WhenFacebookInitialized() {
    if (!Facebook().IsInitialized()) return Log::Error("Failed to Initialize the Facebook SDK");
    Facebook().ActivateApp();
    // The empty status carries no error: a token kept from an earlier run leads straight to the
    // profile, and without one the player ends up logged out with no alert.
    WhenFacebookLoginEnded({});
}

void LoginManager::LoginWithFacebook(bool /*userAction*/) {
    SetIsLoggingInWithFacebook(true);
    Facebook().LogIn(FbLoginPermissions, [this](const IdentityStatus& status) { WhenFacebookLoginEnded(status); });
}

void LoginManager::WhenFacebookLoginEnded(const IdentityStatus& status) {
    // The token is looked at before the error, so a token that is present wins even when this
    // attempt failed.
    if (const auto token = Facebook().CurrentAccessToken()) return FetchFacebookProfile(*token);
    if (!status.Error.empty()) {
        Log::Error("Facebook login error {}", status.Error);
        ViewManager::Instance()->TestAlert("Facebook login error", status.Error);
    }
    SetCurrentLoginState(LoginState::LoggedOut);
    SetCurrentFacebookSessionData(std::nullopt);
    OnFacebookInfoReady.Raise();
    SetIsLoggingInWithFacebook(false);
    // Runs later from the main thread's queue, when the manager may be gone; it is therefore
    // looked up again instead of capturing `this`.
    MainThreadQueue::Post([] {
        if (LoginManager* login = Instance()) login->RetrieveFacebookLoginStatus();
    });
}

void LoginManager::RetrieveFacebookLoginStatus() {
    Facebook().RetrieveLoginStatus([this](const IdentityStatus& status) {
        // Failures are only logged. Going back through WhenFacebookLoginEnded would post this same
        // request again, without end.
        if (!status.Error.empty()) return Log::Error("Error: {}", status.Error);
        const auto token = Facebook().CurrentAccessToken();
        if (!status.Ok() || !token) return Log::Info("Failure: Access Token could not be retrieved");
        FetchFacebookProfile(*token);
    });
}

void LoginManager::FetchFacebookProfile(const FacebookAccessToken& token) {
    // Collected apart from the current session, which is replaced only once the friends have been
    // answered, so listeners don't see a half-filled one.
    _tempFacebookSessionData = {.Uid = token.UserId, .AccessTokenString = token.TokenString};
    SetIsLoggingInWithFacebook(true);
    SetCurrentLoginState(LoginState::GettingFacebookProfile);
    Facebook().Query("/me?fields=name,email", std::bind_front(&LoginManager::OnGetFbProfile, this));
}

void LoginManager::OnGetFbProfile(const IdentityStatus& status, const std::string& reply) {
    SetCurrentLoginState(LoginState::FacebookProfileFetched);
    if (!status.Ok()) Log::Error("Error at OnGetFbProfile {}", status.Error);
    // The reply is parsed only for a good status; a failed request or unreadable text leaves
    // `wasRead` false.
    const bool wasRead = status.Ok() && Guarded("Error at OnGetFbProfile", [&] {
                             const Json profile = Json::parse(reply);
                             _tempFacebookSessionData.Name = TryGetString(profile, "name");
                             _tempFacebookSessionData.Email = TryGetString(profile, "email");
                         });
    if (!wasRead) {
        SetCurrentLoginState(LoginState::LoggedOut);
        OnFacebookInfoReady.Raise();
        SetIsLoggingInWithFacebook(false);
        return;
    }

    // Guarded on its own, so that a failure to store the session does not stop the login.
    Guarded("Error at SyncFacebookSessionData",
            [this] { StorageManager::Instance()->SyncFacebookSessionData(_tempFacebookSessionData.ToCachedString()); });
    OnFacebookProfileFetched.Raise();
    SetCurrentLoginState(LoginState::GettingFacebookFriends);
    Facebook().Query("/me/friends?fields=id,name", std::bind_front(&LoginManager::OnGetFbFriends, this));
}

void LoginManager::OnGetFbFriends(const IdentityStatus& status, const std::string& reply) {
    _facebookFriendList.clear();
    Guarded("Reading the Facebook friends", [&] {
        // A failed request is read as an empty object, which has no "data". The list then stays
        // empty and the login still completes, since friends are not required for it.
        const Json friends = status.Ok() ? Json::parse(reply) : Json::object();
        const Json* entries = TryGetJArray(friends, "data");
        if (!entries) return;
        for (const Json& entry : *entries) {
            // An entry that lacks a key ends the loop; the friends before it are kept.
            _facebookFriendList.push_back({GetString(entry, "name"), GetString(entry, "id")});
        }
    });
    SetCurrentFacebookSessionData(_tempFacebookSessionData);
    SetCurrentLoginState(LoginState::FacebookReady);
    OnFacebookInfoReady.Raise();
    SetIsLoggingInWithFacebook(false);
}

void LoginManager::SetCurrentFacebookSessionData(std::optional<FacebookSessionData> session) {
    // Swapped before any event is raised, so listeners already find the new session. Only presence
    // and uid are compared: the same uid with a fresh token or another name raises nothing.
    const auto old = std::exchange(_currentFacebookSessionData, session);
    if (old && !session) {
        OnFacebookSessionLost.Raise();
    } else if (!old && session) {
        OnFacebookSessionCame.Raise();
    } else if (old && old->Uid != session->Uid) {
        OnFacebookSessionChanged.Raise();
    }
}

void LoginManager::TryFacebookAuth() {
    Log::Info("⚡ TryFacebookAuth");
    UserManager::Instance()->PrepareFacebookLogin(_currentFacebookSessionData);
    HandOver();
}

void LoginManager::SwitchToTestIdentity(int slot) {
    UserManager* user = UserManager::Instance();
    const auto& identities = Configuration::Current().TestIdentities;
    if (!user->IsTester() || slot < 0 || slot >= std::ssize(identities)) return;
    const TestIdentity& identity = identities[slot];
    user->Logout(true);
    NetworkManager::Instance()->LoggedOut();
    NetworkManager::Instance()->PlayerAskedToConnect();
    user->PrepareTestUserFacebookData(slot);
    // As a session, so that the credential goes out with the sign-in like anyone else's.
    _currentFacebookSessionData = {identity.FbUid, identity.FullName, identity.Email, identity.AccessToken};
    TryFacebookAuth();
}

Json LoginManager::FacebookFriendsJArray() const {
    // Starts as an array, so that having no friends gives [] and not null.
    Json ids = Json::array();
    for (const FacebookFriendData& person : _facebookFriendList) ids.push_back(person.FbId);
    return ids;
}

}  // namespace velmora
