/*
 * Binds and listens in the parent, then forks a child that serves the inherited socket until the
 * destructor kills it.
 */
#include "LoopbackServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace velmora::speed {

LoopbackServer::LoopbackServer(int backlog, const std::function<void(int listener)>& serve) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    // Port 0 lets the kernel pick a free port, which getsockname reads back. Since listening
    // precedes the fork, early connections wait in the backlog.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, backlog) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _child = fork();
    if (_child == 0) {
        // It must not outlive a benchmark that fails.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        serve(listener);
        _exit(0);
    }
    // The child's own copy keeps the port open.
    close(listener);
}

LoopbackServer::~LoopbackServer() {
    kill(_child, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(_child, nullptr, 0);
}

}  // namespace velmora::speed
