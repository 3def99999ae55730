/*
 * Keeps the signed-in player's balances, progress, profile, identity and session flags in one
 * object. Other code reads it through getters and follows it through static events, which can be
 * listened to before the manager exists. A session starts with a reset and a prepared identity,
 * and PreAuthReady stores the key. UserExists or one of the Registered methods then sends the
 * authorise request, and Authorized loads the account. Reset and Logout lead back to the start.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/BuildSettings.h"
#include "core/Singleton.h"
#include "engine/base/Clock.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "model/account/AccountConstants.h"
#include "model/account/CityData.h"
#include "model/app/AwaitedReply.h"
#include "platform/identity/FirebaseUser.h"

namespace velmora {

// Declarations are enough here because these types are held by pointer or passed by reference.
// Code that looks inside them must include their own headers.
struct DailyBonusProgress;
struct FacebookSessionData;
struct Level;
struct PlayRewardProgress;
struct ReferralProgressData;
struct VipLevelData;

/// What a successful authorise reply says about the account.
struct AuthorizedAccount {
    // Authorized takes over the fields as they stand, defaults included, so one left unset
    // overwrites what the model held.
    int AuthTypeId = AuthType::None;
    std::int64_t Chips = 0;
    int Gems = 0;
    int RewardTokens = 0;
    int Xp = 0;
    int VipPoints = 0;
    std::string UserTag;
    // Handed on to the NetworkManager; the UserManager keeps no copy.
    std::string AuthorizedChannelId;
    // The model shares this object, and DailyBonusClaimed later changes it in place.
    std::shared_ptr<DailyBonusProgress> DailyBonus;
    int Settings = 0;
    std::shared_ptr<const ReferralProgressData> Referral;
    // Becomes the model's profile id, replacing the one used during the handshake.
    int PlId = 0;
    bool HasLinkedFirebase = false;
    std::string FirebaseSignInProvider;
    int AvatarId = -1;
    bool IsAdmin = false;
    int TablesPlayed = 0;
    bool CanChangeUsername = false;
    int MoneySpent = 0;
    std::string Username;
    std::shared_ptr<PlayRewardProgress> PlayReward;
    int Streak = 0;
    // The same value that ResetCity sends to clear the city.
    int CityId = -1;
    bool CanUpdateCity = false;
};

/// The one model of the signed-in player. A setter raises its event on every assignment, changed or not.
class UserManager : public MonoSingleton<UserManager> {
public:
    // Raised at the end of Authorized, when the whole account is loaded. It is a different event
    // from UserActionEvents::WhenUserAuthorized.
    static inline Event<> OnUserAuthorized;
    // Raised once AuthKey() returns the new key, so a listener can carry on with the handshake.
    static inline Event<> OnPreAuthReady;
    // Also raised by Reset, with AuthType::None, and by Authorized before the session counts as
    // authorised.
    static inline Event<int> OnAuthTypeUpdated;
    /// The new balance, then the old one.
    static inline Event<std::int64_t, std::int64_t> OnChipsUpdated;
    static inline Event<int> OnGemsUpdated;
    // Carries no value; listeners read RewardTokens().
    static inline Event<> OnRewardTokensUpdated;
    // Raised before the level is derived, so a listener that reads CurrentLevel() here still gets
    // the old one.
    static inline Event<> OnXpUpdated;
    /// Only for a rise; carries the level left behind.
    static inline Event<std::shared_ptr<const Level>> OnLevelUpdated;
    // Follows a change of VIP points even when the level itself stays the same.
    static inline Event<> OnVipLevelUpdated;
    static inline Event<> OnSettingsUpdated;
    static inline Event<> OnAvatarUpdated;
    // Raised for a rename but not by Authorized. Code that shows the name after a login needs
    // OnUserAuthorized as well.
    static inline Event<> OnUsernameUpdated;
    // Raised by CityUpdated; a bare SetCityId is silent.
    static inline Event<> OnCityUpdated;
    static inline Event<int> OnTablesPlayedUpdated;
    /// The old streak, then the new one.
    static inline Event<int, int> OnStreakUpdated;
    // Raised when the bonus is claimed. Authorized and Reset swap the progress without it.
    static inline Event<> OnDailyBonusProgressUpdated;
    // Follows both a full sync and a change of the seconds left.
    static inline Event<> OnPlayNowProgressUpdated;
    static inline Event<std::int64_t> OnPlayNowProgressRewarded;
    /// Both carry the chips given for the link.
    static inline Event<std::int64_t> OnLinkedWithFacebook;
    static inline Event<std::int64_t> OnLinkedWithFirebase;

    /// The owners of the level and VIP tables answer these; without a table there is no level.
    static inline std::function<std::shared_ptr<const Level>(int xp)> LevelByXp;
    // Like the level lookup, it is asked at the moment the points are set. It must be installed
    // before that, because installing it later does not work out the level again.
    static inline std::function<std::shared_ptr<const VipLevelData>(int points)> VipLevelByPoints;

    // Balances and progress.
    std::int64_t Chips() const { return _chips; }
    void SetChips(std::int64_t chips);
    void ReduceChips(std::int64_t amount);
    int Gems() const { return _gems; }
    void SetGems(int gems);
    int RewardTokens() const { return _rewardTokens; }
    // Takes the new total, not a difference.
    void SetRewardTokens(int tokens);
    int Xp() const { return _xp; }
    // Takes the total xp and derives the level from it, which may raise OnLevelUpdated and ask for
    // level rewards.
    void SetXp(int xp);
    // Returns a reference to the member, which changes with the next SetXp. Copy the pointer to
    // hold on to a level.
    const std::shared_ptr<const Level>& CurrentLevel() const { return _currentLevel; }
    // Null while there is no current level.
    std::shared_ptr<const Level> NextLevel() const;
    int VipPoints() const { return _vipPoints; }
    void SetVipPoints(int points);
    const std::shared_ptr<const VipLevelData>& CurrentVipLevelData() const { return _currentVipLevelData; }
    int Streak() const { return _streak; }
    void SetStreak(int streak);
    int TablesPlayed() const { return _tablesPlayed; }
    void PlayedTable();
    // Comes from the authorise reply alone, so a purchase made during the session does not move
    // it.
    int MoneySpent() const { return _moneySpent; }
    bool DidPurchaseSomething() const { return _moneySpent > 0; }

    // The method hides the type of the same name inside the class, hence the velmora:: in front of
    // the type. Null until an authorise reply brings a bonus.
    const std::shared_ptr<velmora::DailyBonusProgress>& DailyBonusProgress() const { return _dailyBonusProgress; }
    void DailyBonusClaimed();
    const std::shared_ptr<const ReferralProgressData>& ReferralProgress() const { return _referralProgress; }
    // SyncPlayRewardProgress puts a new object here, while UpdatePlayRewardProgressSecondsLeft
    // changes the present one. A copied pointer therefore follows the countdown but goes stale
    // after a sync.
    const std::shared_ptr<PlayRewardProgress>& PlayRewardProgressData() const { return _playRewardProgress; }
    void SyncPlayRewardProgress(const Json& json);
    void UpdatePlayRewardProgressSecondsLeft(int secondsLeft);
    // The JSON is the progress that follows the claimed reward.
    void ClaimPlayRewardProgress(std::int64_t rewardChips, const Json& json);

    // Profile.
    /// A player's profile asked for ("us_4"), whose popup opens once it is answered.
    ReplyWait ProfileReply{ReplyWait::Brings::Popup};
    const std::string& Username() const { return _username; }
    // A Facebook login keeps the whole name here and a version without the surname as the
    // username. A rename or a newly adopted account makes the two equal.
    const std::string& FullName() const { return _fullName; }
    /// The username, with "M-" in front for a guest whose name is all digits.
    std::string DisplayName() const;
    bool CanChangeUsername() const { return _canChangeUsername; }
    // Zero until a rename brings the price.
    int UsernameUpdateCost() const { return _usernameUpdateCost; }
    void UsernameUpdated(std::string username, int usernameUpdateCost);
    const std::string& UserTag() const { return _userTag; }
    int AvatarId() const { return _avatarId; }
    void SetAvatarId(int avatarId);
    int CityId() const { return _cityId; }
    // Also looks up the city record, so the id and CurrentCity() stay in step.
    void SetCityId(int cityId);
    // Empty when the lookup has no city for the id.
    const std::optional<CityData>& CurrentCity() const { return _currentCity; }
    bool CanUpdateCity() const { return _canUpdateCity; }
    void CityUpdated(const Json& reply);
    /// A set of AppSettings bits.
    int Settings() const { return _settings; }
    void SetSettings(int settings);

    // Identity.
    int ProfileId() const { return _profileId; }
    /// The key by which tables and lists know the player; empty when the session has none.
    const std::string& FbUid() const { return _fbUid; }
    const std::string& FirebaseUid() const { return _firebaseUid; }
    const std::optional<FirebaseUser>& FirebaseUserData() const { return _firebaseUserData; }
    const std::string& FirebaseSignInProvider() const { return _firebaseSignInProvider; }
    // A guest gets an empty string, not an absent value. Whichever is held goes into the authorise
    // request unchanged.
    const std::optional<std::string>& Email() const { return _email; }
    const std::string& DeviceId() const { return _deviceId; }
    // Fixed for this build, and sent with the authorise request.
    int PlatformId() const { return Platform::Android; }
    bool IsGuest() const { return _isGuest; }
    bool IsAdmin() const { return _isAdmin; }
    // True for an admin account, and for a listed test device even before anyone signs in.
    bool IsTester() const;
    bool HasLinkedFacebook() const { return !_fbUid.empty(); }
    bool HasLinkedFirebase() const { return _hasLinkedFirebase; }
    /// The account lives on this device only.
    bool ProgressUnsaved() const { return !_hasLinkedFirebase && _fbUid.empty(); }
    bool CanLinkFirebase() const;
    void LinkedWithFacebook(std::string fbUid, std::int64_t linkReward);
    void LinkedWithFirebase(std::int64_t rewardGiven);

    // Session.
    int AuthTypeId() const { return _authTypeId; }
    std::string AuthTypeString() const;
    const std::string& AuthKey() const { return _authKey; }
    bool IsAuthorized() const { return _isAuthorized; }
    // The type alone proves nothing, because UserExists sets it while the authorise request is
    // still to be sent. The flag has to be checked with it.
    bool IsAuthorizedAsGuest() const { return _isAuthorized && _authTypeId == AuthType::Guest; }
    bool IsAuthorizedWithFacebook() const { return _isAuthorized && _authTypeId == AuthType::Facebook; }
    bool IsAuthorizedWithFirebase() const;
    bool IsAuthorizedWithApple() const;
    // Set by LockAuthorization, cleared by UnlockAuthorization or Reset.
    bool IsWaitingForAuthorizationResponse() const { return _isWaitingForAuthorizationResponse; }
    // Outlives the authorisation and a plain Reset; Logout clears it together with the sign-up
    // source.
    bool IsNewlyRegisteredUser() const { return _isNewlyRegisteredUser; }
    std::string_view SignedUpIn() const { return _signedUpIn; }
    bool IsSignedUpThisSession() const { return _signedUpIn != SignUpSource::None; }

    /// Clears the session and starts the identity check.
    void Init();
    /// Clears the session. Names, ids, avatar and city stay until the next authorisation replaces them.
    void Reset();
    // Also the listener for NetworkManager::OnLogoutRequired, so its parameters must fit that
    // event. With false, the LoginManager is not asked to log out.
    void Logout(bool signOutFromSessions);
    void PrepareGuestLogin();
    void PrepareFacebookLogin(const std::optional<FacebookSessionData>& session);
    void PrepareFirebaseLogin(const std::optional<FirebaseUser>& user);
    /// Takes on one of the configured test identities; only for testers.
    void PrepareTestUserFacebookData(int testerId);

    // Must come before UserExists and the Registered methods, which send this key.
    void PreAuthReady(std::string authKey);
    void UserExists(int profileId, std::string fbUid, std::string firebaseUid, std::string username, bool isGuest,
                    int authTypeId);
    void RegisteredAsGuest(int profileId, std::string fbUid, std::string username);
    void RegisteredWithFirebase(int profileId, std::string fbUid, std::string username);
    // Takes no identity because PrepareFacebookLogin has already stored it, so that call must come
    // first.
    void RegisteredWithFacebook();
    void LockAuthorization() { _isWaitingForAuthorizationResponse = true; }
    /// Counts real time; a delay of zero or less unlocks at once.
    Task<> UnlockAuthorization(Seconds delay);
    // Replaces the account's data and then raises OnUserAuthorized. It may be called again for a
    // later authorisation.
    void Authorized(const AuthorizedAccount& account);
    // Lowers the flag and nothing else: the identity, the balances and the waiting lock stay as
    // they are.
    void AuthorizationFailed() { _isAuthorized = false; }

    // What other screens keep here.
    const std::string& LastUsedCouponCode() const { return _lastUsedCouponCode; }
    void SetLastUsedCouponCode(std::string code) { _lastUsedCouponCode = std::move(code); }
    const std::optional<DateTime>& LastFeedbackSentAt() const { return _lastFeedbackSentAt; }
    // Starts the wait that CanSendFeedback measures.
    void SetLastFeedbackSentAt(DateTime moment) { _lastFeedbackSentAt = moment; }
    bool CanSendFeedback() const;
    bool InDevelopmentMode() const { return _inDevelopmentMode; }
    void SetInDevelopmentMode(bool on) { _inDevelopmentMode = on; }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    void SetAuthTypeId(int authTypeId);
    // Reached through SetXp, so the level and the xp cannot drift apart.
    void SetCurrentLevel(std::shared_ptr<const Level> level);
    // Private because a finished table is counted through PlayedTable, which also reports it to
    // analytics.
    void SetTablesPlayed(int count);
    bool IsAuthorizedWithProvider(std::string_view providerId) const;
    // Stores the identity without sending anything; Registered does the sending.
    void AdoptNewAccount(int profileId, std::string fbUid, std::string username);
    void Registered(std::string_view source);
    void SendAuthorize();

    std::int64_t _chips = 0;
    int _gems = 0;
    int _rewardTokens = 0;
    int _xp = 0;
    int _vipPoints = 0;
    int _streak = 0;
    int _tablesPlayed = 0;
    int _moneySpent = 0;
    std::shared_ptr<const Level> _currentLevel;
    std::shared_ptr<const VipLevelData> _currentVipLevelData;
    std::shared_ptr<velmora::DailyBonusProgress> _dailyBonusProgress;
    std::shared_ptr<const ReferralProgressData> _referralProgress;
    std::shared_ptr<PlayRewardProgress> _playRewardProgress;

    std::string _username;
    std::string _fullName;
    std::string _userTag;
    bool _canChangeUsername = false;
    int _usernameUpdateCost = 0;
    int _avatarId = -1;
    int _cityId = 0;
    std::optional<CityData> _currentCity;
    bool _canUpdateCity = false;
    int _settings = AppSettings::All;

    int _profileId = 0;
    std::string _fbUid;
    std::string _firebaseUid;
    std::optional<FirebaseUser> _firebaseUserData;
    std::string _firebaseSignInProvider;
    std::optional<std::string> _email = "";
    std::string _deviceId;
    bool _isGuest = false;
    bool _isAdmin = false;
    bool _hasLinkedFirebase = false;

    int _authTypeId = AuthType::None;
    // Reset leaves the key alone, so preparing an identity after PreAuthReady does not lose what
    // SendAuthorize needs.
    std::string _authKey;
    bool _isAuthorized = false;
    bool _isWaitingForAuthorizationResponse = false;
    bool _isNewlyRegisteredUser = false;
    // A view owns no text, so what is assigned must outlive the manager, as string constants do.
    std::string_view _signedUpIn = SignUpSource::None;

    std::string _lastUsedCouponCode;
    // Not touched by Reset or Logout, so the wait between two messages carries over to the next
    // account.
    std::optional<DateTime> _lastFeedbackSentAt;
    bool _inDevelopmentMode = false;
};

}  // namespace velmora
