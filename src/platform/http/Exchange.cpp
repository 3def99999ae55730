/*
 * Sends one GET over a new connection and turns the answer into a status, an error, a redirect or
 * a body. Bytes run one way: Reader buffers them, ReadHead parses the head, ReadBody undoes the
 * framing, Inflater unpacks where needed, and Receive stores or queues the result. False handed
 * back along that chain stops the body quietly, with the error already in the transfer or a cut
 * noticed; malformed or broken input throws out of Exchange instead. Header bytes and lines are
 * counted in the transfer, so interim answers and trailers use up the same allowance.
 */
#include "platform/http/Exchange.h"

#include <fmt/format.h>
#include <zlib.h>

#include <charconv>

#include "platform/http/Connection.h"

namespace velmora::http {
namespace {

using Target = HttpTransfer::Target;

// Once this much lies unread, Receive waits. The test comes before the append, so the queue can
// pass the mark by up to one piece, at most ReadBytes.
constexpr std::size_t StreamWindowBytes = 256 << 10;
constexpr std::size_t StreamFlowingBytes = 64 << 10;
// Size of the Reader's buffer and of the Inflater's output buffer, and so the most that Receive is
// given at once.
constexpr std::size_t ReadBytes = 16 << 10;
/// A chunk's size line: a number and, rarely, a short extension.
constexpr std::size_t ChunkLineBytes = 1024;

struct NotHttp : std::runtime_error {
    NotHttp() : std::runtime_error("The server's answer is not HTTP") {}
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII would be where char is signed.
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return lower;
}

// The result points into the given text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// Buffered reads of one connection.
class Reader {
public:
    explicit Reader(Connection& connection) : _connection(connection) {}

    /// A line without its ending; nullopt when more than `most` bytes come without one. Throws at the stream's end.
    std::optional<std::string> Line(std::size_t most) {
        std::string line;
        for (;;) {
            if (_at == _buffer.size() && !Fill()) throw std::runtime_error("The connection broke off");
            const auto end = _buffer.find('\n', _at);
            // Up to and including the line feed, or all that is buffered when there is none yet.
            // With "ab\ncd" buffered, 3 bytes are taken and "cd" stays for the next call.
            const std::size_t take = (end == std::string::npos ? _buffer.size() : end + 1) - _at;
            if (line.size() + take > most) return std::nullopt;
            line.append(_buffer, _at, take);
            _at += take;
            if (end != std::string::npos) break;
        }
        // Counted before the ending is stripped, so that empty lines use up the header allowance
        // too.
        _lastLineBytes = line.size();
        // The loop ends only after a line feed was appended, so there is one to remove. The
        // carriage return before it is optional.
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    /// With its ending.
    std::size_t LastLineBytes() const { return _lastLineBytes; }

    /// Some of the bytes that follow, at most `most`; empty at the stream's end.
    std::string_view Some(std::size_t most) {
        if (_at == _buffer.size() && !Fill()) return {};
        const std::size_t take = std::min(most, _buffer.size() - _at);
        // A view into the buffer, good only until the next call on this reader, which may refill
        // it.
        const std::string_view some(_buffer.data() + _at, take);
        _at += take;
        return some;
    }

private:
    // Called only when the buffer is used up, as it overwrites it. The second resize trims it to
    // what Read returned, so an empty buffer means the end of the stream.
    bool Fill() {
        _buffer.resize(ReadBytes);
        _buffer.resize(_connection.Read(_buffer.data(), _buffer.size()));
        _at = 0;
        return !_buffer.empty();
    }

    Connection& _connection;
    std::string _buffer;
    std::size_t _at = 0;
    std::size_t _lastLineBytes = 0;
};

struct Head {
    int Status = 0;
    // Absent is not the same as 0: without a length or chunks the body runs until the connection
    // closes, while 0 means an empty body.
    std::optional<std::size_t> Length;
    bool Chunked = false;
    // In lower case, empty when not given. A list such as "gzip, deflate" equals none of the names
    // that ReadBody knows and is refused there.
    std::string Encoding;
    std::optional<std::string> Location;
};

/// One header line, counted against the whole transfer's bounds.
std::string HeaderLine(Reader& reader, HttpTransfer& transfer) {
    const auto tooLong = [] {
        return std::runtime_error(fmt::format("The answer's headers are longer than {} KB", MaxHeaderBytes >> 10));
    };
    // Keeps the subtraction below from wrapping round. With 65,000 of the 65,536 bytes used, the
    // next line may have 536, its ending included.
    if (transfer.headerBytes >= MaxHeaderBytes) throw tooLong();
    auto line = reader.Line(MaxHeaderBytes - transfer.headerBytes);
    if (!line) throw tooLong();
    transfer.headerBytes += reader.LastLineBytes();
    if (++transfer.headerLines > MaxHeaderLines) {
        throw std::runtime_error(fmt::format("The answer has more than {} header lines", MaxHeaderLines));
    }
    return std::move(*line);
}

/// The status and headers of the answer, past any that only say to wait for it.
Head ReadHead(Reader& reader, HttpTransfer& transfer) {
    for (;;) {
        // Made anew for each round, so that nothing from an interim answer's headers carries over
        // into the real one.
        Head head;
        const std::string status = HeaderLine(reader, transfer);
        // "HTTP/1.1 200" is the shortest line accepted, 12 characters with the status at 9 to 11.
        // The size is tested before index 8 is read.
        if (!status.starts_with("HTTP/1.") || status.size() < 12 || status[8] != ' ') throw NotHttp();
        const auto parsed = std::from_chars(status.data() + 9, status.data() + 12, head.Status);
        // The range also catches a status that is not three digits: "20x" parses as 20 and falls
        // below 100.
        if (parsed.ec != std::errc{} || head.Status < 100 || head.Status > 599) throw NotHttp();

        for (std::string line; !(line = HeaderLine(reader, transfer)).empty();) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) throw NotHttp();
            const std::string name = Lower(Trimmed(std::string_view(line).substr(0, colon)));
            const std::string_view value = Trimmed(std::string_view(line).substr(colon + 1));
            if (name == "content-length") {
                std::size_t length = 0;
                const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), length);
                // The whole value must be a number that fits: "12a", an empty value and an
                // overflow are all refused. A repeated length passes only if it is equal.
                if (failed != std::errc{} || end != value.data() + value.size()) throw NotHttp();
                if (head.Length && *head.Length != length) throw NotHttp();
                head.Length = length;
            } else if (name == "transfer-encoding") {
                head.Chunked = Lower(value).find("chunked") != std::string::npos;
            } else if (name == "content-encoding") {
                head.Encoding = Lower(value);
            } else if (name == "location") {
                head.Location = std::string(value);
            }
        }
        if (head.Status >= 200) return head;
    }
}

/// Unpacks a gzip or zlib body as it comes.
class Inflater {
public:
    Inflater() {
        // 15 is the largest window, and the added 32 makes zlib tell gzip from zlib by the header,
        // so one Inflater serves both encodings.
        if (inflateInit2(&_stream, 15 + 32) != Z_OK) throw std::runtime_error("The answer cannot be unpacked");
    }
    // A copy would share zlib's internal state, and both destructors would free it.
    Inflater(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&_stream); }

    /// Hands on what `packed` unpacks to; false when `take` wants no more.
    template <typename Take>
    bool Feed(std::string_view packed, Take&& take) {
        _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        _stream.avail_in = static_cast<uInt>(packed.size());
        // Bytes that come after the packed data's own end are ignored.
        while (!_ended) {
            char out[ReadBytes];
            _stream.next_out = reinterpret_cast<Bytef*>(out);
            _stream.avail_out = sizeof out;
            const int result = inflate(&_stream, Z_NO_FLUSH);
            // Nothing more can be made of what has come so far.
            if (result == Z_BUF_ERROR) break;
            if (result != Z_OK && result != Z_STREAM_END) throw std::runtime_error("The answer cannot be unpacked");
            _ended = result == Z_STREAM_END;
            const std::size_t made = sizeof out - _stream.avail_out;
            if (made > 0 && !take(std::string_view(out, made))) return false;
            // A full buffer may leave more to come out of what was put in.
            if (_stream.avail_in == 0 && _stream.avail_out > 0) break;
        }
        return true;
    }

    bool Ended() const { return _ended; }

private:
    z_stream _stream{};
    bool _ended = false;
};

/// Takes what arrived; false ends the transfer, its error said or its cut noticed.
bool Receive(HttpTransfer& transfer, std::string_view bytes, const std::function<void()>& flowing) {
    if (transfer.cut) return false;
    // Counts unpacked bytes, since Receive sits behind the Inflater, so a small packed answer
    // cannot grow past the limit. It is tested before storing; a stream has no limit.
    if (transfer.target != Target::Stream && transfer.received + bytes.size() > transfer.largestBytes) {
        transfer.response.Error = fmt::format("The answer is larger than {} MB", transfer.largestBytes >> 20);
        return false;
    }
    switch (transfer.target) {
        case Target::Memory:
        case Target::Picture: transfer.response.Body.append(bytes); break;
        case Target::File:
            if (!transfer.file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
                transfer.response.Error = "Cannot write the download";
                return false;
            }
            break;
        case Target::Stream: {
            // A stream that nobody reads is held back at the server, not buffered here.
            std::unique_lock lock(transfer.mutex);
            // There is no time limit here, so whoever takes bytes out or sets the cut has to
            // notify roomMade.
            transfer.roomMade.wait(lock, [&] { return transfer.cut || transfer.unread.size() < StreamWindowBytes; });
            if (transfer.cut) return false;
            transfer.unread.append(bytes);
            break;
        }
    }
    transfer.received += bytes.size();
    // Called after the lock is released, so the callback may take the mutex itself. Nothing here
    // sets settled, so later pieces call it again until it is set.
    if (transfer.target == Target::Stream && transfer.received >= StreamFlowingBytes && !transfer.settled) flowing();
    return true;
}

/// The body, framed by its length, its chunks or the connection's end, and unpacked when it is packed.
void ReadBody(Reader& reader, HttpTransfer& transfer, const Head& head, const std::function<void()>& flowing) {
    std::optional<Inflater> inflater;
    if (head.Encoding == "gzip" || head.Encoding == "x-gzip" || head.Encoding == "deflate") {
        inflater.emplace();
    } else if (!head.Encoding.empty() && head.Encoding != "identity") {
        throw std::runtime_error("The answer cannot be unpacked");
    }
    const auto take = [&](std::string_view bytes) { return Receive(transfer, bytes, flowing); };
    const auto deliver = [&](std::string_view bytes) { return inflater ? inflater->Feed(bytes, take) : take(bytes); };
    // The length is that of the framed bytes, before unpacking. False means that the receiver
    // wants no more, while a stream that ends early throws.
    const auto exactly = [&](std::size_t length) {
        while (length > 0) {
            const auto some = reader.Some(length);
            if (some.empty()) throw std::runtime_error("The connection broke off");
            if (!deliver(some)) return false;
            length -= some.size();
        }
        return true;
    };

    // These have no body whatever their headers say. Returning here also skips the last check,
    // which would find a packed body unfinished.
    if (head.Status == 204 || head.Status == 304) return;
    // Chunks win over a length when both are given.
    if (head.Chunked) {
        for (;;) {
            const auto line = reader.Line(ChunkLineBytes);
            if (!line) throw NotHttp();
            std::size_t size = 0;
            const auto parsed = std::from_chars(line->data(), line->data() + line->size(), size, 16);
            // Hexadecimal, and the rest of the line is passed over: "1a;x" gives 26. A line that
            // does not start with a hex digit is refused.
            if (parsed.ec != std::errc{} || parsed.ptr == line->data()) throw NotHttp();
            if (size == 0) break;
            if (!exactly(size)) return;
            // Two bytes leave room for the line ending alone. Anything else after a chunk's data
            // gives nullopt or some text, and both differ from the empty string.
            if (reader.Line(2) != std::string()) throw NotHttp();
        }
        // Trailers count as headers.
        while (!HeaderLine(reader, transfer).empty()) {
        }
    } else if (head.Length) {
        if (!exactly(*head.Length)) return;
    } else {
        for (auto some = reader.Some(ReadBytes); !some.empty(); some = reader.Some(ReadBytes)) {
            if (!deliver(some)) return;
        }
    }
    // The framing may end properly while the packed data inside it does not. After a cut that is
    // expected, so it is not reported.
    if (inflater && !inflater->Ended() && !transfer.cut) throw std::runtime_error("The answer cannot be unpacked");
}

}  // namespace

Answer Exchange(HttpTransfer& transfer, const Endpoint& endpoint, const std::string& ip, SteadyTime connectBy,
                const std::function<void()>& flowing) {
    std::optional<Connection> connection;
    try {
        connection.emplace(transfer, endpoint.Host, ip, endpoint.Port, endpoint.Secure, connectBy);
    } catch (const ConnectionError& error) {
        // The reason is stored even when the next address may be tried. A cut leaves no error, as
        // it is not the server's failure.
        if (!transfer.cut) transfer.response.Error = error.what();
        return {std::nullopt, error.Unreachable};
    }
    connection->Write(
        fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\nUser-Agent: Velmora\r\nAccept-Encoding: gzip, "
                    "deflate\r\nConnection: close\r\n\r\n",
                    endpoint.Path, endpoint.Authority));
    Reader reader(*connection);
    const Head head = ReadHead(reader, transfer);
    transfer.response.Status = head.Status;
    // A redirect's body is left unread, and the connection closes on return. A 3xx without a
    // Location goes on and is read like an ordinary answer.
    if (head.Status >= 300 && head.Status < 400 && head.Location) return {head.Location, false};
    if (head.Status >= 400) {
        transfer.response.Error = fmt::format("The server answered {}", head.Status);
        return {};
    }
    ReadBody(reader, transfer, head, flowing);
    return {};
}

}  // namespace velmora::http
