/*
 * Carries zero-terminated messages over non-blocking TCP sockets, driven by calls to Poll rather
 * than by asio's own loop. Poll accepts clients, retries unsent bytes, reads, and hands each
 * complete message to OnMessage. Closing a connection only shuts its socket; the entry stays in
 * the map until Poll removes it and calls OnClosed. That lets handlers send and close while Poll
 * walks the map. No client is accepted before Listen.
 */
#include "local_server/base/Transport.h"

#include <poll.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace velmora::server {
namespace {

using asio::ip::tcp;

constexpr std::size_t MaxMessageBytes = 1 << 20;
// Bounds what piles up for a client that has stopped reading; beyond it Write closes the
// connection.
constexpr std::size_t MaxUnsentBytes = 32 << 20;

/// One client's socket with the bytes on their way in and out.
struct Connection {
    tcp::socket Socket;
    int ClientPort = 0;
    Traffic Counted{};
    std::string Incoming{};
    std::string Outgoing{};

    void Close() {
        asio::error_code ignored;
        Socket.close(ignored);
    }

    // Writes until the socket takes no more. What is left waits in Outgoing for the next call.
    void Write() {
        asio::error_code failure;
        while (!failure && !Outgoing.empty()) Outgoing.erase(0, Socket.write_some(asio::buffer(Outgoing), failure));
        // A broken socket is closed by the next read, which first takes what the client had still sent.
        if (failure && failure != asio::error::would_block) Outgoing.clear();
        if (Outgoing.size() > MaxUnsentBytes) Close();
    }

    /// Answers false at the stream's end.
    bool Read() {
        std::array<char, 8192> buffer;
        asio::error_code failure;
        // Stops once past the limit, so that a steady sender cannot hold the loop. The overshoot
        // is at most one buffer.
        while (!failure && Incoming.size() <= MaxMessageBytes) {
            Incoming.append(buffer.data(), Socket.read_some(asio::buffer(buffer), failure));
        }
        return !failure || failure == asio::error::would_block;
    }
};

}  // namespace

struct Transport::Sockets {
    MessageHandler OnMessage;
    CloseHandler OnClosed;
    // Declared ahead of the acceptor and the connections, so that it is destroyed after the
    // sockets that use it.
    asio::io_context Context;
    tcp::acceptor Acceptor{Context};
    int Port = 0;
    bool IsListening = false;
    std::map<ConnectionId, Connection> Connections;
    ConnectionId LastId = 0;

    void Bind() {
        Acceptor.open(tcp::v4());
        Acceptor.set_option(tcp::acceptor::reuse_address(true));
        asio::error_code failure;
        Acceptor.bind({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(Port)}, failure);
        if (failure) throw std::runtime_error(fmt::format("cannot use port {}: {}", Port, failure.message()));
        Acceptor.non_blocking(true);
        // Port 0 lets the system choose. Storing the real number makes a later Bind ask for the
        // same port.
        Port = Acceptor.local_endpoint().port();
    }

    void Accept() {
        while (IsListening) {
            asio::error_code failure;
            tcp::endpoint client;
            tcp::socket socket = Acceptor.accept(client, failure);
            if (failure) return;
            socket.non_blocking(true);
            socket.set_option(tcp::no_delay(true), failure);
            // Ids start at 1, which leaves 0 free to mean no connection in SessionList.
            Connections.emplace(++LastId, Connection{std::move(socket), client.port()});
        }
    }

    bool Receive(ConnectionId id, Connection& connection) {
        const std::size_t held = connection.Incoming.size();
        const bool goesOn = connection.Read();
        const std::size_t received = connection.Incoming.size() - held;
        connection.Counted.BytesReceived += received;

        std::size_t end = 0;
        // If A, B and C arrive with a zero byte after A and B, two messages are handed over and C
        // waits for the rest. The view is valid only during the call, and a handler that closes
        // the connection ends the loop.
        while (connection.Socket.is_open() && (end = connection.Incoming.find('\0')) != std::string::npos) {
            OnMessage(id, std::string_view(connection.Incoming).substr(0, end));
            connection.Incoming.erase(0, end + 1);
        }
        // Comes after the loop, so that messages sent just before the stream's end are still
        // handled and do not count towards the limit.
        if (!goesOn || connection.Incoming.size() > MaxMessageBytes) connection.Close();
        return received > 0;
    }
};

Transport::Transport(int port, MessageHandler onMessage, CloseHandler onClosed)
    : _sockets(std::make_unique<Sockets>()) {
    _sockets->OnMessage = std::move(onMessage);
    _sockets->OnClosed = std::move(onClosed);
    _sockets->Port = port;
    _sockets->Bind();
}

Transport::~Transport() = default;

int Transport::Port() const {
    return _sockets->Port;
}

void Transport::Listen() {
    _sockets->Acceptor.listen();
    _sockets->IsListening = true;
}

void Transport::StopListening() {
    // Bound again at once, so that nobody else is given the port meanwhile.
    _sockets->Acceptor.close();
    _sockets->IsListening = false;
    _sockets->Bind();
}

bool Transport::Poll() {
    _sockets->Accept();
    bool wasBusy = false;
    auto& connections = _sockets->Connections;
    for (auto entry = connections.begin(); entry != connections.end();) {
        const ConnectionId id = entry->first;
        Connection& connection = entry->second;
        if (connection.Socket.is_open()) {
            connection.Write();
            wasBusy |= _sockets->Receive(id, connection);
        }
        if (connection.Socket.is_open()) {
            ++entry;
        } else {
            // Removed before the handler is told, so a Send to this id finds nothing. The iterator
            // already points to the next entry.
            entry = connections.erase(entry);
            _sockets->OnClosed(id);
            wasBusy = true;
        }
    }
    return wasBusy;
}

void Transport::Wait(int milliseconds) {
    std::vector<pollfd> watched;
    if (_sockets->IsListening) watched.push_back({_sockets->Acceptor.native_handle(), POLLIN, 0});
    for (auto& [id, connection] : _sockets->Connections) {
        // A closed socket's handle is -1, which poll passes over. Only input is watched, so unsent
        // bytes wait for the next Poll or Send.
        watched.push_back({connection.Socket.native_handle(), POLLIN, 0});
    }
    poll(watched.data(), watched.size(), milliseconds);
}

void Transport::Send(ConnectionId connection, std::string_view bytes) {
    const auto found = _sockets->Connections.find(connection);
    if (found == _sockets->Connections.end() || !found->second.Socket.is_open()) return;
    // Counts bytes when they are queued, even if the socket has not taken them yet.
    found->second.Counted.BytesSent += bytes.size();
    found->second.Outgoing += bytes;
    found->second.Write();
}

void Transport::SendToAll(std::string_view bytes) {
    for (const auto& entry : _sockets->Connections) Send(entry.first, bytes);
}

void Transport::Close(ConnectionId connection) {
    const auto found = _sockets->Connections.find(connection);
    if (found != _sockets->Connections.end()) found->second.Close();
}

void Transport::CloseAll() {
    for (auto& entry : _sockets->Connections) entry.second.Close();
}

std::optional<Traffic> Transport::TrafficOf(int clientPort) const {
    for (const auto& [id, connection] : _sockets->Connections) {
        // The system can give a port out again, so a closed entry with the same number is passed
        // over.
        if (connection.ClientPort == clientPort && connection.Socket.is_open()) return connection.Counted;
    }
    return std::nullopt;
}

}  // namespace velmora::server
