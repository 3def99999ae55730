#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

/// Counts up from 1; 0 is no connection.
using ConnectionId = int;

/// What has crossed one connection. Nothing is in flight when the client's own counts agree with these.
struct Traffic {
    std::uint64_t BytesReceived = 0;
    /// Includes what still waits for room in the socket.
    std::uint64_t BytesSent = 0;
};

/// Loopback TCP with NUL-ended messages. Never blocks and has no thread.
class Transport {
public:
    using MessageHandler = std::function<void(ConnectionId, std::string_view)>;
    using CloseHandler = std::function<void(ConnectionId)>;

    /// Takes the port, 0 for any, but refuses connections until Listen. Throws when the port is taken.
    Transport(int port, MessageHandler onMessage, CloseHandler onClosed);
    ~Transport();

    int Port() const;
    void Listen();
    void StopListening();

    /// Accepts, reads and writes what it can; the handlers are called from here alone.
    bool Poll();
    /// Sleeps until there is something to read, or that long.
    void Wait(int milliseconds);

    void Send(ConnectionId connection, std::string_view bytes);
    void SendToAll(std::string_view bytes);
    void Close(ConnectionId connection);
    void CloseAll();
    /// Of the connection from that port; none before it is accepted and once it is closed.
    std::optional<Traffic> TrafficOf(int clientPort) const;

private:
    struct Sockets;
    std::unique_ptr<Sockets> _sockets;
};

}  // namespace velmora::server
