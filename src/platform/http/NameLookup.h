#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ares_channeldata;
struct ares_addrinfo;

namespace velmora::http {

/// Finds a host's addresses without the system resolver's thread, which nothing can stop. It runs on the thread that
/// drives it, never blocking: the caller waits on its sockets beside its own and moves it on. Destroying it ends the
/// query and closes its sockets at once.
class NameLookup {
public:
    using Time = std::chrono::steady_clock::time_point;

    struct Socket {
        int fd = -1;
        bool read = false;
        bool write = false;
    };

    /// Throws, saying why, when the resolver cannot start. It gives up at `deadline`.
    NameLookup(const std::string& host, Time deadline);
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;
    ~NameLookup();

    /// What to wait on, and until when at most.
    std::vector<Socket> Sockets() const;
    Time Next(Time now) const;
    /// `ready` holds the sockets that are readable or writable now; none when only time has passed.
    void MoveOn(const std::vector<Socket>& ready, Time now);

    bool Done() const { return _done; }
    /// Once done: the addresses as text, in the resolver's order, or why there is none.
    const std::vector<std::string>& Addresses() const { return _addresses; }
    const std::string& Error() const { return _error; }

    /// Whether `host` is an address already, which needs no lookup.
    static bool IsNumeric(const std::string& host);

    /// For tests: "IP:PORT,..." to ask instead of the system's name servers; empty for the system's again.
    static void UseServers(std::string servers);

private:
    static void Found(void* self, int status, int, ares_addrinfo* result);

    ares_channeldata* _channel = nullptr;
    std::string _host;
    Time _deadline;
    bool _done = false;
    std::vector<std::string> _addresses;
    std::string _error;
};

}  // namespace velmora::http
