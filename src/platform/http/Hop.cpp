#include "platform/http/Hop.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/http/Address.h"

namespace velmora::http {
namespace {

using Target = HttpTransfer::Target;

/// A stream's reader may fall this far behind before the server is held back.
constexpr std::size_t StreamWindowBytes = 256 << 10;
constexpr const char* NotHttp = "The server's answer is not HTTP";

static_assert(sizeof(HttpTransfer::detail) >= CURL_ERROR_SIZE);

/// Ends the hop, keeping the first reason given.
std::size_t Refuse(HttpTransfer& transfer, std::string why) {
    if (transfer.response.Error.empty()) transfer.response.Error = std::move(why);
    return 0;
}

std::string LargerThan(std::size_t bytes) {
    return fmt::format("The answer is larger than {} MB", bytes >> 20);
}

bool IsSpace(char letter) {
    return letter == ' ' || letter == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// "HTTP/1.1 200 OK", "HTTP/1.1 200" or, as the library writes them, "HTTP/2 200"; the status, or 0.
int StatusOf(std::string_view line) {
    std::string_view rest;
    for (const std::string_view version : {"HTTP/1.1 ", "HTTP/1.0 ", "HTTP/2 ", "HTTP/3 "}) {
        if (line.starts_with(version)) rest = line.substr(version.size());
    }
    if (rest.size() < 3 || (rest.size() > 3 && rest[3] != ' ')) return 0;
    if (rest[0] < '1' || rest[0] > '5' || !std::isdigit(static_cast<unsigned char>(rest[1])) ||
        !std::isdigit(static_cast<unsigned char>(rest[2]))) {
        return 0;
    }
    return (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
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
        return bytes;
    }
    // A folded line continues the one before it, which a reader that unfolds it would take as a header of its own
    // elsewhere; browsers refuse them.
    const auto colon = line.find(':');
    if (IsSpace(line.front()) || colon == std::string_view::npos || colon == 0 ||
        std::ranges::any_of(line.substr(0, colon), IsSpace)) {
        return Refuse(transfer, NotHttp);
    }
    std::string name(line.substr(0, colon));
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (!transfer.inBody && name == "location") transfer.location = std::string(value);
    if (!transfer.inBody && name == "transfer-encoding") {
        std::string codings(value);
        std::ranges::transform(codings, codings.begin(), [](unsigned char letter) { return std::tolower(letter); });
        const bool chunked = codings == "chunked" || codings.ends_with(",chunked") || codings.ends_with(" chunked");
        transfer.chunks.at = chunked ? HttpTransfer::Chunks::At::Size : HttpTransfer::Chunks::At::Off;
    }
    return bytes;
}

/// Follows a chunked body as it comes off the connection, before the library takes it apart: the library reads a
/// size as far as its digits go and skips the rest of the line, so "0x4" would end the body and "4zz" pass as 4. Only
/// an extension, after a ";", may follow the digits.
void CheckChunks(HttpTransfer& transfer, std::string_view raw) {
    using At = HttpTransfer::Chunks::At;
    auto& chunks = transfer.chunks;
    const auto refuse = [&] {
        Refuse(transfer, NotHttp);
        chunks.at = At::Off;
    };
    while (!raw.empty() && chunks.at != At::Off && chunks.at != At::Trailers) {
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
            default: break;
        }
    }
}

int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    if (type == CURLINFO_DATA_IN && !transfer.inBody) return 0;
    if (type == CURLINFO_DATA_IN) CheckChunks(transfer, std::string_view(data, size));
    return 0;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.cut || !transfer.response.Error.empty()) return 0;
    // A redirect's own body is read to its end only so that its connection can be used again.
    if (IsRedirect(transfer)) {
        transfer.discarded += bytes;
        return transfer.discarded > transfer.largestBytes && transfer.target != Target::Stream
                   ? Refuse(transfer, LargerThan(transfer.largestBytes))
                   : bytes;
    }
    if (transfer.target != Target::Stream && transfer.received + bytes > transfer.largestBytes) {
        return Refuse(transfer, LargerThan(transfer.largestBytes));
    }
    switch (transfer.target) {
        case Target::Memory:
        case Target::Picture: transfer.response.Body.append(data, bytes); break;
        case Target::File:
            if (!transfer.file.write(data, static_cast<std::streamsize>(bytes))) {
                return Refuse(transfer, "Cannot write the download");
            }
            break;
        case Target::Stream: {
            // A stream that nobody reads is held back at the server, not buffered here; the library keeps these
            // bytes and gives them again once it is let go.
            std::lock_guard lock(transfer.mutex);
            if (transfer.unread.size() >= StreamWindowBytes) {
                transfer.paused = true;
                return CURL_WRITEFUNC_PAUSE;
            }
            transfer.unread.append(data, bytes);
            break;
        }
    }
    transfer.received += bytes;
    return bytes;
}

/// The name on the certificate must be one that it lists as its subject's alternative names: OpenSSL checks it, and
/// never falls back to the common name, as the library would and as browsers no longer do.
CURLcode OnSecureContext(CURL*, void* context, void* user) {
    const auto& transfer = *static_cast<const HttpTransfer*>(user);
    const auto address = Parse(transfer.url);
    if (!address) return CURLE_SSL_CONNECT_ERROR;
    X509_VERIFY_PARAM* checks = SSL_CTX_get0_param(static_cast<SSL_CTX*>(context));
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    const bool named = X509_VERIFY_PARAM_set1_ip_asc(checks, address->Host.c_str()) == 1 ||
                       X509_VERIFY_PARAM_set1_host(checks, address->Host.c_str(), address->Host.size()) == 1;
    return named ? CURLE_OK : CURLE_SSL_CONNECT_ERROR;
}

}  // namespace

bool IsRedirect(const HttpTransfer& transfer) {
    const int status = transfer.status;
    return transfer.location && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
}

Handle OpenHop(HttpTransfer& transfer, void* share, const std::vector<std::string>& pinned,
               std::chrono::milliseconds connectWithin) {
    CURL* hop = curl_easy_init();
    if (!hop) return nullptr;
    transfer.awaitingStatus = true;
    transfer.inBody = false;
    transfer.status = 0;
    transfer.location.reset();
    transfer.discarded = 0;
    transfer.chunks = {};
    transfer.detail[0] = '\0';

    curl_easy_setopt(hop, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(hop, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(hop, CURLOPT_SHARE, share);
    curl_easy_setopt(hop, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(hop, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed by the worker, so that each is counted against the host it leads to.
    curl_easy_setopt(hop, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(hop, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(hop, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<std::int64_t>(connectWithin.count(), 1)));
    curl_easy_setopt(hop, CURLOPT_USERAGENT, "Velmora");
    // Every coding the library can unpack; it says which.
    curl_easy_setopt(hop, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(hop, CURLOPT_TRANSFER_ENCODING, 1L);
    curl_easy_setopt(hop, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(hop, CURLOPT_ERRORBUFFER, transfer.detail);
    if (transfer.target != HttpTransfer::Target::Stream) {
        curl_easy_setopt(hop, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.largestBytes));
    }
    curl_easy_setopt(hop, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(hop, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(hop, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(hop, CURLOPT_HEADERDATA, &transfer);
    // Only to see a chunked body before the library takes it apart; its words go nowhere.
    curl_easy_setopt(hop, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(hop, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(hop, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(hop, CURLOPT_SSL_CTX_FUNCTION, OnSecureContext);
    curl_easy_setopt(hop, CURLOPT_SSL_CTX_DATA, &transfer);
    // The authorities trusted are those that OpenSSL itself is told of, else the system's bundle. Without a folder
    // of them, the library reads the bundle once and keeps it for every connection; the system's folder holds the
    // same authorities as its bundle.
    if (const char* file = std::getenv("SSL_CERT_FILE")) curl_easy_setopt(hop, CURLOPT_CAINFO, file);
    curl_easy_setopt(hop, CURLOPT_CAPATH, std::getenv("SSL_CERT_DIR"));
    if (!pinned.empty()) {
        curl_slist* list = nullptr;
        for (const auto& entry : pinned) list = curl_slist_append(list, entry.c_str());
        curl_easy_setopt(hop, CURLOPT_RESOLVE, list);
        // The library reads the list when the hop starts; it is kept with the transfer.
        transfer.pinned =
            std::shared_ptr<void>(list, [](void* kept) { curl_slist_free_all(static_cast<curl_slist*>(kept)); });
    }
    return hop;
}

void CloseHop(Handle hop) {
    curl_easy_cleanup(static_cast<CURL*>(hop));
}

std::string Outcome(HttpTransfer& transfer, int code) {
    if (!transfer.response.Error.empty()) return transfer.response.Error;
    switch (static_cast<CURLcode>(code)) {
        case CURLE_OK: break;
        // The scheme was checked before: this is an answer that does not begin as HTTP, which the library reads as
        // the protocol's first version and refuses.
        case CURLE_UNSUPPORTED_PROTOCOL: return NotHttp;
        case CURLE_URL_MALFORMAT: return "Not an HTTP or HTTPS address";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return fmt::format("Cannot find the server: {}", transfer.detail);
        case CURLE_COULDNT_CONNECT: return "Cannot connect";
        case CURLE_OPERATION_TIMEDOUT: return "The connection timed out";
        case CURLE_PEER_FAILED_VERIFICATION: return "The server's certificate is not trusted";
        case CURLE_SSL_CACERT_BADFILE: return "Cannot load the trusted certificates";
        case CURLE_SSL_CONNECT_ERROR: return "The secure connection failed";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR: return "The connection broke off";
        case CURLE_BAD_CONTENT_ENCODING: return "The answer cannot be unpacked";
        case CURLE_FILESIZE_EXCEEDED: return LargerThan(transfer.largestBytes);
        case CURLE_WEIRD_SERVER_REPLY: return NotHttp;
        default:
            return transfer.detail[0] ? std::string(transfer.detail) : curl_easy_strerror(static_cast<CURLcode>(code));
    }
    if (IsRedirect(transfer)) return {};
    // Nothing asks conditionally, so a 304 has nothing for us either.
    if (transfer.status >= 300) return fmt::format("The server answered {}", transfer.status);
    return {};
}

}  // namespace velmora::http
