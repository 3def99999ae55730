#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "local_server/base/AccountStore.h"
#include "local_server/base/Request.h"
#include "local_server/base/ServerEvents.h"
#include "local_server/base/Sessions.h"
#include "local_server/base/Support.h"
#include "local_server/base/TestControls.h"
#include "local_server/base/Wallet.h"
#include "local_server/base/WebHost.h"

namespace velmora::server {

class Feature;

struct ServerOptions {
    /// The key that clients sign with.
    std::string BuildKey{};
    /// 0 is any free port.
    int Port = 0;
    int HttpPort = 0;
    /// Where the accounts are kept; empty keeps them in memory alone.
    std::filesystem::path DataDir{};
    std::uint64_t Seed = 1;
    /// False refuses connections until TestControls::AcceptConnections.
    bool IsListening = true;

    // The rest may be changed while the server runs.

    /// Only administrators get in.
    bool IsInMaintenance = false;
    std::string MinVersion = "1.0.0";
    std::string LatestVersion = "1.0.0";
    /// Whoever signs in from one of these devices becomes an administrator; "*" is every device.
    std::vector<std::string> AdminDevices{};
    /// False leaves a new guest's "fb_id" empty, which is when the client offers to save the progress.
    bool GuestsHaveUserId = true;
    /// Each request is handled this late, give or take up to `Jitter`, as over a phone's network; in the order sent.
    /// The lateness is drawn from the seed, apart from the deals.
    TimeSpan Latency{0};
    TimeSpan Jitter{0};
};

/// Who may send a command.
enum class Access { Anyone, Player, Admin };

/// A stand-in for the game server, on loopback. All but its HTTP side runs inside Poll, on the caller's thread and on
/// Clock::UtcNow(). What it answers comes from the features (Feature.h).
class LocalServer {
public:
    using Handler = std::function<void(Request&)>;

    /// Throws when a port is taken, or the accounts or a catalogue cannot be read.
    explicit LocalServer(ServerOptions options);
    ~LocalServer();

    /// Handles what has arrived and the timers that are due. Never blocks; answers whether there was anything to do.
    bool Poll();
    /// For a real-time loop: sleeps until a client sends something, or that long.
    void Wait(TimeSpan longest) { _transport.Wait(static_cast<int>(longest.count())); }

    int Port() const { return _transport.Port(); }
    int HttpPort() const { return _web.Port(); }
    std::optional<Traffic> TrafficOf(int clientPort) const { return _transport.TrafficOf(clientPort); }

    ServerOptions& Options() { return _options; }
    AccountStore& Accounts() { return _accounts; }
    SessionList& Sessions() { return _sessions; }
    Wallet& Balances() { return _wallet; }
    Scheduler& Timers() { return _timers; }
    Dice& Random() { return _dice; }
    EventHub& Events() { return _events; }
    WebHost& Web() { return _web; }
    TestControls& Controls() { return _controls; }

    /// Who signed in last, for tests. Throws before anyone has.
    Account& Player() const;
    /// Whether a person has a live connection; false for bots.
    bool IsConnected(const Account& account) const;
    /// An unprompted message: the code and the body's keys, with no "result" unless the body has one.
    /// Does nothing for a bot or for someone who is not connected.
    void Push(const Account& account, std::string_view command, const Json& body = {});
    void PushToAll(std::string_view command, const Json& body = {});
    /// Closes the account's connection and ends its session.
    void Kick(Account& account);

    void Handle(const std::string& command, Handler handler, Access access = Access::Player);
    std::vector<std::string> HandledCommands() const;

    /// Throws when there is no such feature.
    template <class Wanted>
    Wanted& Get() const {
        for (const auto& feature : _features) {
            if (auto* wanted = dynamic_cast<Wanted*>(feature.get())) return *wanted;
        }
        throw std::logic_error("the local server has no such feature");
    }
    /// In the order of their names. One's failure is logged and the others are still visited.
    void ForEachFeature(const std::function<void(Feature&)>& visit) const;

private:
    struct Route {
        Handler Run;
        Access Needs;
    };

    /// A request on its way, handled once due.
    struct Arriving {
        ConnectionId Connection;
        std::string Text;
        DateTime Due;
    };

    void Receive(ConnectionId connection, std::string_view text);
    void Arrive(ConnectionId connection, std::string_view text);
    bool ArriveDue();
    void Dispatch(Request& request);
    void Save();

    ServerOptions _options;
    Dice _dice;
    Dice _lateness;
    std::deque<Arriving> _arriving;
    EventHub _events;
    Scheduler _timers;
    AccountStore _accounts;
    Transport _transport;
    WebHost _web;
    SessionList _sessions{*this, _transport};
    Wallet _wallet{*this};
    TestControls _controls;
    std::map<std::string, Route> _routes;
    std::vector<std::unique_ptr<Feature>> _features;
    bool _mayHaveChanged = false;
    DateTime _savedAt;
};

}  // namespace velmora::server
