// The socket and the messages that cross it. What a lost connection means for the session is in NetworkSession.cpp.
#include "net/NetworkManager.h"

#include "core/JsonExtensions.h"
#include "engine/base/MainThreadQueue.h"
#include "net/Connection.h"
#include "net/MessageText.h"
#include "net/RequestDebouncer.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr TimeSpan SlowConnectionThreshold = 1000ms;
/// Many requests are answered by a broadcast that names none, and their times would otherwise be kept for good.
constexpr TimeSpan UnansweredRequestLifetime = 60s;
constexpr float RefusedToastSeconds = 3;

void LogRejected(std::string_view text, std::string_view reason) {
    constexpr std::size_t LongestExcerpt = 4096;
    // The cut comes before the masking, which bounds the work. A secret value cut in half is still
    // hidden, since SkipString stops at the end of the text.
    Log::Info("{}", MessageText::MaskSecrets(text.substr(0, LongestExcerpt)));
    Log::CurrentException(reason);
}

}  // namespace

std::string_view ToString(HostEnvironment environment) {
    // The names must stand in the order of the enumerators; a value past the last one throws
    // std::out_of_range.
    constexpr std::array Names{"Localhost", "Staging", "Production"};
    return Names.at(static_cast<std::size_t>(environment));
}

NetworkManager::NetworkManager() = default;
// Defined here, where Connection is a complete type, as deleting _connection requires.
NetworkManager::~NetworkManager() = default;

void NetworkManager::WhenAwake() {
    _hostEnvironment = HostEnvironment::Production;
}

void NetworkManager::WhenDestroyed() {
    Disconnect(true);
}

void NetworkManager::SetIpAddresses(std::string production, std::string staging, std::uint16_t port) {
    _productionIpAddress = ServerAddress{std::move(production), port};
    _stagingIpAddress = ServerAddress{std::move(staging), port};
}

// Addresses given to SetIpAddresses win over the configured ones; Localhost comes from the
// configuration alone.
const ServerAddress& NetworkManager::ChooseHost() const {
    const Configuration& configured = Configuration::Current();
    if (_hostEnvironment == HostEnvironment::Localhost) return configured.Localhost;
    if (_hostEnvironment == HostEnvironment::Staging)
        return _stagingIpAddress ? *_stagingIpAddress : configured.Staging;
    return _productionIpAddress ? *_productionIpAddress : configured.Production;
}

bool NetworkManager::IsSocketConnected() const {
    return _connection && _connection->IsOpen();
}

void NetworkManager::Connect() {
    const Seconds wait = ConnectionWait();
    if (wait <= 0s) {
        // An attempt may still be waiting when the backoff has been reset meanwhile. Left alone,
        // it would run OpenConnection a second time.
        _pendingConnect.Cancel();
        return OpenConnection();
    }
    // Repeated calls leave the waiting attempt as it is, so they neither postpone it nor add
    // another.
    if (_pendingConnect.IsRunning()) return;
    Log::Info("Connecting again in {:.1f} s", wait.count());
    _pendingConnect = ConnectLater(wait);
}

Seconds NetworkManager::ConnectionWait() const {
    // After a loss at 100 s with a wait of 0.9 s, a call at 100.5 s gets 0.4 s. Once the moment
    // has passed the difference is negative and becomes 0.
    return std::max(Seconds{}, _backoff.NextAttempt() - Clock::UnscaledTime());
}

void NetworkManager::PlayerAskedToConnect() {
    // The connection the player leaves now, by a restart, is closed at their word: no loss to hold the next one back.
    _hasConnectionComeUp = false;
    _backoff.Reset();
}

Task<> NetworkManager::ConnectLater(Seconds wait) {
    co_await DelayUnscaled(wait);
    // Not through Connect, which could cancel _pendingConnect, the very task that is running here.
    OpenConnection();
}

void NetworkManager::OpenConnection() {
    const ServerAddress& address = ChooseHost();
    Log::Info("⚡ Connecting to {}", address.Host);
    if (IsSocketConnected()) {
        Log::Info("Already connected.");
        // An open connection is kept unless a reconnect is under way; then it is torn down and
        // replaced below.
        if (!_isReconnecting) return;
        Log::Info("Now reconnecting.");
    }
    // Must come before the two flags are cleared, because they still describe the old connection
    // and decide whether it counts as a loss.
    if (_connection) ConnectionEnding();
    _connection.reset();
    // The listener captures this number. Closures of a replaced connection may still be queued,
    // and the comparison keeps them from touching the newer one's flags or counting a loss against
    // it.
    const int serial = ++_connectionSerial;
    _hasConnectionComeUp = false;
    _hasSessionOnConnection = false;

    // What the thread has posted may outlive this manager, and the connection it came from.
    const Weak<NetworkManager> self = this;
    Connection::Listener listener;
    listener.Connected = [self, serial] {
        Log::Info("Connected...");
        if (!self) return;
        if (serial == self->_connectionSerial) self->_hasConnectionComeUp = true;
        self->SetConnected(true);
    };
    listener.Message = [self](const std::string& text) {
        if (self) self->DispatchServerMessage(text);
    };
    listener.Ended = [self, serial](std::error_code error) {
        if (!self) return;
        if (serial == self->_connectionSerial) self->ConnectionEnding();
        self->WhenSocketEnded(error);
    };
    // Starting a thread can throw std::system_error. _connection then stays empty, and
    // SendToServer treats that like a lost connection.
    try {
        Log::Info("Starting thread...");
        _connection = std::make_unique<Connection>(address.Host, address.Port, std::move(listener));
    } catch (const std::exception& failure) {
        Log::Info("On client connect exception {}", failure.what());
    }
}

void NetworkManager::Disconnect(bool isSilent) {
    // A connection that waits for its turn would undo a log-out.
    _pendingConnect.Cancel();
    if (!_connection) return;
    if (!_connection->IsOpen()) Log::Info("Socket connection is not connected yet!");
    ConnectionEnding();
    _connection.reset();
    Log::Info("socketConnection closed");
    if (isSilent) {
        Log::Info("Disconnected silently.");
        return;
    }
    // A connection closed from this side posts no Ended, so this stands in for it. Being posted,
    // it comes after the events that the connection had already queued.
    MainThreadQueue::Post([self = Weak<NetworkManager>(this)] {
        if (self) self->SetConnected(false);
    });
}

void NetworkManager::ConnectionEnding() {
    // A refusal or a time-out is no loss here: whoever asked for the connection keeps its own pace for those.
    if (_hasConnectionComeUp && !_hasSessionOnConnection) {
        _backoff.Lost(Clock::UnscaledTime());
        Log::Info("Lost a connection before a session began on it; the next one waits {:.1f} s",
                  ConnectionWait().count());
    }
    // Clearing the flag makes a second call for the same connection harmless: Ended may call this
    // first and OpenConnection again later, yet one loss is counted.
    _hasConnectionComeUp = false;
    _unansweredSince.reset();
}

void NetworkManager::WhenSocketEnded(std::error_code error) {
    // A newer connection may have taken the place of the one that ended.
    if (_connection && _connection->CurrentStatus().State == Connection::Phase::Closed) _connection.reset();

    if (!error) {
        Log::Info("TCP Client is not connected!");
    } else {
        Log::Warning("Socket exception code = {} ({})", error.value(), error.message());
        if (error == std::errc::connection_refused) {
            ViewManager::Instance()->Toast(Localised("Sunucuya erişim sağlanamadı, denemeye devam ediyoruz."),
                                           RefusedToastSeconds);
            OnConnectionRefused.Raise();
        } else {
            Log::Warning("Connection interrupted.");
        }
    }
    SetConnected(false);
}

bool NetworkManager::LogEnabledForMessage(std::string_view text) const {
    // The level is tested first, so the text is not searched when nothing would be written.
    return Log::Writes(LogLevel::Info) && (IsTester() || !MessageText::IsChatty(text));
}

void NetworkManager::DispatchServerMessage(const std::string& text) {
    if (LogEnabledForMessage(text)) Log::Info(">>>   {}", MessageText::MaskSecrets(text));
    try {
        const Json message = MessageText::Parse(text);
        // Any message that parses counts as a sign of life, whether or not it answers a particular
        // request.
        _unansweredSince.reset();
        if (HasKey(message, "__r")) TimeReply(GetInt(message, "__r"));
        OnReadMessage.RaiseUnguarded(message);
        return;
    } catch (const MessageText::ParseError&) {
        LogRejected(text, "ParseException without split");
    } catch (...) {
        LogRejected(text, "Exception at DispatchServerMessage without split");
    }
    // Only a failed message gets here, as success returns above. Once _isAuthorizedOnce is set,
    // the bad message is merely logged and dropped.
    if (!_isAuthorizedOnce) RestartApp(false);
}

void NetworkManager::TimeReply(int requestId) {
    // Extracting removes the entry, so a request is timed once; a repeated or unknown number finds
    // nothing. A reply after exactly 1000 ms does not yet count as slow.
    const auto sent = _requestSentTimes.extract(requestId);
    if (!sent) return;
    const TimeSpan elapsed = Clock::UtcNow() - sent.mapped();
    if (elapsed <= SlowConnectionThreshold) return;
    Log::Warning("Response time for {} = {} ms", requestId, elapsed.count());
    Log::Warning("🐢 Connection is very slow");
    OnNetworkSlow.Raise();
}

ServerRequest& NetworkManager::CreateRequest(std::string_view command) {
    // One body serves every request. The reference is good until the next call, which clears it,
    // so a request must be filled and sent before another is created.
    static ServerRequest requestBody;
    requestBody.Clear();
    requestBody.SetCommand(command);
    return requestBody;
}

void NetworkManager::SendRequest(ServerRequest& request, bool onlyAuthorized, bool verbose) {
    const std::string command = request.Command();
    if (onlyAuthorized && !IsUserAuthorized()) {
        Log::Info("Sending unauthorized request! {}", command);
        return;
    }
    // Like the refusal above, this returns before _reqId moves on, so an unsent request uses up no
    // number and leaves no time behind.
    if (!RequestDebouncer::Instance()->CanSendRequest(command)) return;

    const DateTime now = Clock::UtcNow();
    // The sweep relies on the first entry being the oldest: numbers rise with each request, so it
    // can stop at the first one young enough.
    while (!_requestSentTimes.empty() && now - _requestSentTimes.begin()->second > UnansweredRequestLifetime) {
        _requestSentTimes.erase(_requestSentTimes.begin());
    }
    _requestSentTimes[_reqId] = now;
    // The number is the one just recorded; TimeReply finds the sending time by the "__r" of the
    // reply.
    request.Put("__r", _reqId++);
    SendToServer(request.ToWireText(), verbose);
}

void NetworkManager::SendToServer(const std::string& message, bool verbose) {
    if (verbose && LogEnabledForMessage(message)) Log::Info(">>    Sending {}", MessageText::DescribeRequest(message));

    if (_connection && _connection->Send(message)) {
        // Keeps the time of the first message still unanswered: after sends at 5 s and 8 s it
        // stays at 5 s. Once a session runs on the connection, no new wait is started.
        if (!_hasSessionOnConnection && !_unansweredSince) _unansweredSince = Clock::UnscaledTime();
        OnMessageSent.Raise(message);
    } else if (CanResumeSession()) {
        ShowReconnect("SendToServer");
    } else {
        ConnectionLost();
    }
}

}  // namespace velmora
