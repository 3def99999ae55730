#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "model/account/FacebookSessionData.h"
#include "platform/identity/IdentityServices.h"

namespace velmora {

/// The stage of the identity check. It informs; no road decides on it.
enum class LoginState {
    LoggedOut,
    CheckingFacebook,
    GettingFacebookProfile,
    FacebookProfileFetched,
    GettingFacebookFriends,
    FacebookReady,
    CheckingFirebase,
    ObtainingFirebaseToken,
    FirebaseReady
};

std::string_view ToString(LoginState state);

/// Proves who the player is, by one of four roads, and brings up the connection for the handshake.
/// No token that it holds is ever logged or shown.
class LoginManager : public MonoSingleton<LoginManager> {
public:
    static constexpr int MaxConnectionAttempts = 30;
    static constexpr TimeSpan IntervalTryConnect = 10000ms;
    static inline const std::vector<std::string> FbLoginPermissions{"public_profile", "email", "user_friends"};

    static inline Event<> OnLoginStateUpdated;
    static inline Event<> OnFacebookSessionCame;
    static inline Event<> OnFacebookSessionChanged;
    static inline Event<> OnFacebookSessionLost;
    static inline Event<> OnFacebookProfileFetched;
    /// The Facebook check has ended, with or without a session.
    static inline Event<> OnFacebookInfoReady;
    static inline Event<> OnFirebaseAuthTokenRefreshed;
    static inline Event<> OnLoginWithEmailSuccessful;
    static inline Event<> OnSignupWithEmailSuccessful;
    static inline Event<> OnSignInWithAppleSuccessful;
    /// A road has handed over while the socket was already up.
    static inline Event<> OnConnectedBefore;
    // The busy flags raise these on every assignment.
    static inline Event<> OnConnectingToServerUpdated;
    static inline Event<bool> OnLoggingWithFacebookUpdated;
    static inline Event<bool> OnLoggingWithAppleUpdated;
    static inline Event<bool> OnLoggingWithEmailUpdated;
    static inline Event<bool> OnLoggingWithGuestUpdated;
    static inline Event<bool> OnSigningUpWithEmailUpdated;

    /// Looks for the sessions that the device already holds: Firebase first, then Facebook.
    void Init();
    /// Signs out of the providers.
    void TryLogout();
    LoginState CurrentLoginState() const { return _currentLoginState; }
    /// A Facebook login turned out to be another account, and the game is restarting into it.
    bool SwitchedAccount() const { return _switchedAccount; }
    void SetSwitchedAccount(bool switched) { _switchedAccount = switched; }
    /// From a secure source. Throws for a length below 1.
    static std::string GenerateRandomString(int length);

    // Facebook.
    void LoginWithFacebook(bool userAction);
    void TryFacebookAuth();
    /// Signs out, and in again as that one of the configured test identities. Only for testers.
    void SwitchToTestIdentity(int slot);
    const std::optional<FacebookSessionData>& CurrentFacebookSessionData() const { return _currentFacebookSessionData; }
    bool SignedInWithFacebook() const { return _currentFacebookSessionData.has_value(); }
    bool IsLoggingInWithFacebook() const { return _isLoggingInWithFacebook; }
    Json FacebookFriendsJArray() const;
    FacebookService& Facebook() const { return *_services.Facebook; }

    // E-mail and Apple, both through Firebase.
    void LoginWithEmail(std::string email, std::string password);
    void SignUpWithEmail(std::string email, std::string password);
    void SendPasswordResetEmail(std::string email);
    void InitAppleSignIn();
    void QuickAppleLogin();
    void TryFirebaseAuth();
    /// Renews the token after the server refused it; gives up and signs out after a few refusals in a row.
    void ValidateFirebaseToken();
    void TryLinkFirebase();
    void LinkWithFirebaseCompleted() { SetIsLoggingInWithApple(false); }
    const std::optional<FirebaseUser>& FirebaseUserData() const { return _firebaseUserData; }
    const std::optional<std::string>& FirebaseToken() const { return _firebaseToken; }
    bool SignedInWithFirebase() const { return _firebaseUserData.has_value(); }
    bool HasFirebaseSession() const { return _firebaseUserData && _firebaseToken; }
    Json FirebaseSessionData() const;
    bool IsLoggingInWithEmail() const { return _isLoggingInWithEmail; }
    bool IsSigningUpWithEmail() const { return _isSigningUpWithEmail; }
    bool IsLoggingInWithApple() const { return _isLoggingInWithApple; }

    // Guest.
    void TryGuestAuth();
    bool IsLoggingInWithGuest() const { return _isLoggingInWithGuest; }
    bool IsWaitingGameServicesAuthentication() const { return _isWaitingGameServicesAuthentication; }
    std::optional<Json> GameServicesPlayerDataJson() const;

    // Connecting.
    Task<> ProceedConnecting();
    bool IsConnectingToServer() const { return _isConnectingToServer; }
    /// Clearing it also ends a connect loop that is still waiting.
    void SetIsConnectingToServer(bool connecting);
    bool IsConnectingInterrupted() const { return _isConnectingInterrupted; }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    /// Each try holds its place on the 10-s grid: one whose connection the server took and left unanswered used the
    /// turns it waited, and the sequence goes on at the next.
    Task<> KeepConnecting(int run);
    void WhenLoginUnanswered();
    void SetCurrentLoginState(LoginState state);
    void SetIsLoggingInWithFacebook(bool busy);
    void SetIsLoggingInWithApple(bool busy);
    void SetIsLoggingInWithEmail(bool busy);
    void SetIsLoggingInWithGuest(bool busy);
    void SetIsSigningUpWithEmail(bool busy);
    void HandOver();

    void CheckFacebook();
    void WhenFacebookInitialized();
    void WhenFacebookLoginEnded(const IdentityStatus& status);
    void RetrieveFacebookLoginStatus();
    void FetchFacebookProfile(const FacebookAccessToken& token);
    void OnGetFbProfile(const IdentityStatus& status, const std::string& reply);
    void OnGetFbFriends(const IdentityStatus& status, const std::string& reply);
    void SetCurrentFacebookSessionData(std::optional<FacebookSessionData> session);

    void InitFirebase();
    std::optional<FirebaseUser> ValidFirebaseUser() const;
    void CheckFirebaseUserOnStart();
    void OnFirebaseAuthChanged();
    void WhenFirebaseReady();
    /// Stores a fresh token, or none after a failure, and then goes on with `done`.
    void GetFirebaseToken(std::function<void()> done);
    void WhenSignedUp(const FirebaseUser& user);
    void SignInWithApple();
    void PerformFirebaseAppleAuthentication(const std::optional<AppleIdCredential>& credential, std::string rawNonce);

    void TryGameServicesPlayer();
    void OnGameServicesAuthStatusChanged(const IdentityStatus& status);
    Task<> StopWaitingForGameServices();
    void ContinueGuestAuth();

    IdentityServices _services;
    LoginState _currentLoginState = LoginState::LoggedOut;
    bool _switchedAccount = false;

    std::optional<FacebookSessionData> _currentFacebookSessionData;
    FacebookSessionData _tempFacebookSessionData;
    std::vector<FacebookFriendData> _facebookFriendList;

    /// Null until Firebase has been set up.
    FirebaseAuthService* _firebaseAuth = nullptr;
    /// Null until InitAppleSignIn, and where the platform lacks it.
    AppleSignInService* _appleAuthManager = nullptr;
    std::optional<FirebaseUser> _firebaseUserData;
    std::optional<std::string> _firebaseToken;
    int _refusedTokens = 0;
    bool _isFacebookInitialized = false;

    bool _isLoggingInWithFacebook = false;
    bool _isLoggingInWithApple = false;
    bool _isLoggingInWithGuest = false;
    bool _isLoggingInWithEmail = false;
    bool _isSigningUpWithEmail = false;
    bool _isWaitingGameServicesAuthentication = false;
    Task<> _gameServicesTimeout;

    bool _isConnectingToServer = false;
    bool _isConnectingInterrupted = false;
    int _connectionAttempt = 0;
    int _connectRun = 0;
    /// When the sequence's first try went, on the game's clock.
    Seconds _connectStart{};
};

}  // namespace velmora
