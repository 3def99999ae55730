#include <curl/curl.h>
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include "engine/base/MainThreadQueue.h"
#include "platform/Http.h"
#include "platform/HttpFixtures.h"
#include "platform/TestAuthority.h"
#include "platform/http/Hooks.h"
#include "platform/http/Hop.h"
#include "platform/http/Transfer.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* NotHttp = "The server's answer is not HTTP";
constexpr const char* CannotUnpack = "The answer cannot be unpacked";

void Settle() {
    Http::Settle();
    MainThreadQueue::Drain();
}

/// `text` packed with zlib: `windowBits` 15 + 16 for gzip, 15 for deflate's zlib stream.
std::string Packed(std::string_view text, int windowBits = 15 + 16) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

/// A word list as the chat's filter takes it, of 24,000 bytes, whose packing does not repeat itself much.
std::string WordList() {
    std::string list;
    for (unsigned i = 0; list.size() < 24'000; ++i) list += fmt::format("kelime{}\n", i * 2654435761u % 100'000);
    list.resize(24'000);
    return list;
}

std::string Chunked(std::string_view body) {
    return fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", body.size(), body);
}

class StrictAnswersTest : public testing::Test {
protected:
    // Connections that earlier tests left for reuse are not this test's.
    void SetUp() override { http::ForgetConnections(); }
};

// A packed body is whole only once its packing has reached its end, wherever its framing said it ended: a word list
// cut at half is refused, not kept as half a list. Only the codings unpacked here are asked for, and any other fails.
TEST_F(StrictAnswersTest, APackedAnswerIsASuccessOnlyWhenItsPackingEnds) {
    const std::string list = WordList();
    const std::string gzip = Packed(list), deflate = Packed(list, 15), twice = Packed(Packed(list));
    const std::string half = gzip.substr(0, gzip.size() / 2), halfDeflate = deflate.substr(0, deflate.size() / 2);
    const auto head = [](std::string_view headers) { return fmt::format("HTTP/1.1 200 OK\r\n{}\r\n", headers); };
    const auto sized = [&](std::string_view coding, std::string_view body) {
        return head(fmt::format("Content-Encoding: {}\r\nContent-Length: {}\r\n", coding, body.size())) +
               std::string(body);
    };
    const std::pair<std::string, std::string> cases[] = {
        {sized("gzip", gzip), ""},
        {sized("deflate", deflate), ""},
        {sized("gzip, gzip", twice), ""},
        {head("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + Chunked(gzip), ""},
        {head("Transfer-Encoding: gzip, chunked\r\n") + Chunked(gzip), ""},
        // Cut at half, framed by its length, by its chunks, or by the connection's end.
        {sized("gzip", half), CannotUnpack},
        {sized("deflate", halfDeflate), CannotUnpack},
        {sized("gzip, gzip", twice.substr(0, twice.size() - 9)), CannotUnpack},
        {head("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + Chunked(half), CannotUnpack},
        {head("Content-Encoding: gzip\r\n") + half, CannotUnpack},
        {head("Transfer-Encoding: gzip, chunked\r\n") + Chunked(half), CannotUnpack},
        // Bytes after the packing's end were never part of it.
        {sized("gzip", gzip + "kelime"), CannotUnpack},
        // Not asked for.
        {sized("br", std::string("\x1b\x03\x00\xf8\xa5\x40\x42\x86\x49\x20", 10)), CannotUnpack},
        {sized("zstd", std::string("\x28\xb5\x2f\xfd\x20\x04\x21\x00\x00okey", 13)), CannotUnpack},
        {sized("compress, gzip", gzip), CannotUnpack},
        // Each coding costs a window of its own and a level of the stack, so more than three are not unpacked.
        {sized("gzip, gzip, gzip", Packed(twice)), ""},
        {sized("gzip, gzip, gzip, gzip", Packed(Packed(twice))), CannotUnpack},
        // The chunks come last, or the body's end is a guess.
        {head("Transfer-Encoding: chunked, gzip\r\n") + Chunked(gzip), NotHttp},
        {head("Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n") + Chunked(gzip), NotHttp},
    };
    for (const auto& [answer, error] : cases) {
        HostileServer host([&answer](int socket, const std::atomic<bool>&) {
            SendAll(socket, answer);
            shutdown(socket, SHUT_WR);
        });
        const auto request = Http::Get(host.Url());
        Settle();
        const std::string what = answer.substr(0, answer.find("\r\n\r\n"));
        EXPECT_EQ(request.Response().Error, error) << what;
        EXPECT_EQ(request.Response().Body, error.empty() ? list : "") << what;
    }

    RepeatingServer asked(sized("gzip", gzip));
    const auto words = Http::Get(asked.Url());
    auto radio = Http::Stream(asked.Url() + "live");
    Settle();
    EXPECT_EQ(words.Response().Body, list);
    ASSERT_TRUE(Within(10s, [&] { return asked.Heads().size() == 2; }));
    for (const auto& each : asked.Heads()) {
        // A stream is asked for as it is: what it holds back must be what was sent.
        if (each.starts_with("GET /live")) {
            EXPECT_THAT(each, Not(HasSubstr("Accept-Encoding"))) << each;
        } else {
            EXPECT_THAT(each, HasSubstr("\r\nAccept-Encoding: gzip, deflate\r\n")) << each;
        }
    }
    ASSERT_TRUE(radio.IsDone());
    EXPECT_EQ(radio.Response().Error, CannotUnpack);
    EXPECT_EQ(radio.Read(), "");
}

// A chunked body is whole only with the empty line that ends its trailers; an answer that has no body has no packing
// to end, whatever coding its headers name.
TEST_F(StrictAnswersTest, AnAnswerEndsWhereBothItsFramingAndItsPackingSay) {
    const std::string gzip = Packed("kelime\n");
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\nkelime\n\r\n";
    const std::string packed =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n",
                    gzip.size(), gzip);
    const std::string broke = "The connection broke off";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {chunked + "0\r\nX-Words: many\r\n\r\n", "", "kelime\n"},
        {packed + "0\r\nX-Words: many\r\n\r\n", "", "kelime\n"},
        {chunked + "0\r\n\r\n", "", "kelime\n"},
        // Cut anywhere after its last chunk began, within the line that ends the trailers too.
        {chunked + "0\r\n", broke, ""},
        {chunked + "0\r\n\r", broke, ""},
        {chunked + "0\r\nX-Words: many\r\n\r", broke, ""},
        {packed + "0\r\n\r", broke, ""},
        {chunked + "0\r\nX-Words: ma", broke, ""},
        {chunked + "0\r\nX-Words: many\r\n", broke, ""},
        {packed + "0\r\nX-Words: many\r\n", broke, ""},
        {"HTTP/1.1 204 No Content\r\nContent-Encoding: gzip\r\n\r\n", "", ""},
        {"HTTP/1.1 204 No Content\r\nContent-Encoding: br\r\n\r\n", "", ""},
        {"HTTP/1.1 304 Not Modified\r\nContent-Encoding: gzip\r\n\r\n", "The server answered 304", ""},
    };
    for (const auto& [answer, error, body] : cases) {
        HostileServer host([&answer](int socket, const std::atomic<bool>&) {
            SendAll(socket, answer);
            shutdown(socket, SHUT_WR);
        });
        const auto request = Http::Get(host.Url());
        Settle();
        EXPECT_EQ(request.Response().Error, error) << answer;
        EXPECT_EQ(request.Response().Body, body) << answer;
    }
}

// Where the body ends must not be a guess: a length given twice and differently, a list or a signed length, and a
// version of the protocol that was not asked for are refused, as a server that frames its answers soundly never
// sends them.
TEST_F(StrictAnswersTest, LengthsThatDisagreeAndStatusesNotAskedForAreRefused) {
    const std::string body(24'000, 'k');
    const std::pair<std::string, std::string> cases[] = {
        {"Content-Length: 24000\r\nContent-Length: 12", NotHttp},
        {"Content-Length: 12\r\nContent-Length: 24000", NotHttp},
        {"Content-Length: 12 24000", NotHttp},
        {"Content-Length: 4, 40", NotHttp},
        {"Content-Length: 4,4", NotHttp},
        {"Content-Length: +4", NotHttp},
        {"Content-Length: -4", NotHttp},
        {"Content-Length: 0x4", NotHttp},
        {"Content-Length: 99999999999999999999999", "The answer is larger than 32 MB"},
        {"Content-Length:", NotHttp},
        // The same length twice says where the body ends all the same.
        {"Content-Length: 24000\r\nContent-Length: 24000", ""},
    };
    for (const auto& [lengths, error] : cases) {
        for (const char* status : {"HTTP/1.1 200 OK", "HTTP/2 200", "HTTP/3 200", "HTTP/1.2 200 OK"}) {
            const std::string answer = fmt::format("{}\r\n{}\r\n\r\n{}", status, lengths, body);
            HostileServer host([&answer](int socket, const std::atomic<bool>&) {
                SendAll(socket, answer);
                shutdown(socket, SHUT_WR);
            });
            const auto request = Http::Get(host.Url());
            Settle();
            const bool asked = std::string_view(status).starts_with("HTTP/1.1");
            EXPECT_EQ(request.Response().Error, asked ? error : NotHttp) << status << " " << lengths;
            EXPECT_EQ(request.Response().Body, asked && error.empty() ? body : "") << status << " " << lengths;
        }
    }
}

/// HTTPS on loopback that answers each request on a connection with `answer` and keeps it open for the next, as
/// RepeatingServer does; says which protocols each handshake offered.
class SecureRepeatingServer {
public:
    SecureRepeatingServer(const Authority& authority, std::string answer)
        : _context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free), _answer(std::move(answer)) {
        auto [certificate, key] = authority.Sign();
        SSL_CTX_use_certificate(_context.get(), certificate.get());
        SSL_CTX_use_PrivateKey(_context.get(), key.get());
        SSL_CTX_set_alpn_select_cb(_context.get(), &SecureRepeatingServer::Select, this);
        _host = std::make_unique<HostileServer>(
            [this](int socket, const std::atomic<bool>& stopping) { Serve(socket, stopping); });
    }

    std::string Url() const { return _host->Url("https"); }
    int Accepted() { return _host->Accepted(); }
    /// Each handshake's offer, as "h2,http/1.1".
    std::vector<std::string> Offered() {
        std::lock_guard lock(_mutex);
        return _offered;
    }

private:
    /// Takes HTTP/1.1 whatever else is offered, so that it answers either way.
    static int Select(SSL*, const unsigned char** out, unsigned char* outSize, const unsigned char* in, unsigned inSize,
                      void* user) {
        auto& self = *static_cast<SecureRepeatingServer*>(user);
        std::string offer;
        int chosen = -1;
        for (unsigned at = 0; at < inSize; at += in[at] + 1u) {
            const std::string_view name(reinterpret_cast<const char*>(in + at + 1), in[at]);
            if (name == "http/1.1") chosen = static_cast<int>(at);
            offer += (offer.empty() ? "" : ",") + std::string(name);
        }
        {
            std::lock_guard lock(self._mutex);
            self._offered.push_back(offer);
        }
        if (chosen < 0) return SSL_TLSEXT_ERR_NOACK;
        *out = in + chosen + 1;
        *outSize = in[chosen];
        return SSL_TLSEXT_ERR_OK;
    }

    void Serve(int socket, const std::atomic<bool>& stopping) {
        const std::unique_ptr<SSL, decltype(&SSL_free)> secure(SSL_new(_context.get()), SSL_free);
        SSL_set_fd(secure.get(), socket);
        if (SSL_accept(secure.get()) != 1) return;
        std::string asked;
        char buffer[4096];
        while (!stopping) {
            const int got = SSL_read(secure.get(), buffer, sizeof buffer);
            if (got <= 0) return;
            asked.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = asked.find("\r\n\r\n")) != std::string::npos;) {
                asked.erase(0, end + 4);
                if (SSL_write(secure.get(), _answer.data(), static_cast<int>(_answer.size())) <= 0) return;
            }
        }
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _context;
    std::string _answer;
    std::mutex _mutex;
    std::vector<std::string> _offered;
    std::unique_ptr<HostileServer> _host;
};

// A connection whose answer failed is closed, not kept for the next transfer to its host, over HTTP and HTTPS alike;
// HTTPS offers HTTP/1.1 alone, since HTTP/2 keeps a connection whose stream failed and lets a stream that nobody
// reads run megabytes past its window.
TEST_F(StrictAnswersTest, AFailedConnectionIsNeverUsedAgain) {
    const TempFolder folder;
    const Authority authority("Velmora Test Authority");
    authority.Save(folder.Path() / "trusted.pem");
    setenv("SSL_CERT_FILE", (folder.Path() / "trusted.pem").c_str(), 1);

    const std::string list = WordList(), gzip = Packed(list);
    const std::string whole =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: {}\r\n\r\n{}", gzip.size(), gzip);
    const std::string cut = fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: {}\r\n\r\n{}",
                                        gzip.size() / 2, gzip.substr(0, gzip.size() / 2));
    for (const bool secure : {false, true}) {
        for (const auto& [answer, connections, error] : {std::tuple{whole, 1, ""}, std::tuple{cut, 3, CannotUnpack}}) {
            http::ForgetConnections();
            std::unique_ptr<RepeatingServer> plain;
            std::unique_ptr<SecureRepeatingServer> tls;
            if (secure) {
                tls = std::make_unique<SecureRepeatingServer>(authority, answer);
            } else {
                plain = std::make_unique<RepeatingServer>(answer);
            }
            for (int i = 0; i < 3; ++i) {
                const auto request = Http::Get(secure ? tls->Url() : plain->Url());
                Settle();
                EXPECT_EQ(request.Response().Error, error) << secure << " " << i;
            }
            EXPECT_EQ(secure ? tls->Accepted() : plain->Accepted(), connections) << secure << " " << error;
            if (secure) EXPECT_THAT(tls->Offered(), testing::Each(std::string("http/1.1")));
        }
    }
    unsetenv("SSL_CERT_FILE");
}

// However the library ends a hop, the player and the log are told in the game's words: "Out of memory" for a header
// line without end, "A libcurl function was given a bad argument", "Failed writing received data to
// disk/application" and "HTTP/2 stream 1 was not closed cleanly" reached them.
TEST(HttpOutcome, NoFailureIsToldInTheLibrarysWords) {
    for (int code = 1; code < CURL_LAST; ++code) {
        HttpTransfer transfer;
        transfer.url = "https://pictures.example/avatar.png";
        transfer.largestBytes = 32 << 20;
        const std::string error = http::Outcome(transfer, code);
        EXPECT_FALSE(error.empty()) << code;
        EXPECT_NE(error, curl_easy_strerror(static_cast<CURLcode>(code))) << code;
        EXPECT_THAT(error, Not(testing::AnyOf(HasSubstr("libcurl"), HasSubstr("HTTP/2"), HasSubstr("Out of memory"))))
            << code;
    }
}

}  // namespace
}  // namespace velmora
