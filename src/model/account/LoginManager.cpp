#include "model/account/LoginManager.h"

#include <array>
#include <cmath>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/ErrorManager.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "platform/identity/Crypto.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds GameServicesPatience = 5s;
constexpr std::string_view RandomAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
constexpr std::size_t RandomBytesPerRound = 16;

}  // namespace

std::string_view ToString(LoginState state) {
    static constexpr std::array Names{"LoggedOut",
                                      "CheckingFacebook",
                                      "GettingFacebookProfile",
                                      "FacebookProfileFetched",
                                      "GettingFacebookFriends",
                                      "FacebookReady",
                                      "CheckingFirebase",
                                      "ObtainingFirebaseToken",
                                      "FirebaseReady"};
    return Names.at(static_cast<std::size_t>(state));
}

void LoginManager::WhenAwake() {
    const Configuration& configuration = Configuration::Current();
    _services = IdentityServices::Create(DeviceServices::DataFolder(), configuration.WebUrl(configuration.GraphUrl));
}

void LoginManager::WhenEnabled() {
    Listen(_services.Games->OnAuthStatusChanged, &LoginManager::OnGameServicesAuthStatusChanged);
    Listen(UserManager::OnUserAuthorized, [this] {
        _refusedTokens = 0;
        _connectionAttempt = 0;
    });
    Listen(NetworkManager::OnLoginUnanswered, &LoginManager::WhenLoginUnanswered);
    Listen(NetworkManager::OnConnectionLost, [this] {
        _isConnectingInterrupted = true;
        SetIsConnectingToServer(false);
    });
}

void LoginManager::Init() {
    _services.Firebase->CheckDependencies([this](const IdentityStatus& status) {
        if (status.Ok()) {
            ErrorManager::Instance()->SetReady();
            Log::Info("InitFirebaseDependencies Crashlytics Ready");
        } else {
            Log::Error("Could not resolve all Firebase dependencies: {0}", status.Error);
        }
        InitAppleSignIn();
        InitFirebase();
    });
}

void LoginManager::TryLogout() {
    if (SignedInWithFacebook()) {
        _services.Facebook->LogOut();
        SetCurrentFacebookSessionData(std::nullopt);
    }
    _facebookFriendList.clear();
    _refusedTokens = 0;
    if (_firebaseUserData) _services.Firebase->SignOut();
    SetCurrentLoginState(LoginState::LoggedOut);
}

std::string LoginManager::GenerateRandomString(int length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    std::string text;
    while (std::ssize(text) < length) {
        for (std::uint8_t byte : Crypto::RandomBytes(RandomBytesPerRound)) {
            if (byte < RandomAlphabet.size() && std::ssize(text) < length) text += RandomAlphabet[byte];
        }
    }
    return text;
}

void LoginManager::SetCurrentLoginState(LoginState state) {
    _currentLoginState = state;
    Log::Info("⚡ _currentLoginState = {}", ToString(state));
    OnLoginStateUpdated.Raise();
}

void LoginManager::SetIsLoggingInWithFacebook(bool busy) {
    _isLoggingInWithFacebook = busy;
    OnLoggingWithFacebookUpdated.Raise(busy);
}

void LoginManager::SetIsLoggingInWithApple(bool busy) {
    _isLoggingInWithApple = busy;
    OnLoggingWithAppleUpdated.Raise(busy);
}

void LoginManager::SetIsLoggingInWithEmail(bool busy) {
    _isLoggingInWithEmail = busy;
    OnLoggingWithEmailUpdated.Raise(busy);
}

void LoginManager::SetIsLoggingInWithGuest(bool busy) {
    _isLoggingInWithGuest = busy;
    OnLoggingWithGuestUpdated.Raise(busy);
}

void LoginManager::SetIsSigningUpWithEmail(bool busy) {
    _isSigningUpWithEmail = busy;
    OnSigningUpWithEmailUpdated.Raise(busy);
}

void LoginManager::SetIsConnectingToServer(bool connecting) {
    _isConnectingToServer = connecting;
    OnConnectingToServerUpdated.Raise();
}

void LoginManager::TryGuestAuth() {
    Log::Info("⚡ TryGuestAuth  ");
    // A session left over from a sign-up or a refused login would make "us_2" speak for two accounts at once.
    if (SignedInWithFacebook() || SignedInWithFirebase()) TryLogout();
    SetIsLoggingInWithGuest(true);
    _gameServicesTimeout.Cancel();
    _gameServicesTimeout = StopWaitingForGameServices();
    TryGameServicesPlayer();
}

Task<> LoginManager::StopWaitingForGameServices() {
    co_await Delay(GameServicesPatience);
    // A road that has already gone on is left alone: a second start would restart its handshake, or undo a log-out.
    if (_isLoggingInWithGuest && !UserManager::Instance()->IsAuthorized()) ContinueGuestAuth();
}

void LoginManager::TryGameServicesPlayer() {
    Log::Info("⚡ TryGameServicesPlayer");
    if (!_services.Games->IsAvailable()) {
        Log::Info("GameServices not available");
        ContinueGuestAuth();
    } else if (const auto player = _services.Games->LocalPlayer()) {
        Log::Info("GameServices already has player");
        ViewManager::Instance()->TestToast("Guest auth with; " + player->DisplayName);
        ContinueGuestAuth();
    } else {
        ViewManager::Instance()->TestToast("Authenticating with GameServices");
        _isWaitingGameServicesAuthentication = true;
        _services.Games->Authenticate();
    }
}

void LoginManager::OnGameServicesAuthStatusChanged(const IdentityStatus& status) {
    ViewManager* views = ViewManager::Instance();
    const bool failed = status.Outcome == IdentityOutcome::Failed;
    if (failed) {
        views->TestAlert(fmt::format("GameServicesError, code: {0}", status.Code), status.Error);
        Log::Error("Failed login with error : {}", status.Error);
    } else {
        const auto player = _services.Games->LocalPlayer();
        const char* name = player ? "Authenticated" : "NotAvailable";
        Log::Info("Received auth status change event");
        Log::Info("Auth status: {}", name);
        views->TestAlert("GameServices", name);
        if (player) Log::Info("Local player: {}", player->DisplayName);
    }
    if (!_isWaitingGameServicesAuthentication) return Log::Info("IsWaitingGameServicesAuthentication = false");
    if (!failed) views->TestToast("Resuming gameservices auth");
    ContinueGuestAuth();
}

void LoginManager::ContinueGuestAuth() {
    _isWaitingGameServicesAuthentication = false;
    SetIsLoggingInWithGuest(false);
    UserManager::Instance()->PrepareGuestLogin();
    HandOver();
}

std::optional<Json> LoginManager::GameServicesPlayerDataJson() const {
    const auto player = _services.Games->LocalPlayer();
    if (!player || player->Id.empty()) return std::nullopt;
    return Json{{"id", player->Id}, {"alias", player->Alias}, {"display_name", player->DisplayName},
                {"image_url", ""},  {"icon_url", ""},         {"title", ""}};
}

void LoginManager::HandOver() {
    if (NetworkManager::Instance()->IsSocketConnected()) {
        OnConnectedBefore.Raise();
    } else {
        ProceedConnecting();
    }
}

Task<> LoginManager::ProceedConnecting() {
    NetworkManager* network = NetworkManager::Instance();
    _connectionAttempt = 0;
    _connectStart = Clock::Time();
    if (network->IsSocketConnected()) Log::Warning("Socket already connected in ProceedConnecting.");
    if (network->IsConnected()) Log::Warning("Already connected in ProceedConnecting.");
    return KeepConnecting(++_connectRun);
}

Task<> LoginManager::KeepConnecting(int run) {
    NetworkManager* network = NetworkManager::Instance();
    _isConnectingInterrupted = false;
    SetIsConnectingToServer(true);

    // Each attempt keeps its place in the rhythm, however late the frame that ran the one before.
    const auto next = [this] { return _connectStart + _connectionAttempt * IntervalTryConnect; };
    if (next() > Clock::Time()) co_await Delay(next() - Clock::Time());
    if (run != _connectRun || !_isConnectingToServer) co_return;
    while (!network->IsSocketConnected() && ++_connectionAttempt <= MaxConnectionAttempts) {
        Log::Info("Connection attempt #{0}", _connectionAttempt);
        network->Connect();
        co_await Delay(next() - Clock::Time());
        // Replaced, interrupted, or the login screen has gone: connecting again now would undo a log-out.
        if (run != _connectRun || !_isConnectingToServer) co_return;
    }

    SetIsConnectingToServer(false);
    if (network->IsConnected() || network->IsSocketConnected()) co_return;
    Log::Warning("Connection failed after #{0} attempts, interrupted = {1}", _connectionAttempt,
                 _isConnectingInterrupted);
    ViewManager::Instance()->Show(ViewKey::Disconnected);
}

void LoginManager::WhenLoginUnanswered() {
    // The turns that the unanswered try waited through are spent.
    const double spent = std::ceil((Clock::Time() - _connectStart) / Seconds(IntervalTryConnect));
    _connectionAttempt = std::max(_connectionAttempt, static_cast<int>(std::min<double>(spent, MaxConnectionAttempts)));
    KeepConnecting(++_connectRun);
}

}  // namespace velmora
