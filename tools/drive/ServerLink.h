#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"

namespace velmora {

namespace server {
class LocalServer;
struct ServerOptions;
}  // namespace server

/// The driver's end of the game's connection: it runs the in-process server, if any, and notes what the game sends.
class ServerLink {
public:
    ServerLink();
    ~ServerLink();

    /// Starts the local server and points the configuration at it.
    void StartServer(server::ServerOptions options);
    /// Throws when the game plays against an outside server.
    server::LocalServer& Server() const;

    /// Runs the server until nothing is in flight either way, so that what the next frame sees never depends on how
    /// the threads were scheduled. Throws if the two ends do not come to agree.
    void Settle();

    /// The requests written to the socket since last asked.
    std::vector<Json> TakeSent();

private:
    bool IsSettled();

    std::unique_ptr<server::LocalServer> _server;
    /// The port of the game's latest connection, until the server has seen it close.
    std::uint16_t _clientPort = 0;
    std::vector<std::string> _sent;
    Subscription _recording;
};

}  // namespace velmora
