/*
 * Takes requests from the transport, runs the handlers that features registered for them and saves
 * the accounts. Poll drives it all: the transport calls Receive, which passes a text straight to
 * Arrive or queues it in _arriving until it is due. Arrive parses the text and offers it to the
 * test controls, and Dispatch then checks access and runs the route. Features add their routes
 * through Handle, and balance changes are pushed after a dispatch and at the end of a poll.
 */
#include "local_server/LocalServer.h"

#include "local_server/Feature.h"

namespace velmora::server {
namespace {

constexpr TimeSpan SaveInterval = 1s;
constexpr int MaxNesting = 32;

/// None for anything but an object with a command code.
std::optional<Json> ParseRequest(std::string_view text) {
    // Returning false from the callback merely discards a value and parsing goes on, so the flag
    // is what remembers that the text went too deep. Depth 32 passes, 33 does not.
    bool isTooDeep = false;
    const auto limitDepth = [&](int depth, Json::parse_event_t, const Json&) {
        isTooDeep |= depth > MaxNesting;
        return !isTooDeep;
    };
    // With exceptions off, bad text gives a discarded value. For that, as for an array or a
    // number, contains answers false, so at is reached only on an object that has the key.
    Json body = Json::parse(text, limitDepth, false);
    if (isTooDeep || !body.contains("_c") || !body.at("_c").is_string()) return std::nullopt;
    return body;
}

bool Allows(Access needed, const Account* player) {
    // No player passes for Anyone alone; an administrator passes for all three levels.
    return needed == Access::Anyone || (player && (needed == Access::Player || player->IsAdmin));
}

}  // namespace

// Members are built in the order the class declares them, whatever the order here. The features
// come after the store, sessions, wallet and routes, which they reach through the server.
LocalServer::LocalServer(ServerOptions options)
    : _options(std::move(options)),
      _dice(_options.Seed),
      _lateness(~_options.Seed),
      _accounts(_options.DataDir.empty() ? std::filesystem::path() : _options.DataDir / "accounts.json"),
      _transport(_options.Port, std::bind_front(&LocalServer::Receive, this),
                 [this](ConnectionId connection) {
                     // What was on its way over a connection that has closed is lost with it.
                     std::erase_if(_arriving,
                                   [=](const Arriving& request) { return request.Connection == connection; });
                     _sessions.ConnectionClosed(connection);
                 }),
      _web(_options.HttpPort),
      _controls(_transport, std::bind_front(&LocalServer::Dispatch, this)),
      _features(Feature::CreateAll(*this)) {
    // Start runs when all features exist, so one may look up another, and before listening begins,
    // so no client comes ahead of the routes.
    for (const auto& feature : _features) feature->Start();
    if (_options.IsListening) _transport.Listen();
}

LocalServer::~LocalServer() {
    // Saving comes last, so that what changes while the sessions end is still written.
    _transport.CloseAll();
    _sessions.EndAll();
    Save();
}

bool LocalServer::Poll() {
    // The results are joined with |= and not with ||, which would skip the later steps once an
    // earlier one had been busy.
    bool wasBusy = _transport.Poll();
    wasBusy |= ArriveDue();
    wasBusy |= _timers.RunDue();
    _wallet.SendPushes();
    _mayHaveChanged |= wasBusy;
    // The flag stays set until a save, so a change made 0.2 s after the last one is written by a
    // later poll, even an idle one. The absolute value covers a clock that is set back: a minute
    // back counts as 60 s and saves at once.
    if (_mayHaveChanged && std::chrono::abs(Clock::UtcNow() - _savedAt) >= SaveInterval) Save();
    return wasBusy;
}

void LocalServer::Save() {
    Guarded("saving the accounts", [this] { _accounts.Save(); });
    _mayHaveChanged = false;
    _savedAt = Clock::UtcNow();
}

void LocalServer::Receive(ConnectionId connection, std::string_view text) {
    // The queue must be empty too: if the latency is set to 0 while requests wait, a new one would
    // overtake them.
    if (_options.Latency <= 0ms && _options.Jitter <= 0ms && _arriving.empty()) return Arrive(connection, text);
    const TimeSpan jitter = std::max(_options.Jitter, 0ms);
    // A latency of 100 ms with a jitter of 30 gives 70 to 130 ms. With 20 and 50 the range would
    // be -30 to 70, and what falls below zero becomes 0.
    const TimeSpan lateness = std::max(_options.Latency + _lateness.Between(-jitter, jitter), 0ms);
    // Never before the one sent earlier: the connection keeps its order.
    const DateTime due = std::max(Clock::UtcNow() + lateness, _arriving.empty() ? DateTime{} : _arriving.back().Due);
    _arriving.push_back({connection, std::string(text), due});
}

bool LocalServer::ArriveDue() {
    bool arrived = false;
    // Looking at the front is enough, because Receive never gives a request an earlier due time
    // than the one before it.
    while (!_arriving.empty() && _arriving.front().Due <= Clock::UtcNow()) {
        // Taken off the queue before it is handled, since a handler may close a connection, and
        // that erases entries from _arriving.
        const Arriving next = std::move(_arriving.front());
        _arriving.pop_front();
        Arrive(next.Connection, next.Text);
        arrived = true;
    }
    return arrived;
}

void LocalServer::Arrive(ConnectionId connection, std::string_view text) {
    std::optional<Json> body = ParseRequest(text);
    if (!body) {
        // The text stays out of the log: it may hold a signature.
        Log::Warning("Local server: dropped {} bytes that are no request", text.size());
        return;
    }
    Request request(_transport, connection, _sessions.PlayerOn(connection), std::move(*body));
    if (!_controls.Intercept(request)) Dispatch(request);
}

void LocalServer::Dispatch(Request& request) {
    const auto route = _routes.find(request.Command());
    if (route == _routes.end()) {
        // An unknown command gets no answer. Its name is the client's own text, so it is logged as
        // a JSON string, with quotes and control characters escaped.
        Log::Warning("Local server: nothing handles {}", Json(request.Command()).dump());
    } else if (!Allows(route->second.Needs, _sessions.PlayerOn(request.Connection()))) {
        Log::Warning("Local server: {} is not allowed on this connection", request.Command());
        request.Fail(GenericFailure);
    } else if (!Guarded("the local server's " + request.Command(), [&] { route->second.Run(request); })) {
        // A handler may fail after it has replied, and a request must not be answered twice.
        if (!request.IsAnswered()) request.Fail(GenericFailure);
    }
    _wallet.SendPushes();
}

void LocalServer::Handle(const std::string& command, Handler handler, Access access) {
    // emplace leaves an existing route alone, so the first handler of a command stays and the
    // later one is dropped.
    if (!_routes.emplace(command, Route{std::move(handler), access}).second) {
        Log::Error("Local server: two features handle {}", command);
    }
}

std::vector<std::string> LocalServer::HandledCommands() const {
    std::vector<std::string> commands;
    for (const auto& [command, route] : _routes) commands.push_back(command);
    return commands;
}

void LocalServer::ForEachFeature(const std::function<void(Feature&)>& visit) const {
    for (const auto& feature : _features) Guarded("a feature of the local server", [&] { visit(*feature); });
}

Account& LocalServer::Player() const {
    if (!_sessions.Latest()) throw std::logic_error("nobody has signed in");
    return *_sessions.Latest();
}

bool LocalServer::IsConnected(const Account& account) const {
    const auto* session = _sessions.Find(account);
    // Connection 0 marks a session that has lost its connection and waits for the player to
    // return.
    return session && session->Connection != 0;
}

void LocalServer::Push(const Account& account, std::string_view command, const Json& body) {
    if (IsConnected(account)) _transport.Send(_sessions.Find(account)->Connection, Frame({{"_c", command}}, body));
}

void LocalServer::PushToAll(std::string_view command, const Json& body) {
    for (const Account* player : _sessions.Connected()) Push(*player, command, body);
}

void LocalServer::Kick(Account& account) {
    if (const auto* session = _sessions.Find(account)) _transport.Close(session->Connection);
    // Closing alone would leave the session waiting for a reconnect.
    _sessions.End(account);
}

}  // namespace velmora::server
