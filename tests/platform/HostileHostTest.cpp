#include <gmock/gmock.h>
#include <zlib.h>

#include <fstream>

#include "engine/base/MainThreadQueue.h"
#include "local_server/base/WebHost.h"
#include "platform/Http.h"
#include "platform/HttpFixtures.h"
#include "platform/RadioPlayer.h"
#include "platform/http/Hooks.h"
#include "platform/http/NameLookup.h"
#include "support/TestFiles.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

using testing::HasSubstr;

void Settle() {
    Http::Settle();
    MainThreadQueue::Drain();
}

long ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6)) >> 10;
    }
    return 0;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class HostileHostTest : public testing::Test {
protected:
    // Connections that earlier tests left for reuse are not this test's.
    void SetUp() override { http::ForgetConnections(); }

    server::WebHost _web{0};
};

// A status line, then headers without end: long lines meet the byte bound, short ones the line bound, and a redirect's
// headers count towards the answer's. Each fails at once, and what the headers took is given back.
TEST_F(HostileHostTest, HeadersThatNeverEndFailAtTheBound) {
    const auto endless = [](std::string line) {
        return [line](int socket, const std::atomic<bool>& stopping) {
            if (!SendAll(socket, "HTTP/1.1 200 OK\r\n")) return;
            while (!stopping && SendAll(socket, line)) {
            }
        };
    };
    HostileServer longLines(endless("X-Filler: " + std::string(2000, 'a') + "\r\n"));
    HostileServer shortLines(endless("X-Filler: a\r\n"));
    // One line that never ends, which the library would hold whole until it gives up.
    HostileServer oneLine(endless(std::string(4096, 'a')));
    const auto fine = [](int lines, int length) {
        return [=](int socket, const std::atomic<bool>&) {
            std::string answer = "HTTP/1.1 200 OK\r\n";
            for (int i = 0; i < lines; ++i) answer += "X-Filler: " + std::string(length, 'a') + "\r\n";
            // Each answers once, and says so.
            SendAll(socket, answer + "Content-Length: 4\r\nConnection: close\r\n\r\nokey");
        };
    };
    HostileServer sixtyLines(fine(60, 1)), largeButFew(fine(90, 600));
    HostileServer redirecting([&](int socket, const std::atomic<bool>&) {
        std::string answer = "HTTP/1.1 302 Found\r\nLocation: " + sixtyLines.Url() + "\r\n";
        for (int i = 0; i < 60; ++i) answer += "X-Filler: a\r\n";
        SendAll(socket, answer + "Content-Length: 0\r\nConnection: close\r\n\r\n");
    });

    const long before = ResidentMegabytes();
    const std::pair<std::string, std::string> cases[] = {
        {longLines.Url(), "The answer's headers are longer than 64 KB"},
        {shortLines.Url(), "The answer has more than 100 header lines"},
        {oneLine.Url(), "The answer's headers are longer than 64 KB"},
        {redirecting.Url(), "The answer has more than 100 header lines"},
        {sixtyLines.Url(), ""},
        {largeButFew.Url(), ""},
    };
    std::vector<HttpRequest> requests;
    for (const auto& [url, error] : cases) {
        for (int i = 0; i < 3; ++i) requests.push_back(Http::Get(url));
    }
    Settle();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& [url, error] = cases[i / 3];
        ASSERT_TRUE(requests[i].IsDone()) << url;
        EXPECT_EQ(requests[i].Response().Error, error) << url;
        EXPECT_EQ(requests[i].Response().Body, error.empty() ? "okey" : "") << url;
    }
    // Without the bound, each such transfer took about 20 MB a second until its deadline.
    EXPECT_LT(ResidentMegabytes() - before, 64);
}

/// `size` zeros, packed as gzip: a few kilobytes that unpack to as much as a hostile host likes.
std::string PackedZeros(std::size_t size) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string packed;
    for (std::size_t left = size; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            const std::size_t take = std::min(left, zeros.size());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(take);
            left -= take;
        }
        char out[1 << 14];
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        packed.append(out, sizeof out - stream.avail_out);
    }
    for (int result = Z_OK; result != Z_STREAM_END;) {
        char out[1 << 14];
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        result = deflate(&stream, Z_FINISH);
        packed.append(out, sizeof out - stream.avail_out);
    }
    deflateEnd(&stream);
    return packed;
}

// Answers that are cut short, misframed, packed in a way we cannot unpack, or that unpack beyond the bound; and those
// that the library would take as they stand, which are refused here.
TEST_F(HostileHostTest, MalformedAnswersFailSayingWhy) {
    const std::string bomb = PackedZeros(std::size_t(40) << 20);
    const std::string word = PackedZeros(4);
    constexpr const char* NotHttp = "The server's answer is not HTTP";
    const std::pair<std::string, std::string> cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nokey", "The connection broke off"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nokey\r\n0\r\n\r\n", NotHttp},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nokey\r\n", "The connection broke off"},
        // A head that ends before its blank line, which would pass as an empty answer, and a redirect's.
        {"HTTP/1.1 200 OK\r\nConte", "The connection broke off"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n", "The connection broke off"},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", "The connection broke off"},
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/\r\n", "The connection broke off"},
        {"SSH-2.0-OpenSSH\r\n\r\n", NotHttp},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: compress\r\nContent-Length: 4\r\n\r\nokey",
         "The answer cannot be unpacked"},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nokey", "The answer cannot be unpacked"},
        {fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: {}\r\n\r\n{}", bomb.size(), bomb),
         "The answer is larger than 32 MB"},
        {fmt::format(
             "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n"
             "X-Trailer: 1\r\n\r\n",
             word.size(), word),
         ""},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\n\r\nokey", ""},
        // A chunk's size in C's way, or with letters after it: a word list would arrive empty, or cut.
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x4\r\nokey\r\n0\r\n\r\n", NotHttp},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4zz\r\nokey\r\n0\r\n\r\n", NotHttp},
        {"HTTP/1.1 2000 OK\r\nContent-Length: 4\r\n\r\nokey", NotHttp},
        {"HTTP/1.1 200OK\r\nContent-Length: 4\r\n\r\nokey", NotHttp},
        {"HTTP/1.1 200\r\nContent-Length: 4\r\n\r\nokey", ""},
        // Packed, then framed: what comes is the word, not the packed bytes.
        {fmt::format("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n", word.size(),
                     word),
         ""},
        // Nothing asked to switch protocols, so what follows is not the answer.
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: "
         "4\r\n\r\nokey",
         NotHttp},
        // Not a redirect, and nothing was asked conditionally.
        {"HTTP/1.1 304 Not Modified\r\nLocation: http://127.0.0.1:9/\r\n\r\n", "The server answered 304"},
        // A folded line belongs to the header before it.
        {"HTTP/1.1 200 OK\r\nX-Note: a\r\n Location: http://127.0.0.1:9/\r\nContent-Length: 4\r\n\r\nokey", NotHttp},
        {"HTTP/1.1 302 Found\r\nX-Note: a\r\n Location: http://127.0.0.1:9/\r\nContent-Length: 0\r\n\r\n", NotHttp},
    };
    for (const auto& [answer, error] : cases) {
        HostileServer host([&answer](int socket, const std::atomic<bool>&) {
            SendAll(socket, answer);
            shutdown(socket, SHUT_WR);
        });
        const auto request = Http::Get(host.Url());
        Settle();
        EXPECT_EQ(request.Response().Error, error) << answer.substr(0, 80);
        if (error.empty())
            EXPECT_EQ(request.Response().Body, answer.find("okey") != std::string::npos ? "okey" : std::string(4, '\0'))
                << answer.substr(0, 80);
    }
}

// A host's connection is kept for the next transfer to it, a redirect's too, rather than made anew each time.
TEST_F(HostileHostTest, TransfersToAHostUseItsConnectionAgain) {
    RepeatingServer host("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nokey");
    RepeatingServer redirecting(
        fmt::format("HTTP/1.1 302 Found\r\nLocation: {}words\r\nContent-Length: 4\r\n\r\nmove", host.Url()));
    for (int i = 0; i < 10; ++i) {
        const auto request = Http::Get(i % 2 ? host.Url() + "words" : redirecting.Url() + "old");
        Settle();
        EXPECT_EQ(request.Response().Body, "okey") << i;
    }
    EXPECT_EQ(host.Accepted(), 1);
    EXPECT_EQ(redirecting.Accepted(), 1);
    EXPECT_EQ(host.Asked().size(), 10u);
}

// A redirect's "." and ".." segments are resolved, and bytes beyond ASCII in an address are escaped, before they are
// asked for.
TEST_F(HostileHostTest, AddressesAreAskedForInTheirProperForm) {
    RepeatingServer host("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nokey");
    std::mutex mutex;
    std::vector<std::string> redirected;
    HostileServer redirecting([&](int socket, const std::atomic<bool>&) {
        char buffer[4096];
        const auto got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        const std::string asked(buffer, static_cast<std::size_t>(got));
        {
            std::lock_guard lock(mutex);
            redirected.push_back(asked.substr(0, asked.find("\r\n")));
        }
        SendAll(socket,
                asked.starts_with("GET /users/7/")
                    ? "HTTP/1.1 301 Moved\r\nLocation: ../pictures/./large/../small.png\r\nContent-Length: 0\r\n"
                      "Connection: close\r\n\r\n"
                    : "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nokey");
    });
    const std::string urls[] = {
        host.Url() + "oyuncu/çiçek.png",
        host.Url() + "a/./b/../c?x=1",
        redirecting.Url() + "users/7/avatar",
    };
    for (const auto& url : urls) {
        const auto request = Http::Get(url);
        Settle();
        EXPECT_EQ(request.Response().Error, "") << url;
    }
    EXPECT_THAT(host.Asked(),
                testing::ElementsAre("GET /oyuncu/%C3%A7i%C3%A7ek.png HTTP/1.1", "GET /a/c?x=1 HTTP/1.1"));
    std::lock_guard lock(mutex);
    EXPECT_THAT(redirected,
                testing::ElementsAre("GET /users/7/avatar HTTP/1.1", "GET /users/pictures/small.png HTTP/1.1"));
}

// Twenty hosts that each redirect to one: at most six at once reach it, however many started elsewhere.
TEST_F(HostileHostTest, SixAHostAreCountedOnTheHostThatARedirectReaches) {
    HostileServer target;
    std::vector<std::unique_ptr<HostileServer>> hosts;
    for (int i = 0; i < 20; ++i) {
        hosts.push_back(std::make_unique<HostileServer>([&target](int socket, const std::atomic<bool>&) {
            SendAll(socket,
                    fmt::format("HTTP/1.1 302 Found\r\nLocation: {}\r\nContent-Length: 0\r\n\r\n", target.Url()));
        }));
    }
    std::vector<HttpRequest> requests;
    for (const auto& host : hosts) requests.push_back(Http::Get(host->Url()));
    const auto redirected = [&] {
        int all = 0;
        for (const auto& host : hosts) all += host->Accepted();
        return all;
    };
    ASSERT_TRUE(Within(10s, [&] {
        MainThreadQueue::Drain();
        return redirected() == 20;
    }));
    ASSERT_TRUE(Within(10s, [&] { return target.Accepted() == Http::MaxPerHost; }));
    std::this_thread::sleep_for(300ms);
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(target.Accepted(), Http::MaxPerHost);
}

// However many are dropped, and in whichever order, the places that the running ones free go to none of the others.
TEST_F(HostileHostTest, DroppingManyRequestsStartsNoneOfThem) {
    for (const bool newestFirst : {false, true}) {
        std::array<HostileServer, 4> hosts;
        const auto accepted = [&] {
            int all = 0;
            for (auto& host : hosts) all += host.Accepted();
            return all;
        };
        std::vector<HttpRequest> requests;
        for (int i = 0; i < 400; ++i) requests.push_back(Http::GetPicture(hosts[i % hosts.size()].Url(), 64));
        ASSERT_TRUE(Within(10s, [&] { return accepted() == Http::MaxAtOnce; }));
        if (newestFirst) {
            while (!requests.empty()) requests.pop_back();
        } else {
            for (auto& request : requests) request.Cancel();
        }
        // Long enough for the threads that the cancels ended to have handed on their places, and for a frame.
        std::this_thread::sleep_for(300ms);
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(accepted(), Http::MaxAtOnce) << (newestFirst ? "newest first" : "oldest first");
    }
}

// A closed screen's pictures keep their connections for a grace that a quick reopen uses, then give them up, so that
// the next screen's pictures from that host need not wait; shown again, they start afresh.
TEST_F(HostileHostTest, PicturesThatNothingShowsGiveWayAfterAGrace) {
    HostileServer slow;
    std::vector<HttpRequest> closedScreen;
    for (int i = 0; i < 5; ++i) closedScreen.push_back(Http::GetPicture(slow.Url() + std::to_string(i), 64));
    ASSERT_TRUE(Within(10s, [&] { return slow.Accepted() == 5; }));

    for (auto& request : closedScreen) request.SetShown(false);
    std::this_thread::sleep_for(200ms);
    for (auto& request : closedScreen) request.SetShown(true);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(slow.ClosedByClient(), 0);

    for (auto& request : closedScreen) request.SetShown(false);
    EXPECT_TRUE(Within(10s, [&] { return slow.ClosedByClient() == 5; }));
    std::vector<HttpRequest> nextScreen;
    for (int i = 0; i < Http::MaxPerHost; ++i) nextScreen.push_back(Http::GetPicture(slow.Url() + "next", 64));
    // The places that they free are handed on at the next frame.
    EXPECT_TRUE(Within(10s, [&] {
        MainThreadQueue::Drain();
        return slow.Accepted() == 5 + Http::MaxPerHost;
    }));

    nextScreen.clear();
    for (auto& request : closedScreen) request.SetShown(true);
    EXPECT_TRUE(Within(10s, [&] {
        MainThreadQueue::Drain();
        return slow.Accepted() == 5 + Http::MaxPerHost + 5;
    }));
}

// A picture asked for by a screen that is already hidden takes no place at all, not even until the next frame.
TEST_F(HostileHostTest, APictureAskedForHiddenStartsOnlyOnceShown) {
    HostileServer slow;
    auto hidden = Http::GetPicture(slow.Url() + "hidden", 64, {}, false);
    std::this_thread::sleep_for(300ms);
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(slow.Accepted(), 0);
    hidden.SetShown(true);
    EXPECT_TRUE(Within(10s, [&] { return slow.Accepted() == 1; }));
}

// A host that answers a secure handshake a byte at a time, each well within the stall time, is cut at the
// connection's deadline all the same.
TEST_F(HostileHostTest, ATrickledHandshakeEndsAtTheConnectionsDeadline) {
    HostileServer trickling([](int socket, const std::atomic<bool>& stopping) {
        // A handshake record that announces 16 KB, then its bytes one by one.
        if (!SendAll(socket, std::string("\x16\x03\x03\x40\x00", 5))) return;
        while (!stopping && SendAll(socket, std::string(1, '\0'))) std::this_thread::sleep_for(50ms);
    });
    const auto began = std::chrono::steady_clock::now();
    const auto request = Http::Get(trickling.Url("https"));
    Http::Settle(30s);
    MainThreadQueue::Drain();
    EXPECT_EQ(request.Response().Error, "The connection timed out");
    // Bounded per read only, it went on until the record was whole, minutes later.
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_GT(took, 14s);
    EXPECT_LT(took, 20s);
}

/// A name server on loopback that takes every question and never answers.
class DeadNameServer {
public:
    DeadNameServer() : _fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_fd, generic, size) != 0 || getsockname(_fd, generic, &size) != 0) {
            throw std::runtime_error("cannot bind a loopback port");
        }
        http::NameLookup::UseServers(fmt::format("127.0.0.1:{}", ntohs(address.sin_port)));
    }
    DeadNameServer(const DeadNameServer&) = delete;
    ~DeadNameServer() {
        http::NameLookup::UseServers("");
        close(_fd);
    }

private:
    int _fd;
};

/// Drives a lookup as the transfers' thread does, until it is done.
std::string LookUpUntilDone(http::NameLookup& lookup) {
    while (!lookup.Done()) {
        std::vector<pollfd> waiting;
        for (const auto& socket : lookup.Sockets()) {
            waiting.push_back(
                {socket.fd, static_cast<short>((socket.read ? POLLIN : 0) | (socket.write ? POLLOUT : 0)), 0});
        }
        const auto now = std::chrono::steady_clock::now();
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(lookup.Next(now) - now);
        poll(waiting.data(), waiting.size(), static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        lookup.MoveOn(lookup.Sockets(), std::chrono::steady_clock::now());
    }
    return lookup.Error();
}

// A name that the hosts file knows needs no name server. Another ends by the connection's deadline, saying why, and a
// cancel leaves no thread or socket of it behind.
TEST_F(HostileHostTest, ANameServerThatNeverAnswersHoldsNothingPastItsDeadline) {
    const DeadNameServer dead;
    _web.Serve("/words", {"text/plain", "okey"});
    const auto local = Http::Get(fmt::format("http://localhost:{}/words", _web.Port()));
    Settle();
    EXPECT_EQ(local.Response().Error, "");
    EXPECT_EQ(local.Response().Body, "okey");

    // The player is told why, well within the connection's deadline.
    const auto began = std::chrono::steady_clock::now();
    const auto unknown = Http::Get("http://words.velmora.test/tr.txt");
    http::NameLookup lookup("pictures.velmora.test", began + 1s);
    EXPECT_THAT(LookUpUntilDone(lookup), HasSubstr("no name server answered"));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
    Http::Settle(30s);
    MainThreadQueue::Drain();
    EXPECT_THAT(unknown.Response().Error, HasSubstr("no name server answered"));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 16s);

    const Held before = HeldNow();
    auto request = Http::Get("http://pictures.velmora.test/avatar.png");
    ASSERT_TRUE(Within(10s, [&] { return HeldNow().Sockets > before.Sockets; }));
    request.Cancel();
    EXPECT_TRUE(Within(2s, [&] {
        const Held now = HeldNow();
        return now.Sockets <= before.Sockets && now.Threads <= before.Threads;
    }));
}

/// Takes no connection at all, at one address of loopback, as a network whose route goes nowhere: its queue of
/// connections is filled once and never emptied.
class Blackhole {
public:
    Blackhole(int family, const char* address, int port) : _fd(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_storage any{};
        socklen_t size = 0;
        if (family == AF_INET6) {
            const int only = 1;
            setsockopt(_fd, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
            auto& six = reinterpret_cast<sockaddr_in6&>(any);
            six = {.sin6_family = AF_INET6, .sin6_port = htons(static_cast<std::uint16_t>(port))};
            inet_pton(AF_INET6, address, &six.sin6_addr);
            size = sizeof six;
        } else {
            auto& four = reinterpret_cast<sockaddr_in&>(any);
            four = {.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
            inet_pton(AF_INET, address, &four.sin_addr);
            size = sizeof four;
        }
        if (bind(_fd, reinterpret_cast<sockaddr*>(&any), size) != 0 || listen(_fd, 0) != 0) {
            throw std::runtime_error(fmt::format("cannot listen at {}", address));
        }
        // Connections that fill the queue, so that the next ones are never answered.
        for (int i = 0; i < 4; ++i) {
            const int filler = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&any), size);
            _fillers.push_back(filler);
        }
        std::this_thread::sleep_for(100ms);
    }
    Blackhole(const Blackhole&) = delete;
    ~Blackhole() {
        for (const int filler : _fillers) close(filler);
        close(_fd);
    }

private:
    int _fd;
    std::vector<int> _fillers;
};

// A host whose first address never answers is reached at its next: at once on the other family, as a network whose
// IPv6 goes nowhere, and within the connection's deadline at another address of the same family.
TEST_F(HostileHostTest, AHostIsReachedAtItsNextAddressWhenTheFirstNeverAnswers) {
    RepeatingServer host("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nokey");
    const int port = host.Port();
    const Blackhole six(AF_INET6, "::1", port), four(AF_INET, "127.0.0.2", port);
    const std::pair<std::string, std::chrono::milliseconds> cases[] = {
        {fmt::format("pictures.velmora.test:{}:[::1],127.0.0.1", port), 1000ms},
        {fmt::format("pictures.velmora.test:{}:127.0.0.2,127.0.0.1", port), 15000ms},
    };
    for (const auto& [pinned, within] : cases) {
        http::ForgetConnections();
        http::PinAddresses({pinned});
        const auto began = std::chrono::steady_clock::now();
        const auto request = Http::Get(fmt::format("http://pictures.velmora.test:{}/words", port));
        Settle();
        const auto took = std::chrono::steady_clock::now() - began;
        EXPECT_EQ(request.Response().Error, "") << pinned;
        EXPECT_EQ(request.Response().Body, "okey") << pinned;
        EXPECT_LT(took, within) << pinned;
    }
    http::PinAddresses({});
}

/// A name server on loopback that gives every name one IPv6 and one IPv4 address, and says which kinds it was asked.
class NameServer {
public:
    NameServer(const char* six, const char* four) : _fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        inet_pton(AF_INET6, six, _six);
        inet_pton(AF_INET, four, _four);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(_fd, generic, size) != 0 || getsockname(_fd, generic, &size) != 0) {
            throw std::runtime_error("cannot bind a loopback port");
        }
        http::NameLookup::UseServers(fmt::format("127.0.0.1:{}", ntohs(address.sin_port)));
        _thread = std::thread([this] { Serve(); });
    }
    NameServer(const NameServer&) = delete;
    ~NameServer() {
        _stopping = true;
        _thread.join();
        http::NameLookup::UseServers("");
        close(_fd);
    }

    std::set<int> Asked() {
        std::lock_guard lock(_mutex);
        return _asked;
    }

private:
    static constexpr int A = 1, AAAA = 28;

    void Serve() {
        while (!_stopping) {
            pollfd waiting{_fd, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            unsigned char query[512];
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const auto got = recvfrom(_fd, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&from), &size);
            // The question follows the 12 bytes of the header: its name, to a zero byte, then its type and class.
            std::size_t end = 12;
            while (end < static_cast<std::size_t>(std::max<ssize_t>(got, 0)) && query[end]) end += query[end] + 1u;
            if (got < 0 || end + 5 > static_cast<std::size_t>(got)) continue;
            const int type = query[end + 1] << 8 | query[end + 2];
            {
                std::lock_guard lock(_mutex);
                _asked.insert(type);
            }
            std::string answer(reinterpret_cast<const char*>(query), end + 5);
            // An answer, with recursion, to one question, with no other records.
            answer.replace(2, 10, std::string("\x81\x80\0\x01\0\0\0\0\0\0", 10));
            const std::string data = type == AAAA ? std::string(reinterpret_cast<const char*>(_six), 16)
                                     : type == A  ? std::string(reinterpret_cast<const char*>(_four), 4)
                                                  : "";
            if (!data.empty()) {
                answer[7] = 1;
                // The question's name, its type and class, a minute to keep it, and the address.
                answer += std::string("\xc0\x0c\0", 3) + static_cast<char>(type) +
                          std::string("\0\x01\0\0\0\x3c\0", 7) + static_cast<char>(data.size()) + data;
            }
            sendto(_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
        }
    }

    int _fd;
    unsigned char _six[16] = {};
    unsigned char _four[4] = {};
    std::atomic<bool> _stopping = false;
    std::mutex _mutex;
    std::set<int> _asked;
    std::thread _thread;
};

// Every address that the name server gives is handed on, of both families: a host whose IPv6 address never answers,
// as on a network whose IPv6 goes nowhere, is reached at its IPv4 one at once.
TEST_F(HostileHostTest, EveryAddressThatTheNameServerGivesIsTried) {
    RepeatingServer host("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nokey");
    const int port = host.Port();
    const Blackhole six(AF_INET6, "::1", port);
    NameServer names("::1", "127.0.0.1");
    const auto began = std::chrono::steady_clock::now();
    const auto request = Http::Get(fmt::format("http://pictures.velmora.test:{}/words", port));
    Settle();
    EXPECT_EQ(request.Response().Error, "");
    EXPECT_EQ(request.Response().Body, "okey");
    EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
    EXPECT_THAT(names.Asked(), testing::ElementsAre(1, 28));
}

// A complete answer that holds only part of a picture is refused, so the default picture stays.
TEST_F(HostileHostTest, APictureCutShortIsRefused) {
    const std::string jpeg = ReadFile(FixturePath("picture.jpg"));
    const TempFolder folder;
    Bitmap small(64, 48);
    std::ranges::fill(small.Pixels, 0xff2fb5b0);
    small.SavePng(folder.Path() / "small.png");
    const std::string png = ReadFile(folder.Path() / "small.png");

    const std::pair<std::string, std::string> cases[] = {
        {jpeg, ""},
        {jpeg + std::string(16, '\0'), ""},
        {jpeg.substr(0, jpeg.size() / 2), "The picture is cut short"},
        {jpeg.substr(0, jpeg.size() - 2), "The picture is cut short"},
        {png, ""},
        {png.substr(0, png.size() - 12), "The picture is cut short"},
        {png.substr(0, png.size() / 2), "The picture is cut short"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [bytes, error] = cases[i];
        const std::string path = fmt::format("/picture-{}", i);
        _web.Serve(path, {"image/jpeg", bytes});
        const auto request = Http::GetPicture(_web.Url(path), 64);
        Settle();
        EXPECT_EQ(request.Response().Error, error) << i;
        EXPECT_EQ(request.Response().Picture != nullptr, error.empty()) << i;
    }
}

// A stream that nobody reads is held back at the server, not buffered here, and flows again once it is read.
TEST_F(HostileHostTest, AStreamThatNobodyReadsIsHeldBackAtTheServer) {
    std::atomic<std::size_t> sent = 0;
    HostileServer station([&](int socket, const std::atomic<bool>& stopping) {
        if (!SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n")) return;
        const std::string piece(16 << 10, 'x');
        while (!stopping) {
            pollfd waiting{socket, POLLOUT, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const auto count = send(socket, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count < 0 && errno == EAGAIN) continue;
            if (count <= 0) return;
            sent += static_cast<std::size_t>(count);
        }
    });
    auto stream = Http::Stream(station.Url());
    ASSERT_TRUE(Within(10s, [&] { return sent > 0; }));
    // Long enough for every buffer on the way to fill.
    std::this_thread::sleep_for(1s);
    const std::size_t held = sent;
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sent, held);
    EXPECT_LT(held, std::size_t(32) << 20);
    std::size_t read = 0;
    EXPECT_TRUE(Within(10s, [&] {
        read += stream.Read().size();
        return sent > held + (std::size_t(4) << 20);
    }));
    EXPECT_GT(read, std::size_t(0));
}

// The player's stop closes the station's connection at once, whether it was playing or still buffering.
TEST_F(HostileHostTest, TheRadiosStopClosesTheStreamsConnection) {
    const std::string sound = ReadFile(Assets::Root() / "../tools/local_server/data/radio/fasil.mp3");
    ASSERT_FALSE(sound.empty());
    HostileServer station([&](int socket, const std::atomic<bool>& stopping) {
        if (!SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n")) return;
        while (!stopping && SendAll(socket, sound)) {
        }
    });
    HostileServer silent;
    for (auto* host : {&station, &silent}) {
        RadioPlayer player;
        bool started = false;
        player.OnPlaybackStarted.Subscribe([&] { started = true; }).Detach();
        player.AddStations({{"hostile", host->Url() + "live"}});
        player.Play();
        ASSERT_TRUE(Within(10s, [&] {
            player.Update();
            return host->Accepted() == 1 && (host == &silent || started);
        }));
        player.Stop();
        EXPECT_TRUE(Within(1s, [&] { return host->ClosedByClient() == 1; })) << host->Url();
    }
}

}  // namespace
}  // namespace velmora
