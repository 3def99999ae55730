// The NetworkManager's view of the session: reachability, reconnection, shutdown and restart.
#include "net/NetworkManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using enum NetworkReachability;

// Unscaled seconds between two checks of the socket in CheckSocketConnection; a change found in
// SetConnected by another caller is handled without waiting for it.
constexpr Seconds CheckSocketConnectionInterval = 1s;

}  // namespace

// The names stand in the order of the enumerators, so ReconnectFailed, the sixth, reads index 5. A
// new reason needs its name at the same position; a value past the end makes at() throw
// std::out_of_range.
std::string_view ToString(ShutdownReason reason) {
    constexpr std::array Names{"GENERIC_AUTH_PROBLEM", "UserBanned",      "UserNotFound", "TimedOut",
                               "DuplicateSession",     "ReconnectFailed", "Test",         "Idle"};
    return Names.at(static_cast<std::size_t>(reason));
}

void NetworkManager::WhenStarted() {
    CheckSocketConnection();
}

Task<> NetworkManager::CheckSocketConnection() {
    while (true) {
        co_await DelayUnscaled(CheckSocketConnectionInterval);
        SetConnected(IsSocketConnected());
    }
}

// ChooseHost is asked anew each frame, so reachability follows a change of host environment
// without a reconnection.
void NetworkManager::Update() {
    SetInternetReachability(Reachability::Towards(ChooseHost().Host));
    CheckAnswered();
}

// Fails an attempt whose connection is up but silent. With _unansweredSince at 100 s, nothing
// happens at 114 s and the attempt ends at 115 s, since only a shorter wait returns early.
void NetworkManager::CheckAnswered() {
    if (!_unansweredSince || _hasSessionOnConnection || !IsSocketConnected()) return;
    if (Clock::UnscaledTime() - *_unansweredSince < UnansweredAfter) return;
    Log::Warning("The server has answered nothing for {} s: this attempt has failed", UnansweredAfter.count());
    // Cleared first, so that the next frame does not fail the same attempt again.
    _unansweredSince.reset();
    // No loss that holds the next connection back: the screen that asked for this one keeps its own pace.
    _hasConnectionComeUp = false;
    Disconnect(true);
    // Set directly instead of through SetConnected, which would raise OnConnectionDown and choose
    // a screen of its own.
    _isConnected = false;
    if (!CanResumeSession()) return OnLoginUnanswered.Raise();
    // The connection came up, but the attempt that made it did not resume the session: it counts.
    _reconnectAttempt = _attemptsBeforeConnection;
    ShowReconnect("an unanswered resumption");
}

void NetworkManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) SetConnected(IsSocketConnected());
}

// Turns the polled socket state into events, once per change. The new value is stored before any
// event goes out, so a listener that comes back in with the same state stops at the first line.
void NetworkManager::SetConnected(bool isConnected) {
    if (_isConnected == isConnected) return;
    _isConnected = isConnected;

    if (isConnected) {
        if (_isAuthorizedOnce) {
            ViewManager::Instance()->TestToast("Connection Restored");
            OnConnectionRestored.Raise();
        } else {
            // Ends the silence that ForgetSession began: from here on a lost connection shows the
            // disconnected screen again.
            _isClosedDueLogout = false;
            OnConnected.Raise();
        }
        // Keeps the count for CheckAnswered. If attempt 3 brings the connection up, 3 is saved and
        // the count is 0; an unanswered resumption puts 3 back, and the next Reconnect is attempt
        // 4. Without this, a server that accepts connections but never answers would restart the
        // count each time, and MaxReconnectAttempts would never be reached.
        _attemptsBeforeConnection = std::exchange(_reconnectAttempt, 0);
        return;
    }
    OnConnectionDown.Raise();
    // Three outcomes: without a resumable session the loss is only reported, with one but no open
    // table the session ends, and at an open table the reconnect screen takes over.
    if (!CanResumeSession()) {
        ConnectionLost();
    } else if (!ViewManager::Instance()->IsOpen(ViewKey::Table)) {
        ForceShutdown();
    } else {
        ShowReconnect("IsConnected 1");
    }
}

// The event goes out even after a logout; only the screen is held back, because the player already
// knows that session is over.
void NetworkManager::ConnectionLost() {
    OnConnectionLost.Raise();
    if (!_isClosedDueLogout) ViewManager::Instance()->Show(ViewKey::Disconnected);
}

void NetworkManager::ShowReconnect(std::string_view origin) {
    Log::Warning("Reconnecting from {}", origin);
    ViewManager::Instance()->Show(ViewKey::Reconnect);
}

// Availability starts as false, so the first reachable network after launch also raises
// OnNetworkRestored. Without a session to resume, nothing follows that event.
void NetworkManager::SetNetworkAvailable(bool isAvailable) {
    if (_isNetworkAvailable == isAvailable) return;
    _isNetworkAvailable = isAvailable;

    if (!isAvailable) {
        OnNetworkLost.Raise();
        return;
    }
    OnNetworkRestored.Raise();
    if (!CanResumeSession()) return;
    if (IsSocketConnected()) {
        OnConnectionRestored.Raise();
    } else {
        ShowReconnect("IsNetworkAvailable 1");
    }
}

void NetworkManager::SetInternetReachability(NetworkReachability reachability) {
    if (_internetReachability == reachability) return;
    // Stored before the calls below, so LogStatus already prints the new reachability while
    // availability is still the old one.
    const NetworkReachability old = std::exchange(_internetReachability, reachability);
    if (IsTester()) Log::Warning("N E T W O R K   changed from {} to {}", ToString(old), ToString(reachability));
    LogStatus();

    SetNetworkAvailable(reachability != NotReachable);
    SetConnected(IsSocketConnected());

    // From one network to the other the device's address changes, whatever the socket still believes.
    if (old != NotReachable && reachability != NotReachable) {
        const bool toCarrier = reachability == ReachableViaCarrierDataNetwork;
        if (IsTester()) Log::Warning("{}", toCarrier ? "WiFi to Carrier" : "Carrier to WiFi");
        ShowReconnect(toCarrier ? "InternetReachability 2" : "InternetReachability 1");
    }
    OnInternetReachabilityChanged.Raise(old, reachability);
}

void NetworkManager::Reconnect() {
    if (_isShutdown) Log::Warning("I think it should return from reconnect");
    if (IsSocketConnected()) Log::Warning("Why is this reconnect coming?");

    // Counted before the test, so attempts 1 to 20 connect and the 21st call shuts the session
    // down instead.
    if (++_reconnectAttempt > MaxReconnectAttempts) {
        Log::Info("Max reconnect attempts reached.");
        Shutdown(ShutdownReason::ReconnectFailed);
        return;
    }
    _isReconnecting = true;
    Log::Info("Reconnect attempt {}", _reconnectAttempt);
    Disconnect(true);
    // Without events: this close is no loss, but the next connection must count as new.
    _isConnected = false;
    Connect();
}

// Marks the session as resumable from now on, and stops CheckAnswered from timing this connection.
void NetworkManager::Authorized() {
    _isAuthorizedOnce = true;
    _hasSessionOnConnection = true;
    _backoff.Reset();
}

void NetworkManager::Reconnected() {
    _hasSessionOnConnection = true;
    _backoff.Reset();
    // Raised while _isReconnecting is still true, so listeners can still see that a reconnection
    // was under way.
    OnReconnectSuccessful.Raise();
    _isReconnecting = false;
    _reconnectAttempt = _attemptsBeforeConnection = 0;
    // Reconnect had set the flag to false. If no check has noticed the new socket yet, this raises
    // OnConnectionRestored now; otherwise it does nothing.
    SetConnected(true);
}

void NetworkManager::Shutdown(ShutdownReason reason) {
    _isShutdown = true;
    _lastShutdownReason = reason;
    // _isShutdown must already be set here: it makes CanResumeSession false, so the loss goes to
    // ConnectionLost and not to the reconnect screen. After a failed Reconnect the flag may
    // already be false, and then ForceShutdown alone shows the outcome.
    SetConnected(false);
    _reconnectAttempt = _attemptsBeforeConnection = 0;
    ForceShutdown();
}

void NetworkManager::ForceShutdown() {
    Disconnect(true);
    ForgetSession();
    // There is no session left for the reconnect screen to resume.
    auto* views = ViewManager::Instance();
    if (views->IsOpen(ViewKey::Reconnect)) views->Hide(ViewKey::Reconnect);
    views->Show(ViewKey::Disconnected);
}

void NetworkManager::ForgetSession() {
    ResetAuthorizedChannelId();
    _isAuthorizedOnce = false;
    _isReconnecting = false;
    // Keeps ConnectionLost from showing its screen for the close that follows, until SetConnected
    // sees a new connection come up.
    _isClosedDueLogout = true;
}

void NetworkManager::LoggedOut() {
    // Forgetting comes before closing: the loss that Disconnect(false) leads to then finds no
    // session to resume and shows no screen.
    ForgetSession();
    Disconnect(false);
}

// The order matters to listeners: the models reset and log out before LoggedOut clears the channel
// id and closes the connection, and the views restart only after OnAppRestarted.
void NetworkManager::RestartApp(bool clearSessions) {
    _isShutdown = false;
    OnAppRestarting.Raise();
    OnLogoutRequired.Raise(clearSessions);
    LoggedOut();
    OnAppRestarted.Raise();
    ViewManager::Instance()->Restart();
}

void NetworkManager::RestartAppWithNewSession() {
    OnLogoutRequired.Raise(false);
    LoggedOut();
}

void NetworkManager::LogStatus() const {
    if (!IsTester()) return;
    Log::Info("--");
    Log::Info("NetworkManager.IsSocketConnected = {}", IsSocketConnected());
    Log::Info("NetworkManager.IsNetworkAvailable = {}", _isNetworkAvailable);
    Log::Info("NetworkManager.IsConnected = {}", _isConnected);
    Log::Info("NetworkManager.InternetReachability = {}", ToString(_internetReachability));
    Log::Info("--");
}

}  // namespace velmora
