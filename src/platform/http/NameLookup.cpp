#include "platform/http/NameLookup.h"

#include <ares.h>
#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>

#include <mutex>
#include <stdexcept>

namespace velmora::http {
namespace {

using namespace std::chrono_literals;

/// How often a lookup in progress looks whether it was cut.
constexpr auto CutPoll = 50ms;
/// Each name server is asked this long before the next try; the deadline bounds them all.
constexpr int TryMilliseconds = 2000;

std::mutex ServersMutex;
std::string Servers;

struct Outcome {
    bool done = false;
    int status = ARES_SUCCESS;
    std::vector<std::string> addresses;
};

void Found(void* context, int status, int, ares_addrinfo* result) {
    auto& outcome = *static_cast<Outcome*>(context);
    outcome.done = true;
    outcome.status = status;
    if (!result) return;
    for (const ares_addrinfo_node* node = result->nodes; node; node = node->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* address =
            node->ai_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(node->ai_addr)->sin6_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(node->ai_addr)->sin_addr);
        if (!inet_ntop(node->ai_family, address, text, sizeof text)) continue;
        if (std::ranges::find(outcome.addresses, text) == outcome.addresses.end()) outcome.addresses.emplace_back(text);
    }
    ares_freeaddrinfo(result);
}

/// One channel a lookup: destroying it ends the query and closes its sockets at once.
class Channel {
public:
    Channel() {
        static const int initialised = ares_library_init(ARES_LIB_INIT_ALL);
        if (initialised != ARES_SUCCESS) throw std::runtime_error("Cannot start the name lookup");
        ares_options options{};
        options.timeout = TryMilliseconds;
        options.tries = 2;
        if (const int failed = ares_init_options(&_channel, &options, ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES)) {
            throw std::runtime_error(fmt::format("Cannot start the name lookup: {}", ares_strerror(failed)));
        }
        std::lock_guard lock(ServersMutex);
        if (!Servers.empty() && ares_set_servers_ports_csv(_channel, Servers.c_str()) != ARES_SUCCESS) {
            ares_destroy(_channel);
            throw std::runtime_error("Cannot use the name servers given");
        }
    }
    Channel(const Channel&) = delete;
    ~Channel() { ares_destroy(_channel); }

    operator ares_channel() const { return _channel; }

private:
    ares_channel _channel = nullptr;
};

}  // namespace

std::vector<std::string> NameLookup::Find(const std::string& host, Deadline deadline, const std::atomic<bool>& cut) {
    in6_addr numeric;
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1 || inet_pton(AF_INET6, host.c_str(), &numeric) == 1) {
        return {host};
    }
    Outcome outcome;
    {
        const Channel channel;
        ares_addrinfo_hints hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        ares_getaddrinfo(channel, host.c_str(), nullptr, &hints, Found, &outcome);
        while (!outcome.done) {
            if (cut) return {};
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) throw std::runtime_error(fmt::format("Cannot find {}: no name server answered", host));

            ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
            const int mask = ares_getsock(channel, sockets, ARES_GETSOCK_MAXNUM);
            pollfd waiting[ARES_GETSOCK_MAXNUM];
            nfds_t count = 0;
            for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
                const short events = static_cast<short>((ARES_GETSOCK_READABLE(mask, i) ? POLLIN : 0) |
                                                        (ARES_GETSOCK_WRITABLE(mask, i) ? POLLOUT : 0));
                if (events) waiting[count++] = {sockets[i], events, 0};
            }
            auto wait = std::min<std::chrono::steady_clock::duration>(CutPoll, deadline - now);
            timeval most{0, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(wait).count())};
            timeval next{};
            if (const timeval* resolver = ares_timeout(channel, &most, &next)) {
                wait = std::chrono::seconds(resolver->tv_sec) + std::chrono::microseconds(resolver->tv_usec);
            }
            const int milliseconds = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
            if (poll(waiting, count, milliseconds) < 0 && errno != EINTR) {
                throw std::runtime_error(fmt::format("Cannot find {}: the lookup failed", host));
            }
            bool any = false;
            for (nfds_t i = 0; i < count; ++i) {
                if (!waiting[i].revents) continue;
                any = true;
                const bool readable = waiting[i].revents & (POLLIN | POLLERR | POLLHUP);
                const bool writable = waiting[i].revents & POLLOUT;
                ares_process_fd(channel, readable ? waiting[i].fd : ARES_SOCKET_BAD,
                                writable ? waiting[i].fd : ARES_SOCKET_BAD);
            }
            // Lets the resolver notice its own timeouts and move to the next try.
            if (!any) ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
        }
    }
    if (outcome.status == ARES_ETIMEOUT) {
        throw std::runtime_error(fmt::format("Cannot find {}: no name server answered", host));
    }
    if (outcome.status != ARES_SUCCESS) {
        throw std::runtime_error(fmt::format("Cannot find {}: {}", host, ares_strerror(outcome.status)));
    }
    if (outcome.addresses.empty()) throw std::runtime_error(fmt::format("Cannot find {}", host));
    return outcome.addresses;
}

void NameLookup::UseServers(std::string servers) {
    std::lock_guard lock(ServersMutex);
    Servers = std::move(servers);
}

}  // namespace velmora::http
