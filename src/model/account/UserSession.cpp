// The UserManager's session: preparing an identity, the handshake, linking and logging out.

#include "core/AnalyticsManager.h"
#include "core/NotificationManager.h"
#include "core/StringExtensions.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"

namespace velmora {

// The reset comes first, because the login check may prepare an identity that a later reset would
// wipe.
void UserManager::Init() {
    Reset();
    LoginManager::Instance()->Init();
}

// Goes through the setters, so listeners hear the zeros and screens can clear themselves. The
// authorised flag falls after them, so during those events IsAuthorized() may still be true.
void UserManager::Reset() {
    _fbUid.clear();
    SetChips(0);
    SetGems(0);
    SetRewardTokens(0);
    // Dropping to zero xp is not a rise, so it announces no new level and asks for no rewards,
    // even with the flag still set.
    SetXp(0);
    SetVipPoints(0);
    _userTag.clear();
    _dailyBonusProgress = nullptr;
    SetSettings(0);
    _referralProgress = nullptr;
    _isAuthorized = false;
    SetAuthTypeId(AuthType::None);
    _isWaitingForAuthorizationResponse = false;
    // The next player's taps are not the last one's to keep.
    ProfileReply.Forget();
}

void UserManager::Logout(bool signOutFromSessions) {
    // Must precede Reset, which sets the type to None and would make the report say "None" for
    // everyone.
    AnalyticsManager::Instance()->TrackLogout(AuthTypeString());
    Reset();
    // No authorise reply replaces these, so the next account would inherit them.
    _usernameUpdateCost = 0;
    _isNewlyRegisteredUser = false;
    _signedUpIn = SignUpSource::None;
    // Done last, when the model no longer holds the old session.
    if (signOutFromSessions) LoginManager::Instance()->TryLogout();
}

void UserManager::PrepareGuestLogin() {
    Reset();
    _isGuest = true;
    _email = "";
    // Leftover Firebase data would describe the previous player, so a guest starts without it.
    _firebaseUserData.reset();
    _firebaseUid.clear();
}

void UserManager::PrepareFacebookLogin(const std::optional<FacebookSessionData>& session) {
    Reset();
    // Without a session the model has still been reset, but no new identity is taken on.
    if (!session) return;
    _fbUid = session->Uid;
    // A Facebook registration brings no profile id, and the previous account's must not go out in its place.
    _profileId = 0;
    _fullName = session->Name.value_or("");
    // Derived from the full name, which therefore has to be set first.
    _username = StringExtensions::RemoveSurname(_fullName);
    _email = session->Email;
    _firebaseUserData.reset();
    _firebaseUid.clear();
    _isGuest = false;
}

void UserManager::PrepareFirebaseLogin(const std::optional<FirebaseUser>& user) {
    Reset();
    if (!user) return;
    // No username or profile id is set here. UserExists or RegisteredWithFirebase brings both
    // before the authorise request goes out.
    _fullName = user->DisplayName;
    _email = user->Email;
    _firebaseUid = user->UserId;
    _firebaseUserData = user;
    _isGuest = false;
}

void UserManager::PrepareTestUserFacebookData(int testerId) {
    const auto& identities = Configuration::Current().TestIdentities;
    // Valid ids run from 0 to one below the size: with three identities 0, 1 and 2 pass, while -1
    // and 3 change nothing. std::ssize is signed, so the comparison with an int holds for negative
    // values too.
    if (!IsTester() || testerId < 0 || testerId >= std::ssize(identities)) return;
    const TestIdentity& identity = identities[testerId];
    _fbUid = identity.FbUid;
    _fullName = identity.FullName;
    _email = identity.Email;
}

void UserManager::PreAuthReady(std::string authKey) {
    // Stored before the event, because its listeners may go straight on to steps that need the
    // key.
    _authKey = std::move(authKey);
    OnPreAuthReady.Raise();
}

void UserManager::UserExists(int profileId, std::string fbUid, std::string firebaseUid, std::string username,
                             bool isGuest, int authTypeId) {
    // The identity is stored before the guarded block, where SendAuthorize reads it and listeners
    // of the type event may look at it.
    _fbUid = std::move(fbUid);
    _profileId = profileId;
    _firebaseUid = std::move(firebaseUid);
    _username = std::move(username);
    _isGuest = isGuest;
    Guarded("UserExists", [&] {
        // Holds until the authorise reply, when Authorized sets the type again from the account.
        SetAuthTypeId(authTypeId);
        SendAuthorize();
    });
}

void UserManager::RegisteredAsGuest(int profileId, std::string fbUid, std::string username) {
    // Has to come before Registered, which sends the stored identity at once.
    AdoptNewAccount(profileId, std::move(fbUid), std::move(username));
    Registered(SignUpSource::Guest);
}

void UserManager::RegisteredWithFirebase(int profileId, std::string fbUid, std::string username) {
    AdoptNewAccount(profileId, std::move(fbUid), std::move(username));
    Registered(SignUpSource::Firebase);
}

void UserManager::RegisteredWithFacebook() {
    // The uid and names are those from PrepareFacebookLogin, and the profile id goes out as 0. The
    // real one arrives as PlId in the authorise reply.
    Registered(SignUpSource::Facebook);
}

void UserManager::AdoptNewAccount(int profileId, std::string fbUid, std::string username) {
    _profileId = profileId;
    _fbUid = std::move(fbUid);
    _username = _fullName = std::move(username);
}

void UserManager::Registered(std::string_view source) {
    // Both marks are set before sending, so they are in place when Authorized decides whether to
    // report a sign-up.
    _isNewlyRegisteredUser = true;
    _signedUpIn = source;
    SendAuthorize();
}

void UserManager::SendAuthorize() {
    UserServices::Authorize(_authKey, _profileId, _fbUid, _username, PlatformId(), _email);
}

Task<> UserManager::UnlockAuthorization(Seconds delay) {
    if (delay > 0s) co_await DelayUnscaled(delay);
    _isWaitingForAuthorizationResponse = false;
}

// Listeners of an early event see the later fields at their old values, so the order matters.
void UserManager::Authorized(const AuthorizedAccount& account) {
    SetAuthTypeId(account.AuthTypeId);
    SetChips(account.Chips);
    SetGems(account.Gems);
    SetRewardTokens(account.RewardTokens);
    // Must stay above the line that sets _isAuthorized. After a reset the flag is still false
    // here, so loading a player's xp does not ask for level rewards as a rise during play does.
    SetXp(account.Xp);
    SetVipPoints(account.VipPoints);
    _userTag = account.UserTag;
    NetworkManager::Instance()->SetAuthorizedChannelId(account.AuthorizedChannelId);
    _dailyBonusProgress = account.DailyBonus;
    SetSettings(account.Settings);
    _referralProgress = account.Referral;
    _hasLinkedFirebase = account.HasLinkedFirebase;
    _profileId = account.PlId;
    // Listeners of the setters below already see an authorised session, though the name and city
    // may still be the old ones.
    _isAuthorized = true;
    _firebaseSignInProvider = account.FirebaseSignInProvider;
    SetAvatarId(account.AvatarId);
    _isAdmin = account.IsAdmin;
    // Loads the stored count. PlayedTable would add one and report a finished game.
    SetTablesPlayed(account.TablesPlayed);
    _moneySpent = account.MoneySpent;
    _username = account.Username;
    _canChangeUsername = account.CanChangeUsername;
    _playRewardProgress = account.PlayReward;
    SetStreak(account.Streak);
    SetCityId(account.CityId);
    _canUpdateCity = account.CanUpdateCity;

    // The label for a Firebase account includes the provider, so both the type and the provider
    // must be set by now.
    AnalyticsManager::Instance()->TrackLogin(AuthTypeString());
    // A player who already had an account has no sign-up source and is skipped.
    if (IsSignedUpThisSession()) AnalyticsManager::Instance()->TrackSignup(_signedUpIn);
    // Every authorisation, because the token now belongs to this account.
    if (NotificationManager* push = NotificationManager::Instance(); push->IsPushCredentialsReady()) {
        push->MarkPushTokenSynchronized();
        UserServices::UpdatePushToken(push->PushToken());
    }
    // Comes last, so that listeners find the whole account loaded.
    OnUserAuthorized.Raise();
}

void UserManager::SetAuthTypeId(int authTypeId) {
    _authTypeId = authTypeId;
    OnAuthTypeUpdated.Raise(authTypeId);
}

std::string UserManager::AuthTypeString() const {
    switch (_authTypeId) {
        case AuthType::Guest: return "Guest";
        case AuthType::Facebook: return "Facebook";
        case AuthType::Firebase: return "Firebase - " + _firebaseSignInProvider;
        // Covers AuthType::None and any id without a case of its own.
        default: return "None";
    }
}

bool UserManager::IsAuthorizedWithProvider(std::string_view providerId) const {
    // Needs the user data that PrepareFirebaseLogin stores; without it the answer is false
    // whatever the provider.
    return _isAuthorized && _authTypeId == AuthType::Firebase && _firebaseUserData &&
           _firebaseUserData->ProviderId == providerId;
}

bool UserManager::IsAuthorizedWithFirebase() const {
    return IsAuthorizedWithProvider(FirebaseAuthProviderId::EmailPassword);
}

bool UserManager::IsAuthorizedWithApple() const {
    return IsAuthorizedWithProvider(FirebaseAuthProviderId::Apple);
}

bool UserManager::CanLinkFirebase() const {
    // Only an authorised guest may link. The branches do no more than log the reason, and the
    // return repeats the test.
    if (IsAuthorizedAsGuest()) {
        Log::Info("⚡ AuthType is Guest, can link with firebase");
    } else if (_isAuthorized) {
        Log::Info("⚡ Cannot link with firebase, AuthTypeId = {0}", _authTypeId);
    } else {
        Log::Info("⚡ Cannot link with firebase, IsAuthorized = false");
    }
    return IsAuthorizedAsGuest();
}

void UserManager::LinkedWithFacebook(std::string fbUid, std::int64_t linkReward) {
    // Listeners of the type event still see the old uid. Those who need the new one should wait
    // for OnLinkedWithFacebook.
    SetAuthTypeId(AuthType::Facebook);
    _fbUid = std::move(fbUid);
    // The reward is passed to the listeners; the chip balance is not touched here.
    OnLinkedWithFacebook.Raise(linkReward);
}

void UserManager::LinkedWithFirebase(std::int64_t rewardGiven) {
    SetAuthTypeId(AuthType::Firebase);
    // Set before the link event, so that its listeners no longer find the progress unsaved.
    _hasLinkedFirebase = true;
    OnLinkedWithFirebase.Raise(rewardGiven);
}

}  // namespace velmora
