#pragma once

#include <optional>
#include <string>

namespace velmora::http {

struct Address {
    std::string Scheme;
    /// As written, for the connection; in lower case, for the per-host count.
    std::string SchemeHostPort;
    std::string Key;
    /// Without brackets, as looked up.
    std::string Host;
    int Port = 0;
    std::string Path;
    /// The whole address as it is asked for: raw bytes escaped, "." and ".." segments resolved, no fragment.
    std::string Url;
};

/// Only HTTP and HTTPS; anything else, or no host, is refused before a connection is tried, and so is an address that
/// could add lines to the request. Spaces and bytes beyond ASCII after the host are escaped.
std::optional<Address> Parse(const std::string& given);

/// Where a redirect leads, from the address that answered it.
std::string Resolve(const Address& from, const std::string& location);

}  // namespace velmora::http
