#include "platform/http/Head.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ranges>

namespace velmora::http {
namespace {

using Target = HttpTransfer::Target;

bool IsSpace(char letter) {
    return letter == ' ' || letter == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return lower;
}

/// "HTTP/1.1 200 OK" or "HTTP/1.1 200"; the status, or 0. Only HTTP/1.x is asked for, so nothing else is an answer.
int StatusOf(std::string_view line) {
    std::string_view rest;
    for (const std::string_view version : {"HTTP/1.1 ", "HTTP/1.0 "}) {
        if (line.starts_with(version)) rest = line.substr(version.size());
    }
    if (rest.size() < 3 || (rest.size() > 3 && rest[3] != ' ')) return 0;
    if (rest[0] < '1' || rest[0] > '5' || !std::isdigit(static_cast<unsigned char>(rest[1])) ||
        !std::isdigit(static_cast<unsigned char>(rest[2]))) {
        return 0;
    }
    return (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
}

/// A length is its digits alone: no sign, no list, nothing after them.
std::optional<std::uint64_t> LengthOf(std::string_view value) {
    std::uint64_t length = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value.front())) || failed != std::errc{} ||
        end != value.data() + value.size()) {
        return std::nullopt;
    }
    return length;
}

/// Adds each coding that `value` lists to the hop's; false when a list is malformed.
bool AddCodings(HttpTransfer& transfer, std::string_view value) {
    for (const auto part : std::views::split(value, ',')) {
        const std::string coding = Lower(Trimmed(std::string_view(part.begin(), part.end())));
        if (coding.empty() || std::ranges::any_of(coding, IsSpace)) return false;
        transfer.codings.push_back(coding);
    }
    return true;
}

/// Once the head has ended: what the body is unpacked with. A stream is never packed, since it is never asked to be.
/// A 204 has no body, so its coding names what there would have been, and nothing is left to unpack.
std::size_t BeginBody(HttpTransfer& transfer, std::size_t bytes) {
    if (transfer.status >= 300 || transfer.status == 204) return bytes;
    const bool unpackable =
        transfer.target != Target::Stream ||
        std::ranges::all_of(transfer.codings, [](const auto& coding) { return coding == "identity"; });
    if (!unpackable || !transfer.unpacker.Open(transfer.codings)) return Refuse(transfer, Unpacker::CannotUnpack);
    if (transfer.unpacker.Packed()) {
        KeepConnection(transfer, false);
    } else if (transfer.length && *transfer.length <= transfer.largestBytes &&
               (transfer.target == Target::Memory || transfer.target == Target::Picture)) {
        // Grown once to its length, rather than doubled past it.
        transfer.response.Body.reserve(static_cast<std::size_t>(*transfer.length));
    }
    return bytes;
}

}  // namespace

/// Whether the hop's connection may serve another transfer once this one ends: not after an answer that failed, nor
/// after one whose packing has not reached its end, wherever its framing said it ended.
void KeepConnection(HttpTransfer& transfer, bool keep) {
    if (transfer.hop) curl_easy_setopt(static_cast<CURL*>(transfer.hop), CURLOPT_FORBID_REUSE, keep ? 0L : 1L);
}

/// Ends the hop, keeping the first reason given.
std::size_t Refuse(HttpTransfer& transfer, std::string why) {
    if (transfer.response.Error.empty()) transfer.response.Error = std::move(why);
    KeepConnection(transfer, false);
    return 0;
}

/// Each line of the head, its trailers included, counted against the whole transfer's bounds, and checked: the library
/// takes some lines that no server should send.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.cut) return 0;
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > MaxHeaderBytes) {
        return Refuse(transfer, fmt::format("The answer's headers are longer than {} KB", MaxHeaderBytes >> 10));
    }
    if (++transfer.headerLines > MaxHeaderLines) {
        return Refuse(transfer, fmt::format("The answer has more than {} header lines", MaxHeaderLines));
    }
    std::string_view line(data, bytes);
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (transfer.awaitingStatus) {
        transfer.status = StatusOf(line);
        transfer.location.reset();
        transfer.length.reset();
        transfer.codings.clear();
        transfer.chunks = {};
        transfer.awaitingStatus = false;
        // Nothing asks to switch protocols, so what would follow one is not the answer.
        if (transfer.status == 0 || transfer.status == 101) return Refuse(transfer, NotHttp);
        return bytes;
    }
    if (line.empty()) {
        if (transfer.inBody) return bytes;
        // An interim answer is followed by the real one.
        if (transfer.status < 200) {
            transfer.awaitingStatus = true;
            return bytes;
        }
        transfer.inBody = true;
        if (transfer.status >= 400) return Refuse(transfer, fmt::format("The server answered {}", transfer.status));
        return BeginBody(transfer, bytes);
    }
    // A folded line continues the one before it, which a reader that unfolds it would take as a header of its own
    // elsewhere; browsers refuse them.
    const auto colon = line.find(':');
    if (IsSpace(line.front()) || colon == std::string_view::npos || colon == 0 ||
        std::ranges::any_of(line.substr(0, colon), IsSpace)) {
        return Refuse(transfer, NotHttp);
    }
    if (transfer.inBody) return bytes;
    const std::string name = Lower(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (name == "location") transfer.location = std::string(value);
    // Two lengths that differ, or one that is not its digits alone, leave where the body ends to a guess, which
    // another reader on the way may make otherwise.
    if (name == "content-length") {
        const auto length = LengthOf(value);
        if (!length || (transfer.length && *transfer.length != *length)) return Refuse(transfer, NotHttp);
        transfer.length = length;
    }
    if (name == "content-encoding" && !AddCodings(transfer, value)) return Refuse(transfer, NotHttp);
    if (name == "transfer-encoding") {
        // Its codings come after the content's; the chunks, which the library takes apart, only last.
        if (transfer.chunks.at != HttpTransfer::Chunks::At::Off) return Refuse(transfer, NotHttp);
        const std::size_t before = transfer.codings.size();
        if (!AddCodings(transfer, value)) return Refuse(transfer, NotHttp);
        const auto chunked = std::ranges::find(transfer.codings.begin() + static_cast<std::ptrdiff_t>(before),
                                               transfer.codings.end(), "chunked");
        if (chunked != transfer.codings.end() && chunked + 1 != transfer.codings.end()) {
            return Refuse(transfer, NotHttp);
        }
        const bool isChunked = chunked != transfer.codings.end();
        if (isChunked) transfer.codings.erase(chunked);
        transfer.chunks.at = isChunked ? HttpTransfer::Chunks::At::Size : HttpTransfer::Chunks::At::Off;
    }
    return bytes;
}

/// Follows a chunked body as it comes off the connection, before the library takes it apart: the library reads a
/// size as far as its digits go and skips the rest of the line, so "0x4" would end the body and "4zz" pass as 4. Only
/// an extension, after a ";", may follow the digits. The body ends with the line that ends its trailers, whole.
void CheckChunks(HttpTransfer& transfer, std::string_view raw) {
    using At = HttpTransfer::Chunks::At;
    auto& chunks = transfer.chunks;
    const auto refuse = [&] {
        Refuse(transfer, NotHttp);
        chunks.at = At::Off;
    };
    while (!raw.empty() && chunks.at != At::Off && chunks.at != At::Ended) {
        const char letter = raw.front();
        if (chunks.at == At::Data) {
            const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(chunks.left, raw.size()));
            raw.remove_prefix(take);
            chunks.left -= take;
            if (chunks.left == 0) chunks.at = At::DataEnd;
            continue;
        }
        raw.remove_prefix(1);
        switch (chunks.at) {
            case At::Size:
                if (std::isxdigit(static_cast<unsigned char>(letter)) && chunks.digits < 15) {
                    const int digit = std::tolower(static_cast<unsigned char>(letter));
                    chunks.left =
                        chunks.left * 16 + static_cast<std::uint64_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
                    ++chunks.digits;
                    break;
                }
                if (chunks.digits == 0) return refuse();
                chunks.at = At::AfterSize;
                [[fallthrough]];
            case At::AfterSize:
                if (IsSpace(letter)) break;
                if (letter == ';') {
                    chunks.at = At::Extension;
                } else if (letter == '\r') {
                    chunks.at = At::SizeEnd;
                } else if (letter == '\n') {
                    chunks.at = chunks.left == 0 ? At::Trailers : At::Data;
                } else {
                    return refuse();
                }
                break;
            case At::Extension:
                if (letter == '\n') chunks.at = chunks.left == 0 ? At::Trailers : At::Data;
                break;
            case At::SizeEnd:
                if (letter != '\n') return refuse();
                chunks.at = chunks.left == 0 ? At::Trailers : At::Data;
                break;
            case At::DataEnd:
                if (letter == '\r') {
                    chunks.at = At::DataEndLine;
                    break;
                }
                [[fallthrough]];
            case At::DataEndLine:
                if (letter != '\n') return refuse();
                chunks = {At::Size, 0, 0};
                break;
            // The library takes the body as whole once the empty line that ends the trailers has begun.
            case At::Trailers:
                if (letter == '\r') {
                    chunks.at = At::LastLineEnd;
                } else {
                    chunks.at = letter == '\n' ? At::Ended : At::TrailerLine;
                }
                break;
            case At::TrailerLine:
                if (letter == '\n') chunks.at = At::Trailers;
                break;
            case At::LastLineEnd:
                if (letter != '\n') return refuse();
                chunks.at = At::Ended;
                break;
            default: break;
        }
    }
}

}  // namespace velmora::http
