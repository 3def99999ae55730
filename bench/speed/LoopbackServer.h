#pragma once

#include <sys/types.h>

#include <functional>

namespace velmora::speed {

/// A port on loopback served by a process of its own, so that what the server holds is not counted, which dies with
/// the benchmark. Made before any thread starts, since it forks.
class LoopbackServer {
public:
    /// `serve` runs in the child with the listening socket, and never returns.
    LoopbackServer(int backlog, const std::function<void(int listener)>& serve);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();
    int Port() const { return _port; }

private:
    int _port = 0;
    pid_t _child = -1;
};

}  // namespace velmora::speed
