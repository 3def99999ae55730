/*
 * Opens one TCP connection to an address already looked up, wraps it in TLS when asked, and then
 * moves bytes over it. Construction has a fixed order: a non-blocking connect, a non-blocking
 * handshake against the same deadline, then the switch to blocking calls with a stall limit. The
 * socket's number is shared with the transfer under its mutex, so that another thread can shut it
 * while this one waits. Failures during construction surface as ConnectionError; later ones go
 * through Retry, which either lets the call be repeated or throws a plain runtime_error.
 */
#include "platform/http/Connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::http {
namespace {

using namespace std::chrono_literals;

/// No read or write may wait longer.
constexpr int StallSeconds = 30;
/// A connection under way looks this often whether it was cut, for a cut that came before its socket was known.
constexpr auto CutPoll = 100ms;

// Decides how Secure matches the certificate. The host must come without brackets: "::1" is
// numeric, "[::1]" is not. One in6_addr serves both tries, as its 16 bytes also hold the 4 of an
// IPv4 address.
bool IsNumeric(const std::string& host) {
    in6_addr numeric;
    return inet_pton(AF_INET, host.c_str(), &numeric) == 1 || inet_pton(AF_INET6, host.c_str(), &numeric) == 1;
}

}  // namespace

// Session is declared after Context so that it is freed first. The type is complete only here, so
// Connection's constructor and destructor, which destroy the pointer to it, have to stay in this
// file.
struct Connection::Tls {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> Context{nullptr, SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> Session{nullptr, SSL_free};
};

Connection::Connection(HttpTransfer& transfer, const std::string& host, const std::string& ip, int port, bool secure,
                       SteadyTime connectBy)
    : _transfer(transfer) {
    try {
        Connect(ip, port, connectBy);
        if (secure) Secure(host, connectBy);
        Block();
    } catch (...) {
        // No destructor runs for a constructor that throws. Without this the descriptor would
        // leak, and the transfer would go on holding its number.
        Release();
        throw;
    }
}

Connection::~Connection() {
    Release();
}

void Connection::Release() {
    // The session goes while its descriptor is still open; freeing it leaves the socket alone,
    // since SSL_set_fd does not hand over ownership.
    _tls.reset();
    std::lock_guard lock(_transfer.mutex);
    // Forgotten and closed under one lock, so that whoever holds it finds either an open socket or
    // -1. A number left behind could by then belong to another file or connection.
    if (_transfer.socket == _socket) _transfer.socket = -1;
    if (_socket >= 0) close(std::exchange(_socket, -1));
}

void Connection::Connect(const std::string& ip, int port, SteadyTime connectBy) {
    sockaddr_storage address{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // Network byte order: 443 is 0x01BB and is stored as the bytes 01 BB. The cast keeps 16
        // bits, so the port must not exceed 65535.
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof *v6;
    } else {
        throw ConnectionError(fmt::format("Cannot connect to {}", ip), true);
    }

    _socket = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_socket < 0) throw ConnectionError(fmt::format("Cannot connect: {}", std::strerror(errno)), false);
    {
        std::lock_guard lock(_transfer.mutex);
        // Published under the lock: a cut made while holding it either finds the socket here, or
        // has already set the flag tested next.
        _transfer.socket = _socket;
        if (_transfer.cut) shutdown(_socket, SHUT_RDWR);
    }
    if (connect(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
        throw ConnectionError("Cannot connect", true);
    }
    for (;;) {
        if (_transfer.cut) throw ConnectionError("Cut", false);
        // Rounded up, so that 0.4 ms left still waits 1 ms instead of counting as expired. With
        // 250 ms left, the polls last at most 100, 100 and 50 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(connectBy - std::chrono::steady_clock::now());
        if (left <= 0ms) throw ConnectionError("The connection timed out", false);
        pollfd waiting{_socket, POLLOUT, 0};
        const int ready =
            poll(&waiting, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, CutPoll).count()));
        if (ready > 0) break;
        if (ready < 0 && errno != EINTR) throw ConnectionError("Cannot connect", true);
    }
    // A socket also turns writable when connecting has failed, for example when the port refused;
    // only SO_ERROR tells the two apart.
    int failed = 0;
    socklen_t size = sizeof failed;
    if (getsockopt(_socket, SOL_SOCKET, SO_ERROR, &failed, &size) != 0 || failed != 0 || _transfer.cut) {
        throw ConnectionError("Cannot connect", true);
    }
}

void Connection::Block() {
    // From here on blocking, each wait bounded by the stall time; a cut shuts the socket, which ends any wait.
    fcntl(_socket, F_SETFL, fcntl(_socket, F_GETFL) & ~O_NONBLOCK);
    const timeval stall{StallSeconds, 0};
    // A call that outlasts this fails with EAGAIN, which Retry reports as a stall.
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &stall, sizeof stall);
    setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// The authorities that OpenSSL finds itself: SSL_CERT_FILE and SSL_CERT_DIR when set, else the system's store.
void Connection::Secure(const std::string& host, SteadyTime connectBy) {
    _tls = std::make_unique<Tls>();
    _tls->Context.reset(SSL_CTX_new(TLS_client_method()));
    if (!_tls->Context) throw ConnectionError("The secure connection failed", false);
    SSL_CTX* context = _tls->Context.get();
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // An answer cut short is told by its length or its chunks, as over plain HTTP.
    SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    if (SSL_CTX_set_default_verify_paths(context) != 1) {
        throw ConnectionError("Cannot load the trusted certificates", false);
    }
    // A client goes on despite a bad certificate unless this is set; with it, a failed check ends
    // the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);

    _tls->Session.reset(SSL_new(context));
    SSL* session = _tls->Session.get();
    if (!session || SSL_set_fd(session, _socket) != 1) throw ConnectionError("The secure connection failed", false);
    X509_VERIFY_PARAM* check = SSL_get0_param(session);
    // A numeric host is compared with the certificate's IP entries and is not sent as the server
    // name, which may only be a DNS name. For a name, "*.example.com" may match but
    // "w*.example.com" may not.
    if (IsNumeric(host)) {
        X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str());
    } else {
        SSL_set_tlsext_host_name(session, host.c_str());
        X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        SSL_set1_host(session, host.c_str());
    }
    // The handshake is part of making the connection: the socket is still non-blocking, so that a host that trickles
    // its bytes is cut at the connection's deadline, not only when one read stalls.
    for (;;) {
        if (_transfer.cut) throw ConnectionError("Cut", false);
        // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier
        // call would make a mere wait look like a failure.
        ERR_clear_error();
        errno = 0;
        const int result = SSL_connect(session);
        if (result == 1) return;
        const int why = SSL_get_error(session, result);
        short waitFor = 0;
        if (why == SSL_ERROR_WANT_READ) {
            waitFor = POLLIN;
        } else if (why == SSL_ERROR_WANT_WRITE) {
            waitFor = POLLOUT;
        } else if (why == SSL_ERROR_SYSCALL && errno == EINTR) {
            continue;
        } else {
            if (_transfer.cut) throw ConnectionError("Cut", false);
            if (SSL_get_verify_result(session) != X509_V_OK) {
                throw ConnectionError("The server's certificate is not trusted", false);
            }
            throw ConnectionError("The secure connection failed", false);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(connectBy - std::chrono::steady_clock::now());
        if (left <= 0ms) throw ConnectionError("The connection timed out", false);
        pollfd waiting{_socket, waitFor, 0};
        const int polled =
            poll(&waiting, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, CutPoll).count()));
        if (polled < 0 && errno != EINTR) throw ConnectionError("The secure connection failed", false);
    }
}

std::size_t Connection::Read(char* into, std::size_t size) {
    for (;;) {
        if (_tls) {
            ERR_clear_error();
            errno = 0;
            const int read =
                SSL_read(_tls->Session.get(), into, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (read > 0) return static_cast<std::size_t>(read);
            const int why = SSL_get_error(_tls->Session.get(), read);
            if (why == SSL_ERROR_ZERO_RETURN) return 0;
            // The peer closed the socket without TLS's closing message. With errno still 0 no call
            // failed, so it counts as the end of the stream.
            if (why == SSL_ERROR_SYSCALL && errno == 0) return 0;
            Retry(why, "reading");
            continue;
        }
        const ssize_t read = recv(_socket, into, size, 0);
        if (read >= 0) return static_cast<std::size_t>(read);
        Retry(SSL_ERROR_SYSCALL, "reading");
    }
}

void Connection::Write(std::string_view bytes) {
    // One call may take only part: if 120 of 200 bytes go out, the next round sends the other 80.
    // After an interruption nothing is removed, so the same bytes are offered again, as SSL_write
    // requires.
    while (!bytes.empty()) {
        ssize_t sent = 0;
        int why = SSL_ERROR_SYSCALL;
        if (_tls) {
            ERR_clear_error();
            errno = 0;
            const int written = SSL_write(_tls->Session.get(), bytes.data(), static_cast<int>(bytes.size()));
            if (written <= 0) why = SSL_get_error(_tls->Session.get(), written);
            sent = written;
        } else {
            // Without the flag, sending to a peer that has closed would raise SIGPIPE and by
            // default end the process; now it fails with EPIPE.
            sent = send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        if (sent <= 0) {
            Retry(why, "sending");
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Reads errno, so nothing that could change it may come between the failed call and this one.
void Connection::Retry(int why, std::string_view doing) const {
    // errno tells only of a failed call into the socket; a protocol error leaves it as some earlier call left it.
    const bool fromSocket = why == SSL_ERROR_SYSCALL || why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE;
    const int error = fromSocket ? errno : 0;
    if (error == EINTR && !_transfer.cut) return;
    // Over TLS an expired wait arrives as SSL_ERROR_WANT_READ or WANT_WRITE with errno at EAGAIN,
    // so both transports end up here.
    if (error == EAGAIN || error == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("No data came for {} s", StallSeconds));
    }
    throw std::runtime_error(doing == "sending" ? "Cannot send the request" : "The connection broke off");
}

}  // namespace velmora::http
