#pragma once

#include <deque>
#include <string>

#include "local_server/LocalServer.h"

namespace velmora::server {

constexpr const char* TestBuildKey = "0123456789abcdef0123456789abcdef";

/// Options for a server on free ports. Also puts the calendar under the test's control.
ServerOptions TestServerOptions();
/// Moves the calendar on, polling the server as it goes.
void RunFor(LocalServer& server, TimeSpan span, TimeSpan step = 250ms);

/// A bare client on a real socket, for testing the server without the game.
class WireClient {
public:
    /// Throws when the connection is refused.
    explicit WireClient(LocalServer& server);
    WireClient(const WireClient&) = delete;
    ~WireClient();

    /// Sends a request and answers its reply, or null when there is none.
    Json Ask(const std::string& command, Json body = Json::object());
    void SendBytes(std::string_view bytes);
    /// Removes and answers the oldest unread message with that code, or null.
    Json Take(std::string_view command);
    /// The unread messages, oldest first.
    std::deque<Json>& Inbox();
    bool IsOpen();

    /// Pre-authorises, and answers the keys that sign a request as that user.
    Json Signature(const std::string& userId);
    /// The whole handshake for that device's guest; answers the authorise reply.
    Json SignIn(const std::string& device = "device");
    Json Reconnect(const std::string& userId, const std::string& channelId);

private:
    /// Polls until nothing is in flight.
    void Settle();
    void Read();

    LocalServer& _server;
    int _socket = -1;
    int _port = 0;
    int _lastRequestId = 0;
    bool _isOpen = true;
    Traffic _expected;
    std::string _partial;
    std::deque<Json> _inbox;
};

}  // namespace velmora::server
