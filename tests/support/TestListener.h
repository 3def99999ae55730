#pragma once

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace velmora {

/// Waits for another thread. The limit only turns a hang into a failure.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
}

/// The far end of one connection, byte by byte. It owns a loopback port, and refuses callers until it listens.
class TestListener {
public:
    TestListener() : _listener(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_listener, generic, size) != 0 || getsockname(_listener, generic, &size) != 0) {
            throw std::runtime_error("cannot bind a loopback port");
        }
        _port = ntohs(address.sin_port);
    }
    TestListener(const TestListener&) = delete;
    ~TestListener() {
        Close();
        close(_listener);
    }

    std::uint16_t Port() const { return _port; }
    void Listen(int backlog = 64) { listen(_listener, backlog); }

    void Accept() {
        Close();
        _peer = accept(_listener, nullptr, nullptr);
        const int on = 1;
        setsockopt(_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    /// Stops early when the client has gone.
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (count <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    /// Waits for that many bytes, or for the client to close.
    std::string Read(std::size_t count) {
        std::string bytes(count, '\0');
        bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(recv(_peer, bytes.data(), count, MSG_WAITALL), 0)));
        return bytes;
    }

    void Close() {
        if (_peer >= 0) close(_peer);
        _peer = -1;
    }

    /// Closes without the orderly goodbye.
    void Reset() {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        setsockopt(_peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        Close();
    }

private:
    int _listener;
    int _peer = -1;
    std::uint16_t _port = 0;
};

}  // namespace velmora
