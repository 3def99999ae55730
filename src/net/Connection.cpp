/*
 * Runs one TCP connection on a thread of its own, through a Channel which that thread and the
 * Connection both own. The thread looks up the name, tries the addresses in turn, then stays in
 * the io_context's loop, where each read that succeeds starts the next. A send writes straight
 * from the caller's thread, and leaves to the loop only what the socket had no room for. Events
 * reach the listener as closures posted to the main thread, and closing the socket is what ends
 * the loop.
 */
#include "net/Connection.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "net/MessageFramer.h"

namespace velmora {

using asio::ip::tcp;

/// What the two threads share. The socket never blocks and is touched only under the lock.
class Connection::Channel {
public:
    // The listener is shared because posted closures hold it too, and may run after the Channel is
    // gone.
    explicit Channel(Listener listener) : _listener(std::make_shared<Listener>(std::move(listener))) {}

    /// The receive thread's whole life.
    void Run(const std::string& host, std::uint16_t port) {
        try {
            std::error_code error;
            // The look-up runs outside the lock, so Close and CurrentStatus need not wait for it.
            // The first connect must be pending before run is called, which would otherwise return
            // at once.
            const auto addresses = tcp::resolver(_io).resolve(host, std::to_string(port), {}, error);
            if (StartConnecting(addresses, error)) _io.run();
        } catch (...) {
            std::lock_guard lock(_mutex);
            if (_status.State == Phase::Closed) return;
            Log::Warning("Generic Exception at ListenForData");
            CloseSocket();
        }
    }

    /// Answers the phase that the connection was in.
    Phase Close() {
        std::lock_guard lock(_mutex);
        const Phase phase = _status.State;
        CloseSocket();
        return phase;
    }

    Status CurrentStatus() const {
        std::lock_guard lock(_mutex);
        return _status;
    }

    bool Send(std::string_view message) {
        std::lock_guard lock(_mutex);
        if (_status.State != Phase::Open) return false;
        // Bytes left over from an earlier call mean that a wait for room is pending. WhenWritable
        // then sends the new ones after them, in order.
        const bool isWaitingForRoom = !_unsent.empty();
        _unsent.append(message).push_back(MessageFramer::TerminateCharacter);
        _status.BytesSent += message.size() + 1;
        if (_unsent.size() > MaxUnsentBytes) {
            End(std::make_error_code(std::errc::no_buffer_space));
        } else if (!isWaitingForRoom) {
            Write();
        }
        // True means that the message was accepted, not that it arrived: it may still be queued,
        // or may just have ended the connection by exceeding the cap.
        return true;
    }

private:
    using Step = void (Channel::*)(std::error_code);

    /// A completion handler that takes the lock, and does nothing once the connection is closed.
    auto Then(Step step) {
        // The bare pointer holds because handlers run only inside Run, whose thread owns a share
        // of the Channel. Closing completes pending operations with an error, which the phase
        // check swallows.
        return [this, step](std::error_code error) {
            std::lock_guard lock(_mutex);
            if (_status.State != Phase::Closed) (this->*step)(error);
        };
    }

    bool StartConnecting(const tcp::resolver::results_type& addresses, std::error_code error) {
        std::lock_guard lock(_mutex);
        // Close may have come during the look-up; without work the thread simply ends.
        if (_status.State == Phase::Closed) return false;
        _status.State = Phase::Connecting;
        for (const auto& address : addresses) _addresses.push_back(address.endpoint());
        TryNextAddress(error ? error : std::make_error_code(std::errc::host_unreachable));
        return true;
    }

    void TryNextAddress(std::error_code lastError) {
        if (_addresses.empty()) return End(lastError);
        std::error_code ignored;
        // A socket whose connect failed is closed first; async_connect then opens it anew for the
        // next address, which may be IPv6 after IPv4.
        _socket.close(ignored);
        _socket.async_connect(_addresses.front(), Then(&Channel::WhenConnected));
        _addresses.pop_front();
    }

    void WhenConnected(std::error_code error) {
        if (error) return TryNextAddress(error);
        // Must come before the phase turns Open, since Send writes under the lock and a blocking
        // socket would hold up the main thread.
        _socket.non_blocking(true, error);
        if (!error) _socket.set_option(tcp::no_delay(true), error);
        if (!error) _status.LocalPort = _socket.local_endpoint(error).port();
        if (error) return End(error);
        _status.State = Phase::Open;
        MainThreadQueue::Post([listener = _listener] { listener->Connected(); });
        Read();
    }

    void Read() { _socket.async_receive(asio::buffer(_buffer), ReadHandler{this}); }

    struct ReadHandler {
        Channel* Owner;

        void operator()(std::error_code error, std::size_t count) const {
            std::lock_guard lock(Owner->_mutex);
            if (Owner->_status.State != Phase::Closed) Owner->WhenRead(error, count);
        }
    };

    void WhenRead(std::error_code error, std::size_t count) {
        if (error) return End(error == asio::error::eof ? std::error_code() : error);
        const bool fits = _framer.Append({_buffer.data(), count}, [this](std::string message) {
            MainThreadQueue::Post([listener = _listener, text = std::move(message)] { listener->Message(text); });
        });
        // Counted after the posting but under the same lock, so CurrentStatus cannot show bytes
        // whose messages are not yet queued.
        _status.BytesReceived += count;
        if (!fits) return End(std::make_error_code(std::errc::message_size));
        Read();
    }

    void Write() {
        // A send may take only part: of 10000 bytes it takes 6000, say, and 4000 stay. A failed
        // send returns 0, so nothing is erased and the rest waits for room.
        std::error_code error;
        while (!_unsent.empty() && !error) _unsent.erase(0, _socket.send(asio::buffer(_unsent), 0, error));
        if (error == asio::error::would_block) {
            _socket.async_wait(tcp::socket::wait_write, Then(&Channel::WhenWritable));
        } else if (error) {
            // The reader still has the server's last words to deliver, and reports the break after them.
            Log::Info("Socket exception: {}", error.message());
            _unsent.clear();
        }
    }

    void WhenWritable(std::error_code error) {
        if (error) return End(error);
        Write();
    }

    void End(std::error_code error) {
        // Recast as the generic code, which NetworkManager compares with
        // std::errc::connection_refused.
        if (error == asio::error::connection_refused) error = std::make_error_code(std::errc::connection_refused);
        MainThreadQueue::Post([listener = _listener, error] { listener->Ended(error); });
        CloseSocket();
    }

    /// Cancels whatever is pending, which leaves the thread without work and ends it.
    void CloseSocket() {
        // Set before the close, so that the handlers it cancels find the connection closed and
        // post nothing more.
        _status.State = Phase::Closed;
        std::error_code ignored;
        _socket.close(ignored);
    }

    const std::shared_ptr<Listener> _listener;
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context _io;

    mutable std::mutex _mutex;
    tcp::socket _socket{_io};
    std::deque<tcp::endpoint> _addresses;
    Status _status{.State = Phase::Resolving};
    std::string _unsent;
    std::array<char, BufferSize> _buffer{};
    MessageFramer _framer;
};

Connection::Connection(std::string host, std::uint16_t port, Listener listener)
    : _channel(std::make_shared<Channel>(std::move(listener))),
      _receiveThread([channel = _channel, host = std::move(host), port] { channel->Run(host, port); }) {}

Connection::~Connection() {
    // A name look-up cannot be interrupted. That thread is left to finish alone; it will find the channel closed.
    if (_channel->Close() == Phase::Resolving) {
        // The thread's own share keeps the Channel alive until the look-up returns.
        _receiveThread.detach();
    } else {
        _receiveThread.join();
    }
}

Connection::Status Connection::CurrentStatus() const {
    return _channel->CurrentStatus();
}

bool Connection::Send(std::string_view message) {
    return _channel->Send(message);
}

}  // namespace velmora
