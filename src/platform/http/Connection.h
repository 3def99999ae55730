#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/http/Transfer.h"

namespace velmora::http {

/// Why a connection could not be made, and whether the host's next address is worth a try.
struct ConnectionError : std::runtime_error {
    ConnectionError(const std::string& why, bool unreachable) : std::runtime_error(why), Unreachable(unreachable) {}
    bool Unreachable;
};

/// One TCP connection, secured when asked, whose socket the transfer can shut at any stage. Reads and writes that
/// wait longer than the stall time fail, saying so.
class Connection {
public:
    /// Throws ConnectionError. `host` is what the certificate must name, `ip` where to connect.
    Connection(HttpTransfer& transfer, const std::string& host, const std::string& ip, int port, bool secure,
               SteadyTime connectBy);
    Connection(const Connection&) = delete;
    ~Connection();

    /// Some bytes, at most `size`; 0 at the end of the stream. Throws when the connection breaks or stalls.
    std::size_t Read(char* into, std::size_t size);
    void Write(std::string_view bytes);

private:
    void Connect(const std::string& ip, int port, SteadyTime connectBy);
    void Secure(const std::string& host, SteadyTime connectBy);
    /// From non-blocking, as it connects, to blocking with each wait bounded by the stall time.
    void Block();
    /// Returns for an interrupted call that may be made again; otherwise throws, saying why.
    void Retry(int why, std::string_view doing) const;
    /// Closes the socket, and tells the transfer that it is gone.
    void Release();

    HttpTransfer& _transfer;
    int _socket = -1;
    struct Tls;
    std::unique_ptr<Tls> _tls;
};

}  // namespace velmora::http
