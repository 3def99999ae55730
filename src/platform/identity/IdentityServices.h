#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "platform/Http.h"
#include "platform/identity/FirebaseUser.h"

// The services that say who a player is. Every callback runs on the main thread, never before its call has returned.

namespace velmora {

enum class IdentityOutcome { Success, Cancelled, Failed };

/// How a request to an identity service ended.
struct IdentityStatus {
    IdentityOutcome Outcome = IdentityOutcome::Success;
    /// The service's own error code, when it gave one.
    int Code = 0;
    std::string Error;

    bool Ok() const { return Outcome == IdentityOutcome::Success; }
    bool IsCancelled() const { return Outcome == IdentityOutcome::Cancelled; }
};

using IdentityCallback = std::function<void(const IdentityStatus&)>;
/// The value means something only on success.
template <class Value>
using IdentityValueCallback = std::function<void(const IdentityStatus&, const Value&)>;

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

class FacebookService {
public:
    virtual ~FacebookService() = default;

    virtual bool IsInitialized() const = 0;
    /// `whenGameShown` hears false while the service's dialog covers the game, and true afterwards.
    virtual void Initialize(std::function<void()> done, std::function<void(bool)> whenGameShown) = 0;
    virtual void ActivateApp() = 0;
    /// None while nobody is logged in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions, IdentityCallback done) = 0;
    /// Picks up a login that the device already holds; cancelled when there is none.
    virtual void RetrieveLoginStatus(IdentityCallback done) = 0;
    virtual void LogOut() = 0;
    /// A Graph query, answered with JSON text.
    virtual void Query(std::string path, IdentityValueCallback<std::string> done) = 0;
    /// A Graph picture, decoded and scaled down to `largestSide` at most. Dropping the request abandons it; one not
    /// `shown` waits until it is.
    virtual HttpRequest GetPicture(const std::string& path, int largestSide, Http::Callback done, bool shown) = 0;
};

struct OAuthCredential {
    std::string ProviderId;
    std::string IdentityToken;
    std::string RawNonce;
    std::string AuthorizationCode;
};

class FirebaseAuthService {
public:
    static constexpr int EmailAlreadyInUse = 8;
    static constexpr int WrongPassword = 12;
    static constexpr int UserNotFound = 14;

    virtual ~FirebaseAuthService() = default;

    /// Somebody signed in or out.
    Event<> OnStateChanged;

    virtual void CheckDependencies(IdentityCallback done) = 0;
    virtual std::optional<FirebaseUser> CurrentUser() const = 0;
    /// A fresh identity token of the current user. Throws when there is none.
    virtual void FetchToken(IdentityValueCallback<std::string> done) = 0;
    virtual void SignIn(std::string email, std::string password, IdentityValueCallback<FirebaseUser> done) = 0;
    virtual void SignIn(OAuthCredential credential, IdentityValueCallback<FirebaseUser> done) = 0;
    /// Also signs the new user in.
    virtual void CreateUser(std::string email, std::string password, IdentityValueCallback<FirebaseUser> done) = 0;
    virtual void SendEmailVerification(IdentityCallback done) = 0;
    virtual void SendPasswordResetEmail(std::string email, IdentityCallback done) = 0;
    virtual void SignOut() = 0;
};

struct AppleIdCredential {
    std::string IdentityToken;
    std::string AuthorizationCode;
};

class AppleSignInService {
public:
    static constexpr int CancelledByUser = 1001;
    /// The value is none for a credential of another kind, such as a saved password.
    using Callback = IdentityValueCallback<std::optional<AppleIdCredential>>;

    virtual ~AppleSignInService() = default;

    virtual bool IsSupported() const = 0;
    /// With the credential that the device already holds.
    virtual void QuickLogin(std::string hashedNonce, Callback done) = 0;
    /// Asks the player, and for the e-mail address and the full name.
    virtual void SignIn(std::string hashedNonce, Callback done) = 0;
};

struct GameServicesPlayer {
    std::string Id;
    std::string Alias;
    std::string DisplayName;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    Event<IdentityStatus> OnAuthStatusChanged;

    virtual bool IsAvailable() const = 0;
    /// None until a player is authenticated.
    virtual std::optional<GameServicesPlayer> LocalPlayer() const = 0;
    virtual void Authenticate() = 0;
};

/// The device's identity services.
struct IdentityServices {
    std::shared_ptr<FacebookService> Facebook;
    std::shared_ptr<FirebaseAuthService> Firebase;
    std::shared_ptr<AppleSignInService> Apple;
    std::shared_ptr<GameServices> Games;

    /// This platform's services. They keep what they remember in `dataFolder` and fetch pictures from `graphUrl`.
    static IdentityServices Create(const std::filesystem::path& dataFolder, std::string graphUrl);
};

}  // namespace velmora
