#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "local_server/base/Request.h"

namespace velmora::server {

/// Makes the server misbehave on purpose, and remembers what it was asked.
class TestControls {
public:
    static constexpr int Always = -1;

    TestControls(Transport& transport, std::function<void(Request&)> handle)
        : _transport(transport), _handle(std::move(handle)) {}

    /// The next requests with this code get that result and body, and change nothing.
    void ForceResult(const std::string& command, int result, Json body = {}, int times = 1);
    /// The next requests with this code are put aside, unhandled, until Release.
    void Withhold(const std::string& command, int times = 1);
    /// Stops withholding, and handles what was put aside.
    void Release();
    /// Takes back what was asked for that code.
    void Restore(const std::string& command) { _rules.erase(command); }

    /// Sends a whole message, "_c" included, to every connection.
    void Push(const Json& message) { PushBytes(Frame(message)); }
    void PushBytes(std::string_view bytes) { _transport.SendToAll(bytes); }

    /// The sessions stay, waiting for a reconnection.
    void DropConnections() { _transport.CloseAll(); }
    void RefuseConnections() { _transport.StopListening(); }
    void AcceptConnections() { _transport.Listen(); }

    /// The latest requests with this code, or with any, oldest first.
    std::vector<Json> Received(std::string_view command = {}) const;
    /// The same, forgetting them.
    std::vector<Json> TakeReceived();

    /// Records the request, and answers whether a control has taken it.
    bool Intercept(Request& request);

private:
    struct Rule {
        bool Withholds;
        int Result;
        Json Body;
        int TimesLeft;
    };

    Transport& _transport;
    std::function<void(Request&)> _handle;
    std::map<std::string, Rule> _rules;
    std::vector<Request> _withheld;
    std::deque<Json> _received;
};

}  // namespace velmora::server
