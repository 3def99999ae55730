// The LoginManager's roads through Firebase: e-mail and Apple.

#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "platform/identity/Crypto.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr int NonceLength = 32;
constexpr int MaxTokenRefreshes = 3;

/// Logs a request that did not succeed, and answers whether it did.
bool Succeeded(std::string_view request, const IdentityStatus& status) {
    if (status.IsCancelled()) {
        Log::Error("{} was canceled.", request);
    } else if (!status.Ok()) {
        Log::Error("{} encountered an error: {}", request, status.Error);
    }
    return status.Ok();
}

}  // namespace

void LoginManager::InitFirebase() {
    // The pointer doubles as the mark that Firebase is set up; the e-mail and Apple methods test
    // it too. The service itself stays owned by `_services`.
    if (_firebaseAuth) return;
    SetCurrentLoginState(LoginState::CheckingFirebase);
    _firebaseAuth = _services.Firebase.get();
    ListenUntilDestroyed(_firebaseAuth->OnStateChanged, &LoginManager::OnFirebaseAuthChanged);
    CheckFirebaseUserOnStart();
}

// Empty in three cases: Firebase is not set up, nobody is signed in, or the user is not valid.
std::optional<FirebaseUser> LoginManager::ValidFirebaseUser() const {
    const auto user = _firebaseAuth ? _firebaseAuth->CurrentUser() : std::nullopt;
    return user && user->IsValid() ? user : std::nullopt;
}

void LoginManager::CheckFirebaseUserOnStart() {
    _firebaseUserData = ValidFirebaseUser();
    // Facebook waits for the token's answer, whether it is good or bad, because GetFirebaseToken
    // calls back after a failed fetch as well.
    if (_firebaseUserData) return GetFirebaseToken([this] { CheckFacebook(); });
    _firebaseToken.reset();
    CheckFacebook();
}

void LoginManager::OnFirebaseAuthChanged() {
    const auto user = ValidFirebaseUser();
    // A missing user is compared as a default one, so going from nobody to nobody counts as no
    // change. A sign-in whose callback has already stored the user also stops here and does not
    // fetch its token twice.
    if (user.value_or(FirebaseUser{}).UserId == _firebaseUserData.value_or(FirebaseUser{}).UserId) {
        return Log::Info("⚡ Same user came on OnFirebaseAuthChanged");
    }
    // The ids differ and there is no new user, so an old one must be stored and the dereference
    // holds.
    if (!user) Log::Info("⚡ Signed out from firebase {}", _firebaseUserData->UserId);
    _firebaseUserData = user;
    // The token belonged to the previous user and must not be paired with the new one while the
    // next is being fetched.
    _firebaseToken.reset();
    if (user) {
        Log::Info("⚡ Signed in with firebase {}, provider = {}", user->UserId, user->ProviderId);
        SetCurrentLoginState(LoginState::ObtainingFirebaseToken);
        GetFirebaseToken([this] { WhenFirebaseReady(); });
    } else {
        SetCurrentLoginState(LoginState::LoggedOut);
        WhenFirebaseReady();
    }
}

void LoginManager::WhenFirebaseReady() {
    Log::Info("⚡ Firebase provider = {}", _firebaseUserData ? _firebaseUserData->ProviderId : "none");
    SetCurrentLoginState(LoginState::FirebaseReady);
    // Goes on only the first time; on later changes of user CheckFacebook returns at once.
    CheckFacebook();
}

// Calls `done` after a good and a failed answer alike, so a caller that needs the token must check
// `_firebaseToken` itself. A failure clears the token and the e-mail flag; the Apple flag is left
// to its own caller.
void LoginManager::GetFirebaseToken(std::function<void()> done) {
    Guarded("GetFirebaseToken", [&] {
        // `done` is copied because the answer may come after this method has returned; the outer
        // block can take references since it runs at once.
        _firebaseAuth->FetchToken([this, done](const IdentityStatus& status, const std::string& token) {
            if (status.Ok()) {
                _firebaseToken = token;
            } else {
                Log::Write(LogLevel::Error,
                           status.IsCancelled() ? "TokenAsync was canceled." : "TokenAsync was faulted.");
                _firebaseToken.reset();
                SetIsLoggingInWithEmail(false);
            }
            done();
        });
    });
}

void LoginManager::ValidateFirebaseToken() {
    const auto user = ValidFirebaseUser();
    if (!user) return;
    // Counted before the comparison: with a limit of 3, the first three refusals each fetch a new
    // token and the fourth logs the player out. Calls without a valid user are not counted.
    if (++_refusedTokens > MaxTokenRefreshes) {
        TryLogout();
        SetIsConnectingToServer(false);
        ViewManager::Instance()->ToastError(Localised("Login.SessionRefused"));
        return;
    }
    _firebaseUserData = user;
    GetFirebaseToken([] { OnFirebaseAuthTokenRefreshed.Raise(); });
}

void LoginManager::TryFirebaseAuth() {
    Log::Info("⚡ TryFirebaseAuth");
    UserManager::Instance()->PrepareFirebaseLogin(_firebaseUserData);
    HandOver();
}

Json LoginManager::FirebaseSessionData() const {
    Json session = Json::object();
    Guarded("Error at forming firebase session data", [&] {
        // The right side is evaluated first, so without a user value() throws before the key
        // exists and the caller gets an empty object. A missing token, by contrast, is sent as
        // null beside the uid.
        session["fire_uid"] = _firebaseUserData.value().UserId;
        session["fire_token"] = _firebaseToken ? Json(*_firebaseToken) : Json();
    });
    return session;
}

void LoginManager::LoginWithEmail(std::string email, std::string password) {
    // Without Firebase there is no answer to wait for, so the flag is put to false instead of
    // being raised and left standing.
    SetIsLoggingInWithEmail(_firebaseAuth != nullptr);
    if (!_firebaseAuth) return;
    _firebaseAuth->SignIn(email, password, [this](const IdentityStatus& status, const FirebaseUser& user) {
        if (!Succeeded("SignInWithEmailAndPasswordAsync", status)) {
            // Only a wrong password is explained to the player here; other failures just reach the
            // log.
            if (status.Code == FirebaseAuthService::WrongPassword) {
                ViewManager::Instance()->Alert(Localised("Hatalı Bilgi"),
                                               Localised("Şifre veya e-posta adresi hatalı."));
            }
            _firebaseToken.reset();
            SetIsLoggingInWithEmail(false);
            return;
        }
        Log::Info("User signed in successfully: {0} ({1})", user.DisplayName, user.UserId);
        // Stored right away, so that the token fetched next has its user beside it without waiting
        // for the state event.
        _firebaseUserData = user;
        GetFirebaseToken([this] {
            SetIsLoggingInWithEmail(false);
            OnLoginWithEmailSuccessful.Raise();
        });
    });
}

void LoginManager::SignUpWithEmail(std::string email, std::string password) {
    SetIsSigningUpWithEmail(_firebaseAuth != nullptr);
    if (!_firebaseAuth) return;
    _firebaseAuth->CreateUser(email, password, [this](const IdentityStatus& status, const FirebaseUser& user) {
        if (Succeeded("CreateUserWithEmailAndPasswordAsync", status)) return WhenSignedUp(user);
        ViewManager* views = ViewManager::Instance();
        if (status.Code == FirebaseAuthService::EmailAlreadyInUse) {
            views->Alert(Localised("Hatalı Bilgi"), Localised("Bu e-posta adresi ile bir hesap daha önce açılmış."));
        }
        _firebaseToken.reset();
        SetIsSigningUpWithEmail(false);
        // A sign-up that was cancelled ends without a message.
        if (!status.IsCancelled()) views->ToastError(Localised("Lütfen bilgilerinizi kontrol edin."));
    });
}

void LoginManager::WhenSignedUp(const FirebaseUser& user) {
    Log::Info("User created successfully: {0} ({1})", user.DisplayName, user.UserId);
    _firebaseUserData = user;
    // Not waited for: the outcome is only logged, and the sign-up counts as done even if the mail
    // could not be sent. No token is fetched either, as the player is asked to confirm the address
    // before logging in.
    _firebaseAuth->SendEmailVerification(
        [](const IdentityStatus& status) { Succeeded("SendEmailVerificationAsync", status); });
    SetIsSigningUpWithEmail(false);
    ViewManager::Instance()->Alert(Localised("Yeni Hesap"),
                                   Localised("Hesabın başarılı bir şekilde oluşturuldu. E-posta adresini doğruladıktan "
                                             "sonra oyuna giriş yapabilirsin."));
    OnSignupWithEmailSuccessful.Raise();
}

void LoginManager::SendPasswordResetEmail(std::string email) {
    if (!_firebaseAuth) return;
    _firebaseAuth->SendPasswordResetEmail(std::move(email), [](const IdentityStatus& status) {
        if (status.IsCancelled()) return Log::Error("SendPasswordResetEmailAsync was cancelled.");
        if (!status.Ok()) return Log::Error("SendPasswordResetEmailAsync was encountered an error: {}", status.Error);
        ViewManager::Instance()->Toast(Localised("Lütfen e-posta adresinizi kontrol edin."));
    });
}

void LoginManager::InitAppleSignIn() {
    // On a device without support the pointer stays null, which QuickAppleLogin takes as the end
    // of the attempt.
    if (_services.Apple->IsSupported()) _appleAuthManager = _services.Apple.get();
}

void LoginManager::QuickAppleLogin() {
    SetIsLoggingInWithApple(true);
    if (!_appleAuthManager) {
        Log::Error("AppleAuthManager is null");
        return SetIsLoggingInWithApple(false);
    }
    // Apple gets only the hash, while the raw value is kept for Firebase, which hashes it and
    // compares it with the one inside the identity token. This ties the token to this request. The
    // callback holds its own copy, as it runs after this method ends.
    const std::string rawNonce = GenerateRandomString(NonceLength);
    Log::Info("⚡ AppleQuickLogin");
    _appleAuthManager->QuickLogin(Crypto::Sha256Hex(rawNonce),
                                  [this, rawNonce](const auto& status, const auto& credential) {
                                      if (status.Ok()) return PerformFirebaseAppleAuthentication(credential, rawNonce);
                                      // Cancelling is not logged as an error, but it leads to the
                                      // full sign-in like the other failures. The busy flag stays
                                      // up through that second attempt.
                                      if (status.Code != AppleSignInService::CancelledByUser)
                                          Log::Error("OnAppleQuickLoginFailed code = {0}", status.Code);
                                      SignInWithApple();
                                  });
}

void LoginManager::SignInWithApple() {
    // A new request needs a new nonce; the one from the quick login belongs to the attempt that
    // failed. `_appleAuthManager` must be set by now, which QuickAppleLogin has checked on its way
    // here.
    const std::string rawNonce = GenerateRandomString(NonceLength);
    _appleAuthManager->SignIn(
        Crypto::Sha256Hex(rawNonce), [this, rawNonce](const auto& status, const auto& credential) {
            if (status.Ok()) return PerformFirebaseAppleAuthentication(credential, rawNonce);
            Log::Warning("OnAppleSignInWithAppleFailed code = {0} {1}", status.Code, status.Error);
            SetIsLoggingInWithApple(false);
        });
}

void LoginManager::PerformFirebaseAppleAuthentication(const std::optional<AppleIdCredential>& credential,
                                                      std::string rawNonce) {
    // A good status may still come without a credential, and then there is nothing to hand to
    // Firebase.
    if (!credential) return SetIsLoggingInWithApple(false);
    Log::Info("PerformFirebaseAppleAuthentication");
    const auto whenSignedIn = [this](const IdentityStatus& status, const FirebaseUser& user) {
        if (!Succeeded("SignInAndRetrieveDataWithCredentialAsync", status)) return SetIsLoggingInWithApple(false);
        Log::Info("⚡ User signed in successfully: {0} ({1})", user.DisplayName, user.UserId);
        _firebaseUserData = user;
        GetFirebaseToken([this] {
            SetIsLoggingInWithApple(false);
            // The callback also runs after a failed fetch, so success is announced only when a
            // token is really there.
            if (_firebaseToken) OnSignInWithAppleSuccessful.Raise();
        });
    };
    const bool started = Guarded("Exception at sign in with credential async.", [&] {
        // Thrown to share one way out with a sign-in call that throws: the guard answers false and
        // the flag is cleared below.
        if (!_firebaseAuth) throw std::logic_error("Firebase is not set up");
        _firebaseAuth->SignIn(
            {FirebaseAuthProviderId::Apple, credential->IdentityToken, rawNonce, credential->AuthorizationCode},
            whenSignedIn);
    });
    // Once a request is under way `whenSignedIn` clears the flag; when none was started, nothing
    // else here would.
    if (!started) SetIsLoggingInWithApple(false);
}

void LoginManager::TryLinkFirebase() {
    if (UserManager::Instance()->CanLinkFirebase()) {
        if (_firebaseToken) {
            SetIsLoggingInWithApple(true);
            // Leaves with the flag still raised, since the link request has only been sent. The
            // other two ways, an account that cannot be linked and a missing token, fall through
            // to the end and clear it.
            return UserServices::LinkWithFirebase(*_firebaseToken);
        }
        Log::Error("FirebaseToken is null at TryLinkFirebase");
    }
    SetIsLoggingInWithApple(false);
}

}  // namespace velmora
