#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/http/Transfer.h"

namespace velmora::http {

/// The bounds that a hostile host meets, whatever it sends.
constexpr std::size_t MaxHeaderBytes = 64 << 10;
constexpr int MaxHeaderLines = 100;

struct Endpoint {
    bool Secure = false;
    /// Without brackets: what the certificate must name.
    std::string Host;
    /// As written in the address, for the request's Host line.
    std::string Authority;
    int Port = 0;
    std::string Path;
};

struct Answer {
    /// Where a redirect leads, as written.
    std::optional<std::string> Location;
    /// That address could not be reached, so the host's next may be tried.
    bool Unreachable = false;
};

/// One request to one of the host's addresses, connected by `connectBy`. What it brings goes into the transfer:
/// status, body or its target, and the error, if any. `flowing` is called when a stream has begun to flow.
Answer Exchange(HttpTransfer& transfer, const Endpoint& endpoint, const std::string& ip, SteadyTime connectBy,
                const std::function<void()>& flowing);

}  // namespace velmora::http
