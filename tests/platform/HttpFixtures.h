#pragma once

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velmora {

using namespace std::chrono_literals;

/// Waits for another thread for up to `limit`, which is generous beside what is expected.
inline bool Within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition();) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

/// The process's threads and distinct sockets.
struct Held {
    int Threads = 0;
    int Sockets = 0;
};

inline Held HeldNow() {
    Held held;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++held.Threads;
    std::set<std::string> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        const auto target = std::filesystem::read_symlink(entry.path(), gone).string();
        if (target.starts_with("socket:")) sockets.insert(target);
    }
    held.Sockets = static_cast<int>(sockets.size());
    return held;
}

/// A loopback port that takes every connection and treats each with `serve` on a thread of its own, which is to
/// return once `stopping` is set. With no `serve`, it never says a word.
class HostileServer {
public:
    using Serve = std::function<void(int socket, const std::atomic<bool>& stopping)>;

    explicit HostileServer(Serve serve = {})
        : _serve(std::move(serve)), _fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_fd, generic, size) != 0 || listen(_fd, 512) != 0 || getsockname(_fd, generic, &size) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
        _acceptor = std::thread([this] {
            while (!_stopping) {
                pollfd waiting{_fd, POLLIN, 0};
                if (poll(&waiting, 1, 20) <= 0) continue;
                const int taken = accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (taken < 0) continue;
                std::lock_guard lock(_mutex);
                _taken.push_back(taken);
                if (_serve) _served.emplace_back([this, taken] { _serve(taken, _stopping); });
            }
        });
    }
    HostileServer(const HostileServer&) = delete;
    ~HostileServer() {
        _stopping = true;
        _acceptor.join();
        for (const int taken : _taken) shutdown(taken, SHUT_RDWR);
        for (auto& served : _served) served.join();
        for (const int taken : _taken) close(taken);
        close(_fd);
    }

    std::string Url(std::string_view scheme = "http") const { return fmt::format("{}://127.0.0.1:{}/", scheme, _port); }
    int Port() const { return _port; }
    int Accepted() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_taken.size());
    }
    /// The connections that the client has closed.
    int ClosedByClient() {
        std::lock_guard lock(_mutex);
        int closed = 0;
        for (const int taken : _taken) {
            pollfd waiting{taken, POLLRDHUP, 0};
            if (poll(&waiting, 1, 0) > 0 && (waiting.revents & (POLLRDHUP | POLLHUP | POLLERR))) ++closed;
        }
        return closed;
    }

private:
    Serve _serve;
    int _fd;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::mutex _mutex;
    std::vector<int> _taken;
    std::vector<std::thread> _served;
    std::thread _acceptor;
};

/// Sends all of `bytes`; false once the client has gone.
inline bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Answers each request on a connection with `answer`, and keeps it open for the next; says what was asked.
class RepeatingServer : public HostileServer {
public:
    explicit RepeatingServer(std::string answer)
        : HostileServer([this, answer = std::move(answer)](int socket, const std::atomic<bool>& stopping) {
              std::string asked;
              char buffer[4096];
              while (!stopping) {
                  pollfd waiting{socket, POLLIN, 0};
                  if (poll(&waiting, 1, 20) <= 0) continue;
                  const auto got = recv(socket, buffer, sizeof buffer, 0);
                  if (got <= 0) return;
                  asked.append(buffer, static_cast<std::size_t>(got));
                  for (std::size_t end; (end = asked.find("\r\n\r\n")) != std::string::npos;) {
                      {
                          std::lock_guard lock(_mutex);
                          _asked.push_back(asked.substr(0, asked.find("\r\n")));
                          _heads.push_back(asked.substr(0, end + 2));
                      }
                      asked.erase(0, end + 4);
                      if (!SendAll(socket, answer)) return;
                  }
              }
          }) {}

    /// The request lines, in the order they came.
    std::vector<std::string> Asked() {
        std::lock_guard lock(_mutex);
        return _asked;
    }

    /// The requests' heads, each line ending with CRLF.
    std::vector<std::string> Heads() {
        std::lock_guard lock(_mutex);
        return _heads;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _asked;
    std::vector<std::string> _heads;
};

}  // namespace velmora
