/*
 * Resolves one host name through a c-ares channel that the caller's own loop drives. The
 * constructor starts the query. The caller then waits on Sockets until Next at the latest and
 * passes what is ready to MoveOn, again and again until the lookup is done. The resolver reports
 * through Found, which runs inside the constructor or MoveOn and leaves either addresses or an
 * error. The channel exists only while the query runs; the name servers set for tests are shared
 * by all lookups under a mutex.
 */
#include "platform/http/NameLookup.h"

#include <ares.h>
#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace velmora::http {
namespace {

/// Each name server is asked this long before the next try; the deadline bounds them all.
constexpr int TryMilliseconds = 2000;
constexpr int Tries = 2;

std::mutex ServersMutex;
std::string Servers;

std::string Silent(const std::string& host) {
    return fmt::format("Cannot find {}: no name server answered", host);
}

}  // namespace

NameLookup::NameLookup(const std::string& host, Time deadline) : _host(host), _deadline(deadline) {
    // Runs once for the process, so a failure here makes every later lookup throw as well.
    static const int initialised = ares_library_init(ARES_LIB_INIT_ALL);
    if (initialised != ARES_SUCCESS) throw std::runtime_error("Cannot start the name lookup");
    ares_options options{};
    options.timeout = TryMilliseconds;
    options.tries = Tries;
    if (const int failed = ares_init_options(&_channel, &options, ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES)) {
        _channel = nullptr;
        throw std::runtime_error(failed == ARES_ENOMEM ? "There is not enough memory to look the name up"
                                                       : "Cannot start the name lookup");
    }
    {
        std::lock_guard lock(ServersMutex);
        if (!Servers.empty() && ares_set_servers_ports_csv(_channel, Servers.c_str()) != ARES_SUCCESS) {
            // A constructor that throws gets no destructor call, so the channel has to be freed by
            // hand.
            ares_destroy(_channel);
            _channel = nullptr;
            throw std::runtime_error("Cannot use the name servers given");
        }
    }
    ares_addrinfo_hints hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    ares_getaddrinfo(_channel, host.c_str(), nullptr, &hints, Found, this);
    // A name in the hosts file is found at once.
    if (_done) {
        // Freed here and not in Found, which the resolver calls while it is still working on the
        // channel.
        ares_destroy(std::exchange(_channel, nullptr));
    }
}

NameLookup::~NameLookup() {
    if (_channel) ares_destroy(_channel);
}

void NameLookup::Found(void* self, int status, int, ares_addrinfo* result) {
    auto& lookup = *static_cast<NameLookup*>(self);
    // Destroying a channel with a query under way calls back with this status. Going on would
    // replace the error that MoveOn has just set at the deadline.
    if (status == ARES_EDESTRUCTION) return;
    lookup._done = true;
    if (result) {
        for (const ares_addrinfo_node* node = result->nodes; node; node = node->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* address =
                node->ai_family == AF_INET6
                    ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(node->ai_addr)->sin6_addr)
                    : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(node->ai_addr)->sin_addr);
            if (!inet_ntop(node->ai_family, address, text, sizeof text)) continue;
            if (std::ranges::find(lookup._addresses, text) == lookup._addresses.end()) {
                lookup._addresses.emplace_back(text);
            }
        }
        ares_freeaddrinfo(result);
    }
    if (status == ARES_ETIMEOUT) {
        lookup._error = Silent(lookup._host);
    } else if (status == ARES_ENOTFOUND || status == ARES_ENODATA || status == ARES_ENONAME) {
        lookup._error = fmt::format("Cannot find {}: no such name", lookup._host);
    } else if (status == ARES_ECONNREFUSED || status == ARES_EREFUSED || status == ARES_ESERVFAIL) {
        lookup._error = fmt::format("Cannot find {}: the name servers refused", lookup._host);
    } else if (status != ARES_SUCCESS) {
        // The resolver's own words are not the player's.
        lookup._error = fmt::format("Cannot find {}", lookup._host);
    } else if (lookup._addresses.empty()) {
        lookup._error = fmt::format("Cannot find {}", lookup._host);
    }
    if (!lookup._error.empty()) lookup._addresses.clear();
}

std::vector<NameLookup::Socket> NameLookup::Sockets() const {
    std::vector<Socket> sockets;
    if (!_channel) return sockets;
    ares_socket_t found[ARES_GETSOCK_MAXNUM];
    const int mask = ares_getsock(_channel, found, ARES_GETSOCK_MAXNUM);
    for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
        // An entry of `found` is filled in only if one of its bits is set in the mask.
        const bool read = ARES_GETSOCK_READABLE(mask, i), write = ARES_GETSOCK_WRITABLE(mask, i);
        if (read || write) sockets.push_back({found[i], read, write});
    }
    return sockets;
}

NameLookup::Time NameLookup::Next(Time now) const {
    if (_done || now >= _deadline) return now;
    // Rounded up, so that the caller does not wake just short of the deadline: 2,500,000.3
    // microseconds become 2 s and 500,001 us.
    const auto left = std::chrono::ceil<std::chrono::microseconds>(_deadline - now);
    timeval most{static_cast<time_t>(left.count() / 1'000'000), static_cast<suseconds_t>(left.count() % 1'000'000)};
    timeval next{};
    const timeval* resolver = ares_timeout(_channel, &most, &next);
    return now + std::chrono::seconds(resolver->tv_sec) + std::chrono::microseconds(resolver->tv_usec);
}

void NameLookup::MoveOn(const std::vector<Socket>& ready, Time now) {
    if (_done) return;
    for (const auto& socket : ready) {
        ares_process_fd(_channel, socket.read ? socket.fd : ARES_SOCKET_BAD,
                        socket.write ? socket.fd : ARES_SOCKET_BAD);
        // Found may have run within the call, and the remaining sockets then belong to a query
        // that is over.
        if (_done) break;
    }
    // Lets the resolver notice its own timeouts and move to the next try.
    if (!_done) ares_process_fd(_channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
    // Checked after the sockets, so an answer that arrives right at the deadline still counts.
    if (!_done && now >= _deadline) {
        _done = true;
        _error = Silent(_host);
    }
    // Its sockets are closed as soon as it is done.
    if (_done) ares_destroy(std::exchange(_channel, nullptr));
}

bool NameLookup::IsNumeric(const std::string& host) {
    in6_addr numeric;
    return inet_pton(AF_INET, host.c_str(), &numeric) == 1 || inet_pton(AF_INET6, host.c_str(), &numeric) == 1;
}

void NameLookup::UseServers(std::string servers) {
    // Channels already set up keep their servers; only lookups constructed afterwards see the
    // change.
    std::lock_guard lock(ServersMutex);
    Servers = std::move(servers);
}

}  // namespace velmora::http
