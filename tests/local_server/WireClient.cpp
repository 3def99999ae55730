/*
 * Drives a local server over a loopback socket, with client and server taking turns on one thread:
 * the server is moved on by the Poll calls made here. Each byte sent or read is added to
 * _expected, and Settle polls until the server's own counts for this client's port agree with it.
 * Requests and lookups pass through that loop first, so replies are already parsed into _inbox
 * when a caller looks.
 */
#include "local_server/WireClient.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::server {

ServerOptions TestServerOptions() {
    Clock::UseVirtualCalendar(std::chrono::sys_days(2025y / 6 / 4) + 12h);
    return {.BuildKey = TestBuildKey};
}

void RunFor(LocalServer& server, TimeSpan span, TimeSpan step) {
    // The last step is cut to what is left, so the calendar moves by exactly the span: 600ms in
    // steps of 250ms gives 250, 250 and 100.
    for (TimeSpan left = span; left > 0ms; left -= step) {
        Clock::SkipCalendar(std::min(step, left));
        server.Poll();
    }
}

WireClient::WireClient(LocalServer& server) : _server(server), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    socklen_t size = sizeof address;
    if (connect(_socket, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        // A constructor that throws gets no destructor call, so the socket has to be closed here.
        close(_socket);
        throw std::runtime_error("the connection was refused");
    }
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The port the system gave this end is the key under which the server counts this connection's
    // traffic.
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    Settle();
}

WireClient::~WireClient() {
    // Closing comes first, because the loop waits for the server to drop its record of this port.
    // The server must outlive the client.
    close(_socket);
    while (_server.TrafficOf(_port)) _server.Poll();
    _server.Poll();
}

void WireClient::Settle() {
    while (_isOpen) {
        _server.Poll();
        Read();
        const auto traffic = _server.TrafficOf(_port);
        // Both counts are named from the server's side: what it received is what this client sent.
        if (traffic && traffic->BytesReceived == _expected.BytesReceived && traffic->BytesSent == _expected.BytesSent) {
            return;
        }
    }
}

void WireClient::Read() {
    std::array<char, 8192> buffer;
    ssize_t count = 0;
    // A blocking read would hang, since the server cannot answer until this thread polls it again.
    while ((count = recv(_socket, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0) {
        _partial.append(buffer.data(), count);
        _expected.BytesSent += count;
    }
    // EAGAIN means nothing more for now. A count of 0 is the other side closing, and other errors
    // count as closed too.
    _isOpen = count < 0 && errno == EAGAIN;
    // A zero byte ends each message. One that has arrived in part stays in _partial until a later
    // read completes it.
    for (std::size_t end = 0; (end = _partial.find('\0')) != std::string::npos; _partial.erase(0, end + 1)) {
        _inbox.push_back(Json::parse(_partial.substr(0, end)));
    }
}

void WireClient::SendBytes(std::string_view bytes) {
    while (_isOpen && !bytes.empty()) {
        // A failed send counts as 0 bytes. Settle then lets the server drain a full buffer before
        // the next try, or notices a closed connection, which ends the loop.
        const ssize_t count =
            std::max<ssize_t>(0, send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
        bytes.remove_prefix(count);
        _expected.BytesReceived += count;
        Settle();
    }
}

Json WireClient::Ask(const std::string& command, Json body) {
    body["__r"] = ++_lastRequestId;
    SendBytes(Frame({{"_c", command}}, body));
    // Request ids start at 1, so a message without an id reads as 0 and cannot pass for the reply.
    const auto isReply = [this](const Json& message) { return message.value("__r", 0) == _lastRequestId; };
    const auto found = std::ranges::find_if(_inbox, isReply);
    if (found == _inbox.end()) return nullptr;
    Json reply = std::move(*found);
    _inbox.erase(found);
    return reply;
}

Json WireClient::Take(std::string_view command) {
    const auto hasCode = [&](const Json& message) { return message.value("_c", "") == command; };
    const auto found = std::ranges::find_if(Inbox(), hasCode);
    if (found == _inbox.end()) return nullptr;
    Json message = std::move(*found);
    _inbox.erase(found);
    return message;
}

std::deque<Json>& WireClient::Inbox() {
    Settle();
    return _inbox;
}

bool WireClient::IsOpen() {
    Settle();
    return _isOpen;
}

Json WireClient::Signature(const std::string& userId) {
    const auto key = Ask("us_0").at("key").get<std::string>();
    return {{"user_id", userId}, {"pre", key}, {"scrt", userId + "." + Md5(TestBuildKey + userId + key)}};
}

Json WireClient::SignIn(const std::string& device) {
    Json identity = Ask("re_1", {{"guest", true}, {"device_id", device}});
    if (identity.at("result") != Success) identity = Ask("re_3", {{"device_id", device}});
    Json request = Signature(identity.at("fb_id"));
    request.update({{"pl_id", identity.at("id")}, {"device_id", device}, {"guest", 1}, {"auth_type", 1}});
    return Ask("us_2", request);
}

Json WireClient::Reconnect(const std::string& userId, const std::string& channelId) {
    Json request = Signature(userId);
    request["ch_id"] = channelId;
    return Ask("sy_4", request);
}

}  // namespace velmora::server
