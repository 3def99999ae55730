#include "platform/http/Hop.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdlib>

#include "platform/http/Address.h"
#include "platform/http/Head.h"

namespace velmora::http {
namespace {

using Target = HttpTransfer::Target;

/// A stream's reader may fall this far behind before the server is held back.
constexpr std::size_t StreamWindowBytes = 256 << 10;

std::string LargerThan(std::size_t bytes) {
    return fmt::format("The answer is larger than {} MB", bytes >> 20);
}

int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    if (type == CURLINFO_DATA_IN && !transfer.inBody) return 0;
    if (type == CURLINFO_DATA_IN) CheckChunks(transfer, std::string_view(data, size));
    return 0;
}

/// Makes room in a body held in memory. A small one doubles as usual; past a megabyte it takes its cap at once, which
/// the system backs only as its pages are written. Moved as it grew, a large body would hold the block it leaves and
/// the one it moves to together, and the heap would keep each block it left for good.
void Grow(std::string& body, std::size_t needed, std::size_t cap) {
    constexpr std::size_t Doubling = 1 << 20;
    if (needed > body.capacity() && needed > Doubling) body.reserve(std::max(cap, needed));
}

/// An unpacked piece of a body that is not a stream, within its cap.
bool Take(HttpTransfer& transfer, std::string_view piece) {
    if (transfer.received + piece.size() > transfer.largestBytes) {
        Refuse(transfer, LargerThan(transfer.largestBytes));
        return false;
    }
    if (transfer.target == Target::File) {
        if (!transfer.file.write(piece.data(), static_cast<std::streamsize>(piece.size()))) {
            Refuse(transfer, "Cannot write the download");
            return false;
        }
    } else {
        Grow(transfer.response.Body, transfer.response.Body.size() + piece.size(), transfer.largestBytes);
        transfer.response.Body.append(piece);
    }
    transfer.received += piece.size();
    return true;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.cut || !transfer.response.Error.empty()) {
        KeepConnection(transfer, false);
        return 0;
    }
    // A redirect's own body is read to its end only so that its connection can be used again.
    if (IsRedirect(transfer)) {
        transfer.discarded += bytes;
        return transfer.discarded > transfer.largestBytes && transfer.target != Target::Stream
                   ? Refuse(transfer, LargerThan(transfer.largestBytes))
                   : bytes;
    }
    if (transfer.target != Target::Stream) {
        const bool taken = transfer.unpacker.Feed(std::string_view(data, bytes),
                                                  [&](std::string_view piece) { return Take(transfer, piece); });
        if (!taken) return Refuse(transfer, Unpacker::CannotUnpack);
        if (transfer.unpacker.Packed() && transfer.unpacker.Ended()) KeepConnection(transfer, true);
        return bytes;
    }
    {
        // A stream that nobody reads is held back at the server, not buffered here; the library keeps these bytes
        // and gives them again once it is let go.
        std::lock_guard lock(transfer.mutex);
        if (transfer.unread.size() >= StreamWindowBytes) {
            transfer.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        transfer.unread.append(data, bytes);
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
    transfer.length.reset();
    transfer.codings.clear();
    transfer.unpacker.Close();
    transfer.hop = hop;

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
    // HTTP/2 would keep a connection whose stream failed for the next transfer, and let a stream that nobody reads
    // run megabytes ahead of its window.
    curl_easy_setopt(hop, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Only what we unpack ourselves is asked for, and the library unpacks nothing: it would take a packed body cut
    // short for a whole one. A stream is asked for as it is, since what it holds back must be what it was sent.
    curl_easy_setopt(hop, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (transfer.target != HttpTransfer::Target::Stream) {
        curl_slist* asked = curl_slist_append(nullptr, fmt::format("Accept-Encoding: {}", AskedCodings).c_str());
        curl_easy_setopt(hop, CURLOPT_HTTPHEADER, asked);
        transfer.asked =
            std::shared_ptr<void>(asked, [](void* kept) { curl_slist_free_all(static_cast<curl_slist*>(kept)); });
        curl_easy_setopt(hop, CURLOPT_TRANSFER_ENCODING, 1L);
    }
    curl_easy_setopt(hop, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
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

void CloseHop(HttpTransfer& transfer, Handle hop) {
    curl_easy_cleanup(static_cast<CURL*>(hop));
    if (transfer.hop == hop) transfer.hop = nullptr;
}

std::string Outcome(HttpTransfer& transfer, int code) {
    if (!transfer.response.Error.empty()) return transfer.response.Error;
    // The library's own words never reach the player: each failure is told as the game tells it.
    switch (static_cast<CURLcode>(code)) {
        case CURLE_OK: break;
        // The scheme was checked before: this is an answer that does not begin as HTTP, which the library reads as
        // the protocol's first version and refuses.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_RANGE_ERROR: return NotHttp;
        case CURLE_BAD_CONTENT_ENCODING: return Unpacker::CannotUnpack;
        case CURLE_URL_MALFORMAT: return "Not an HTTP or HTTPS address";
        case CURLE_COULDNT_RESOLVE_HOST: {
            const auto address = Parse(transfer.url);
            return fmt::format("Cannot find {}", address ? address->Host : "the server");
        }
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot find the proxy";
        case CURLE_COULDNT_CONNECT: return "Cannot connect";
        case CURLE_OPERATION_TIMEDOUT: return "The connection timed out";
        case CURLE_PEER_FAILED_VERIFICATION: return "The server's certificate is not trusted";
        case CURLE_SSL_CACERT_BADFILE: return "Cannot load the trusted certificates";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED: return "The secure connection failed";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_WRITE_ERROR: return "The connection broke off";
        case CURLE_FILESIZE_EXCEEDED: return LargerThan(transfer.largestBytes);
        // The library holds a header line whole before it hands it on, and gives up on one longer than it can.
        case CURLE_OUT_OF_MEMORY:
            return transfer.inBody ? "There is not enough memory for the answer"
                                   : fmt::format("The answer's headers are longer than {} KB", MaxHeaderBytes >> 10);
        case CURLE_PROXY: return "The proxy refused the connection";
        default: return "Cannot make the transfer";
    }
    // The library ends a hop whose connection closed within the head as if the answer had ended there.
    if (!transfer.inBody) return "The connection broke off";
    // Or within the chunked body's last line, whose end it does not wait for. A 204 and a 304 have no body to end.
    using At = HttpTransfer::Chunks::At;
    if (transfer.chunks.at != At::Off && transfer.chunks.at != At::Ended && transfer.status != 204 &&
        transfer.status != 304) {
        return "The connection broke off";
    }
    // Its framing ended, but its packing did not: what came is not all there is.
    if (transfer.unpacker.Packed() && !transfer.unpacker.Ended() && transfer.status < 300)
        return Unpacker::CannotUnpack;
    if (IsRedirect(transfer)) return {};
    // Nothing asks conditionally, so a 304 has nothing for us either.
    if (transfer.status >= 300) return fmt::format("The server answered {}", transfer.status);
    return {};
}

}  // namespace velmora::http
