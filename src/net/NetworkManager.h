#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Configuration.h"
#include "core/Singleton.h"
#include "engine/base/Clock.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/base/Task.h"
#include "net/Backoff.h"
#include "net/ServerRequest.h"
#include "platform/Reachability.h"

namespace velmora {

class Connection;

enum class HostEnvironment { Localhost, Staging, Production };

enum class ShutdownReason {
    GENERIC_AUTH_PROBLEM,
    UserBanned,
    UserNotFound,
    TimedOut,
    DuplicateSession,
    ReconnectFailed,
    Test,
    Idle
};

std::string_view ToString(HostEnvironment environment);
std::string_view ToString(ShutdownReason reason);

/// Owns the one connection to the game server, and decides what the player sees when it comes and goes.
/// Everything here runs on the main thread.
class NetworkManager : public MonoSingleton<NetworkManager> {
public:
    static constexpr int MaxReconnectAttempts = 20;
    /// A server that takes the connection and leaves the login or the resumption unanswered this long has failed
    /// that attempt, whose connection is closed; the screen that made it goes on at its own pace.
    static constexpr Seconds UnansweredAfter = 15s;

    /// Every parsed server message. A listener that throws keeps it from the listeners after it.
    static inline Event<Json> OnReadMessage;
    /// A connection came up before the session was authorised.
    static inline Event<> OnConnected;
    static inline Event<> OnConnectionRefused;
    /// The connection was lost before authorisation or after a shutdown.
    static inline Event<> OnConnectionLost;
    /// Every loss of the connection, before whatever follows it is shown: nothing asked over it will be answered.
    static inline Event<> OnConnectionDown;
    /// Before any session: a connection came up, and what was sent on it went unanswered (see UnansweredAfter).
    static inline Event<> OnLoginUnanswered;
    /// A connection came up again after authorisation, or the network came back while the socket was up.
    static inline Event<> OnConnectionRestored;
    static inline Event<> OnReconnectSuccessful;
    static inline Event<> OnNetworkLost;
    static inline Event<> OnNetworkRestored;
    static inline Event<> OnNetworkSlow;
    /// The old state, then the new one.
    static inline Event<NetworkReachability, NetworkReachability> OnInternetReachabilityChanged;
    static inline Event<> OnAppRestarted;
    /// The text of each request that was written to the socket. It may hold credentials.
    static inline Event<std::string> OnMessageSent;

    // Where the models plug in.
    /// The first step of a restart: the table model resets itself.
    static inline Event<> OnAppRestarting;
    /// The account logs out; with true, out of the identity providers too.
    static inline Event<bool> OnLogoutRequired;
    static inline std::function<bool()> IsUserAuthorized = [] { return false; };
    static inline std::function<bool()> IsTester = [] { return false; };

    NetworkManager();
    ~NetworkManager() override;

    // The socket.
    /// Returns at once; the outcome arrives as an event. The connection goes at once, unless connections that came up
    /// were lost since the last login or resumption (see Backoff).
    void Connect();
    /// How long the next connection would wait; the reconnect screen counts no attempt before it is due.
    Seconds ConnectionWait() const;
    /// The player tapped to sign in or to restart: the next connection goes at once, however earlier ones ended, and
    /// closing the current one is no loss.
    void PlayerAskedToConnect();
    /// Unless silent, IsConnected turns false in the next frame.
    void Disconnect(bool isSilent);
    void ClientDisconnected() { Disconnect(false); }
    bool IsSocketConnected() const;
    const Connection* CurrentConnection() const { return _connection.get(); }
    velmora::HostEnvironment HostEnvironment() const { return _hostEnvironment; }
    /// Takes effect at the next connection.
    void SetHostEnvironment(velmora::HostEnvironment environment) { _hostEnvironment = environment; }
    /// Replaces the configured hosts and port.
    void SetIpAddresses(std::string production, std::string staging, std::uint16_t port);

    // Sending.
    /// The one shared request, emptied and given this command. Fill it and send it at once.
    static ServerRequest& CreateRequest(std::string_view command);
    /// A request that may not or cannot go out is dropped, and the caller is not told.
    void SendRequest(ServerRequest& request, bool onlyAuthorized = true, bool verbose = true);
    void SendToServer(const std::string& message, bool verbose);
    /// The server expects no keep-alive, so these three have nothing to do.
    void StartPinging() {}
    void StopPinging() {}
    void IdleKill() {}

    // The session.
    bool IsConnected() const { return _isConnected; }
    bool IsNetworkAvailable() const { return _isNetworkAvailable; }
    NetworkReachability InternetReachability() const { return _internetReachability; }
    bool IsReconnecting() const { return _isReconnecting; }
    int ReconnectAttempt() const { return _reconnectAttempt; }
    bool IsShutdown() const { return _isShutdown; }
    ShutdownReason LastShutdownReason() const { return _lastShutdownReason; }
    const std::string& AuthorizedChannelId() const { return _authorizedChannelId; }
    void SetAuthorizedChannelId(std::string channelId) { _authorizedChannelId = std::move(channelId); }
    void ResetAuthorizedChannelId() { _authorizedChannelId.clear(); }
    void Authorized();

    /// One attempt. Too many in a row without a connection shut the session down.
    void Reconnect();
    void RestartReconnecting() { _reconnectAttempt = _attemptsBeforeConnection = 0; }
    void Reconnected();
    void Shutdown(ShutdownReason reason);
    /// Ends the session and shows the disconnected screen.
    void ForceShutdown();
    /// Tears the session down and returns to the login screen.
    void RestartApp(bool clearSessions);
    void RestartAppWithNewSession();
    void LoggedOut();
    void LogStatus() const;

protected:
    void WhenAwake() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override { Disconnect(true); }

private:
    const ServerAddress& ChooseHost() const;
    void OpenConnection();
    Task<> ConnectLater(Seconds wait);
    void WhenSocketEnded(std::error_code error);
    /// The current connection closes, by either side.
    void ConnectionEnding();
    void DispatchServerMessage(const std::string& text);
    void TimeReply(int requestId);
    bool LogEnabledForMessage(std::string_view text) const;

    Task<> CheckSocketConnection();
    void CheckAnswered();
    void SetConnected(bool isConnected);
    void SetNetworkAvailable(bool isAvailable);
    void SetInternetReachability(NetworkReachability reachability);
    void ConnectionLost();
    bool CanResumeSession() const { return _isAuthorizedOnce && !_isShutdown; }
    void ShowReconnect(std::string_view origin);
    void ForgetSession();

    velmora::HostEnvironment _hostEnvironment = HostEnvironment::Staging;
    /// Empty while the configured ones hold.
    std::optional<ServerAddress> _productionIpAddress;
    std::optional<ServerAddress> _stagingIpAddress;
    std::unique_ptr<Connection> _connection;
    Backoff _backoff;
    Task<> _pendingConnect;
    /// Tells the current connection's reports from those of one it replaced.
    int _connectionSerial = 0;
    bool _hasConnectionComeUp = false;
    /// A login or a resumption succeeded on the current connection.
    bool _hasSessionOnConnection = false;
    /// Since when something sent on the current connection, before a session began on it, has had no answer.
    std::optional<Seconds> _unansweredSince;

    int _reqId = 7220;
    std::map<int, DateTime> _requestSentTimes;

    bool _isConnected = false;
    bool _isAuthorizedOnce = false;
    bool _isClosedDueLogout = false;
    bool _isNetworkAvailable = false;
    NetworkReachability _internetReachability = NetworkReachability::NotReachable;
    int _reconnectAttempt = 0;
    /// The count that the last connection to come up set back to 0; an unanswered resumption on it restores it.
    int _attemptsBeforeConnection = 0;
    bool _isReconnecting = false;
    bool _isShutdown = false;
    ShutdownReason _lastShutdownReason = ShutdownReason::GENERIC_AUTH_PROBLEM;
    std::string _authorizedChannelId;
};

}  // namespace velmora
