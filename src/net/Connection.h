#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace velmora {

/// One TCP connection and the thread that opens and reads it. No operation waits for the network.
class Connection {
public:
    static constexpr std::size_t BufferSize = 8192;
    /// A peer that stops reading may leave this much unsent before the connection counts as broken.
    static constexpr std::size_t MaxUnsentBytes = 4 << 20;

    /// All of these run on the main thread, in the order in which things happened.
    struct Listener {
        std::function<void()> Connected;
        std::function<void(const std::string&)> Message;
        /// The error is empty when the server closed the connection in order.
        std::function<void(std::error_code)> Ended;
    };

    enum class Phase { Resolving, Connecting, Open, Closed };

    /// Everything counted here has already been posted to the main thread.
    struct Status {
        Phase State = Phase::Closed;
        std::uint16_t LocalPort = 0;
        std::uint64_t BytesSent = 0;
        std::uint64_t BytesReceived = 0;
    };

    Connection(std::string host, std::uint16_t port, Listener listener);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    /// Closes the socket. What was posted before is still delivered; nothing is posted afterwards.
    ~Connection();

    Status CurrentStatus() const;
    bool IsOpen() const { return CurrentStatus().State == Phase::Open; }
    /// Writes the message and its terminator. Answers false when the connection is not open.
    bool Send(std::string_view message);

private:
    class Channel;

    std::shared_ptr<Channel> _channel;
    std::thread _receiveThread;
};

}  // namespace velmora
