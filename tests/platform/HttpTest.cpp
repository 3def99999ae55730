/*
 * Runs the Http client against servers inside the test process: a web host that answers properly,
 * TLS servers with certificates made on the spot, and raw sockets that stay silent or act as a
 * proxy. A test starts a transfer, lets Settle finish it and deliver its callbacks, then reads the
 * request's response or what the callback noted. The radio tests put RadioPlayer on top of the
 * same host and drive it by hand, one update and clock step at a time. Environment variables,
 * pinned addresses and reusable connections outlast a single test, so the tests that set or depend
 * on them also clear them.
 */
#include "platform/Http.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "engine/base/MainThreadQueue.h"
#include "local_server/base/WebHost.h"
#include "platform/HttpFixtures.h"
#include "platform/RadioPlayer.h"
#include "platform/TestAuthority.h"
#include "platform/http/Address.h"
#include "platform/http/Hooks.h"
#include "support/TestFiles.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The order matters: finishing the transfers only queues their callbacks, and draining the queue
// then runs them here. Drained first, the queue could miss the callback of a transfer that ends a
// moment later.
void Settle() {
    Http::Settle();
    MainThreadQueue::Drain();
}

/// Takes every connection and never says a word.
using MuteServer = HostileServer;

class HttpTest : public testing::Test {
protected:
    // Connections that earlier tests left for reuse are not this test's.
    void SetUp() override { http::ForgetConnections(); }

    // As a fixture member it outlives the locals of a test body, so requests and redirecting
    // servers declared there are gone before the host they point at.
    server::WebHost _web{0};
};

/// HTTPS on loopback, with a certificate from `authority`.
class SecureServer {
public:
    // `insecure` is where /insecure redirects to. The constructor waits until the server runs, so
    // a test may use Url at once.
    SecureServer(const Authority& authority, std::string insecure, bool expired = false,
                 const char* alternativeNames = "IP:127.0.0.1") {
        auto [certificate, key] = authority.Sign(expired, alternativeNames);
        _server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
        _server->Get("/words", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("okey", "text/plain");
        });
        _server->Get("/insecure", [insecure](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(insecure);
        });
        // Binding happens before the thread starts, so the port is known here and `_port` is
        // written before another thread exists.
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server->listen_after_bind(); });
        // A server that is not up within 10 seconds fails the test without ending it, since a
        // constructor cannot use the ASSERT macros.
        EXPECT_TRUE(Within(10s, [this] { return _server->is_running(); }));
    }
    ~SecureServer() {
        // Stopping comes first because the thread sits in listen_after_bind until then, and the
        // join would wait for it.
        _server->stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return fmt::format("https://127.0.0.1:{}{}", _port, path); }
    int Port() const { return _port; }

private:
    std::unique_ptr<httplib::SSLServer> _server;
    int _port = 0;
    std::jthread _thread;
};

TEST(HttpAddress, RedirectsResolveAgainstTheAddressThatAnswered) {
    // The base has a port, a directory, a query and a fragment, so each case shows which of them a
    // Location keeps. The capital P shows that the host is carried over as written.
    const auto from = http::Parse("https://Pictures.example:8443/users/7/avatar?size=large#top");
    ASSERT_TRUE(from);
    // A name before a colon is a scheme only if it starts with a letter and no slash precedes the
    // colon, so "1x:y" and "/a:b" are paths. A relative path replaces what follows the last slash:
    // /users/7/avatar with small.png gives /users/7/small.png. A query alone keeps the path, and
    // an empty or fragment-only location keeps path and query, while the base's own #top is
    // dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"http://other.example/a", "http://other.example/a"},
        {"HTTPS://other.example/a", "HTTPS://other.example/a"},
        {"svn+ssh.1-x:rest", "svn+ssh.1-x:rest"},
        {"//cdn.example/b", "https://cdn.example/b"},
        {"/login?next=https://x.example/", "https://Pictures.example:8443/login?next=https://x.example/"},
        {"/a:b", "https://Pictures.example:8443/a:b"},
        {"small.png", "https://Pictures.example:8443/users/7/small.png"},
        {"big/a:b?c=https://x", "https://Pictures.example:8443/users/7/big/a:b?c=https://x"},
        {"?size=small", "https://Pictures.example:8443/users/7/avatar?size=small"},
        {"#bottom", "https://Pictures.example:8443/users/7/avatar?size=large"},
        {"", "https://Pictures.example:8443/users/7/avatar?size=large"},
        {"1x:y", "https://Pictures.example:8443/users/7/1x:y"},
    };
    for (const auto& [location, expected] : cases) EXPECT_EQ(http::Resolve(*from, location), expected) << location;
}

// What is asked for: dot segments resolved, raw bytes escaped, no fragment; lines and other schemes refused.
TEST(HttpAddress, AddressesAreAskedForInTheirProperForm) {
    // In /a/b/../../../c the first two steps up use up b and a, and the third has nothing left to
    // remove, so the result is /c. The letter ç is two bytes in UTF-8 and becomes %C3%A7 in a
    // path, but in a host name it takes the ASCII xn-- form instead.
    const std::pair<std::string, std::string> cases[] = {
        {"https://pictures.example/users/7/../8/./avatar.png#top", "https://pictures.example/users/8/avatar.png"},
        {"http://pictures.example/a/b/../../../c", "http://pictures.example/c"},
        {"http://pictures.example/oyuncu/çiçek resmi.png?ad=ü",
         "http://pictures.example/oyuncu/%C3%A7i%C3%A7ek%20resmi.png?ad=%C3%BC"},
        {"http://pictures.example", "http://pictures.example/"},
        {"https://çiçek.example:8443/a", "https://xn--iek-1lab.example:8443/a"},
        {"http://pictures.example/a\r\nX-Injected: 1", ""},
        {"http://pictures.example/a\n", ""},
        {"ftp://pictures.example/a", ""},
        {"gopher://pictures.example/a", ""},
    };
    for (const auto& [given, asked] : cases) {
        const auto address = http::Parse(given);
        // A refused address yields no value, which the table writes as an empty string.
        EXPECT_EQ(address ? address->Url : "", asked) << given;
    }
}

TEST_F(HttpTest, HttpsTrustsOnlyTheAuthoritiesItIsGivenAndNeverFallsBackToHttp) {
    const TempFolder folder;
    const Authority trusted("Trusted test authority"), stranger("Unknown test authority");
    trusted.Save(folder.Path() / "trusted.pem");
    // Only `trusted` is saved to the file, so certificates signed by `stranger` have no known
    // authority. The variable must be set before the first request.
    setenv("SSL_CERT_FILE", (folder.Path() / "trusted.pem").c_str(), 1);
    _web.Serve("/words", {"text/plain", "plain okey"});
    // The redirect target is a working plain HTTP page. A client that followed it would show
    // "plain okey" as the body, so the empty body expected below proves that it did not.
    const SecureServer good(trusted, _web.Url("/words")), bad(stranger, _web.Url("/words"));
    const SecureServer expired(trusted, _web.Url("/words"), true);
    // Browsers no longer take the common name for the host's.
    const SecureServer commonNameOnly(trusted, _web.Url("/words"), false, nullptr);
    // An international name is certified in its ASCII form.
    const SecureServer international(trusted, _web.Url("/words"), false, "DNS:xn--iek-1lab.test");
    // The pin sends this name and port to loopback without a DNS lookup. It is given in the ASCII
    // form, although the case below asks for the name with its ç.
    http::PinAddresses({fmt::format("xn--iek-1lab.test:{}:127.0.0.1", international.Port())});
    // The certificate names 127.0.0.1, not the name.
    std::string wrongName = good.Url("/words");
    wrongName.replace(wrongName.find("127.0.0.1"), 9, "localhost");

    // Address, expected body, expected error. Wherever an error is expected the body must be
    // empty, so nothing received from a rejected server leaks through.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {good.Url("/words"), "okey", ""},
        {bad.Url("/words"), "", "The server's certificate is not trusted"},
        {expired.Url("/words"), "", "The server's certificate is not trusted"},
        {commonNameOnly.Url("/words"), "", "The server's certificate is not trusted"},
        {fmt::format("https://çiçek.test:{}/words", international.Port()), "okey", ""},
        {wrongName, "", "The server's certificate is not trusted"},
        {good.Url("/insecure"), "", "A secure address was redirected to an insecure one"},
    };
    // The checks in this loop do not end the test on failure, so the clean-up after it is still
    // reached.
    for (const auto& [url, body, error] : cases) {
        const auto request = Http::Get(url);
        Settle();
        EXPECT_EQ(request.Response().Body, body) << url;
        EXPECT_EQ(request.Response().Error, error) << url;
    }
    http::PinAddresses({});
    unsetenv("SSL_CERT_FILE");
}

// Four hosts that take connections and never answer: a few at once to each and a small number in all, the rest
// waiting; those cancelled while waiting never connect, and the others let go of their sockets and threads.
TEST_F(HttpTest, ManyTransfersToSilentServersStayWithinTheBoundAndACancelFreesThem) {
    // Created before the first count, so their listening sockets and acceptor threads belong to
    // the baseline. With no handler, an accepted connection adds a socket but no thread.
    std::array<MuteServer, 4> servers;
    const Held before = HeldNow();
    std::vector<HttpRequest> requests;
    // Spread in turn, 50 to each of the four hosts, far more than may run at once.
    for (int i = 0; i < 200; ++i) requests.push_back(Http::Get(servers[i % servers.size()].Url()));
    const auto accepted = [&] {
        int all = 0;
        for (auto& server : servers) all += server.Accepted();
        return all;
    };
    // Reaching this number needs four times MaxPerHost to be at least MaxAtOnce; keep that in mind
    // when changing either constant or the number of servers.
    ASSERT_TRUE(Within(10s, [&] { return accepted() == Http::MaxAtOnce; }));
    // Long enough for a transfer beyond the bound to show itself.
    std::this_thread::sleep_for(300ms);
    const Held busy = HeldNow();
    EXPECT_EQ(accepted(), Http::MaxAtOnce);
    for (auto& server : servers) EXPECT_LE(server.Accepted(), Http::MaxPerHost);
    // Both ends' sockets are in this process. Threads are counted with room for the pool's watch and for those that
    // the runtime starts on its own under a loaded machine; without the bound there would be 200.
    EXPECT_LE(busy.Sockets - before.Sockets, 2 * Http::MaxAtOnce);
    EXPECT_LE(busy.Threads - before.Threads, Http::MaxAtOnce + 8);

    // The waiting first, so that none of them takes a place that a cancel frees.
    while (!requests.empty()) requests.pop_back();
    // The servers close their ends only when destroyed, so up to MaxAtOnce sockets remain after
    // every client end is gone.
    EXPECT_TRUE(Within(10s, [&] {
        const Held now = HeldNow();
        return now.Sockets - before.Sockets <= Http::MaxAtOnce && now.Threads - before.Threads <= 8;
    }));
    std::this_thread::sleep_for(100ms);
    // Accepted counts every connection ever taken and does not fall when one closes, so an
    // unchanged total means that no waiting request slipped into a freed place.
    EXPECT_EQ(accepted(), Http::MaxAtOnce);
}

// Cut while connecting to a host that never accepts, while waiting for the headers, and in the handshake.
TEST_F(HttpTest, ACancelBeforeTheHeadersFreesTheSocket) {
    TestListener backlogged;
    backlogged.Listen(0);
    MuteServer mute;
    // The third address is the silent server again under https: the client opens the handshake and
    // gets no reply.
    const std::string urls[] = {fmt::format("http://127.0.0.1:{}/", backlogged.Port()), mute.Url(), mute.Url("https")};
    for (const auto& url : urls) {
        const Held before = HeldNow();
        // Taken afresh for each address, because the mute server still holds its ends from earlier
        // rounds. For a connection to it, two sockets appear and one is accepted, so the client
        // has 2 - 1 = 1; after the cancel it is 1 - 1 = 0.
        const int accepted = mute.Accepted();
        // What the server's end keeps is not the client's.
        const auto clientSockets = [&] { return HeldNow().Sockets - before.Sockets - (mute.Accepted() - accepted); };
        auto request = Http::Get(url);
        ASSERT_TRUE(Within(10s, [&] { return clientSockets() > 0; })) << url;
        // Lets the transfer get from an open socket to the stage where it is stuck.
        std::this_thread::sleep_for(100ms);
        request.Cancel();
        EXPECT_TRUE(Within(10s, [&] { return clientSockets() <= 0; })) << url;
    }
}

TEST_F(HttpTest, AnswersOnTheMainThreadAndOnlyAnOwnerThatIsStillThere) {
    _web.Serve("/words", {"text/plain", "okey"});
    std::vector<std::string> heard;
    const auto note = [&](const HttpResponse& response) { heard.push_back(response.Body); };
    const auto kept = Http::Get(_web.Url("/words"), note);
    auto droppedLate = Http::Get(_web.Url("/words"), note);
    // The returned request is a temporary that dies at the end of this statement, so its owner is
    // gone almost before the transfer starts.
    std::ignore = Http::Get(_web.Url("/words"), note);

    // Deliberately not the helper above: the transfers finish, but their callbacks are still
    // queued when `droppedLate` is let go. Its answer must be dropped even this late, leaving one
    // "okey" out of three requests.
    Http::Settle();
    droppedLate = {};
    EXPECT_TRUE(heard.empty());
    MainThreadQueue::Drain();
    EXPECT_THAT(heard, ElementsAre("okey"));
}

TEST_F(HttpTest, ReportsEveryKindOfFailure) {
    const TestListener refusing;
    // `refusing` is not told to listen, so connecting to its port fails. The last three are an
    // empty address, one without a host, and a scheme that must not read from the disk.
    const std::string urls[] = {_web.Url("/missing"),
                                fmt::format("http://127.0.0.1:{}/", refusing.Port()),
                                fmt::format("https://127.0.0.1:{}/", refusing.Port()),
                                "",
                                "http://",
                                "file://" + Assets::Path("data/radio_stations.json").string()};
    for (const auto& url : urls) {
        const auto request = Http::Get(url);
        Settle();
        EXPECT_FALSE(request.Response().Ok()) << url;
        EXPECT_EQ(request.Response().Body, "") << url;
    }

    _web.Serve("/words", {"text/plain", "okey"});
    // /dev/full opens but fails on writing, while the other path cannot be opened at all. The
    // limit is far above the four-byte body, so only the file can be the cause.
    for (const char* file : {"/dev/full", "/no/such/folder/file"}) {
        const auto request = Http::Download(_web.Url("/words"), file, 1 << 20);
        Settle();
        EXPECT_FALSE(request.Response().Ok()) << file;
    }
    const TempFolder folder;
    // The host repeats this body without end. Sixteen pieces of 64 KB make exactly the limit of 1
    // << 20 bytes, and anything beyond must stop the download.
    _web.Serve("/endless", {"application/zip", std::string(64 << 10, 'z'), true});
    const auto endless = Http::Download(_web.Url("/endless"), folder.Path() / "model.zip", 1 << 20);
    Settle();
    EXPECT_EQ(endless.Response().Error, "The answer is larger than 1 MB");
}

// A server that takes the connection and never answers holds the transfer, not whoever lets go of it.
TEST_F(HttpTest, ACancelDoesNotWaitForAConnectionToBeMade) {
    TestListener silent;
    silent.Listen();
    auto request = Http::Get(fmt::format("https://127.0.0.1:{}/", silent.Port()));
    std::this_thread::sleep_for(200ms);
    // Run on another thread so that a cancel which blocks shows up as a timeout here. The future's
    // destructor still waits for the cancel to return.
    auto cancelled = std::async(std::launch::async, [&] { request.Cancel(); });
    EXPECT_EQ(cancelled.wait_for(5s), std::future_status::ready);
}

TEST_F(HttpTest, AnEndlessStreamArrivesWholeAndInBoundedPieces) {
    // The numbers 0 to 4999 run together into 10 + 180 + 2700 + 16000 = 18890 characters. With so
    // long a pattern, a piece lost, doubled or out of order shifts the text and shows in the
    // comparison.
    std::string period;
    for (int i = 0; i < 5000; ++i) period += std::to_string(i);
    _web.Serve("/live", {"text/plain", period, true});
    auto stream = Http::Stream(_web.Url("/live"));
    std::string all;
    ASSERT_TRUE(Eventually([&] {
        const auto piece = stream.Read();
        EXPECT_LT(piece.size(), 512u << 10);
        all += piece;
        return all.size() > (4u << 20);
    }));
    // Only whole periods are compared, at least 222 of them in 4 MB; the unfinished one at the end
    // is left out.
    for (std::size_t at = 0; at + period.size() <= all.size(); at += period.size()) {
        ASSERT_EQ(all.compare(at, period.size(), period), 0) << at;
    }
}

// The picture comes to the main thread decoded, and no larger than asked for.
TEST_F(HttpTest, ALargePictureIsDecodedAndScaledDownBeforeItArrives) {
    // The two halves differ in colour, so the corner pixels checked below reveal a mirrored,
    // cropped or miscoloured result. Scaling from 4096 to 512 divides by 8 and puts the border at
    // column 256.
    Bitmap large(4096, 4096);
    for (int y = 0; y < large.Height; ++y) {
        auto* row = &large.Pixels[static_cast<size_t>(y) * large.Width];
        std::fill_n(row, large.Width / 2, 0xffff0000);
        std::fill_n(row + large.Width / 2, large.Width / 2, 0xff0000ff);
    }
    const TempFolder folder;
    large.SavePng(folder.Path() / "large.png");
    std::ifstream file(folder.Path() / "large.png", std::ios::binary);
    _web.Serve("/large.png", {"image/png", {std::istreambuf_iterator<char>(file), {}}});
    _web.Serve("/page", {"text/html", "<html>Not here</html>"});

    std::shared_ptr<const Bitmap> arrived;
    std::string refused;
    // The body must be empty: the picture arrives in decoded form only, without the encoded bytes
    // beside it.
    const auto picture = Http::GetPicture(_web.Url("/large.png"), 512, [&](const HttpResponse& response) {
        arrived = response.Picture;
        EXPECT_EQ(response.Body, "");
    });
    const auto page =
        Http::GetPicture(_web.Url("/page"), 512, [&](const HttpResponse& response) { refused = response.Error; });
    Settle();
    // Ends the test if the callback did not run or brought no picture, as the lines below
    // dereference it.
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->Width, 512);
    EXPECT_EQ(arrived->Height, 512);
    EXPECT_EQ(arrived->Pixels.front(), 0xffff0000);
    EXPECT_EQ(arrived->Pixels.back(), 0xff0000ff);
    EXPECT_EQ(refused, "Not a PNG or JPEG picture");
}

// A proxy named in the environment carries the transfers, and one that the environment exempts is reached directly.
TEST_F(HttpTest, TransfersGoThroughTheProxyThatTheEnvironmentNames) {
    // Declared before the proxy, whose destructor joins the threads that use them, so both outlive
    // those threads.
    std::mutex mutex;
    std::vector<std::string> asked;
    HostileServer proxy([&](int socket, const std::atomic<bool>&) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            // This blocks without looking at the stopping flag. The server's destructor shuts the
            // socket down, which makes it return and lets the thread end.
            const auto got = recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex);
            asked.push_back(request.substr(0, request.find("\r\n")));
        }
        // The connection stays open after the reply, so the length of 5 is what tells the client
        // that "proxy" is complete.
        SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nproxy");
    });
    _web.Serve("/words", {"text/plain", "okey"});
    setenv("http_proxy", fmt::format("http://127.0.0.1:{}", proxy.Port()).c_str(), 1);
    setenv("no_proxy", "localhost", 1);
    const auto proxied = Http::Get("http://pictures.velmora.test/words");
    // Spelled with localhost rather than taken from Url, because the exemption is matched against
    // the name in the address.
    const auto direct = Http::Get(fmt::format("http://localhost:{}/words", _web.Port()));
    Settle();
    // Cleared after the transfers have finished, so they run with the variables in place, and
    // before the checks, so later tests start without them.
    unsetenv("http_proxy");
    unsetenv("no_proxy");
    EXPECT_EQ(proxied.Response().Body, "proxy");
    EXPECT_EQ(direct.Response().Body, "okey");
    std::lock_guard lock(mutex);
    // A request line with the full address is the form used towards a proxy. Exactly one entry
    // also proves that the exempted transfer did not pass through here.
    EXPECT_THAT(asked, ElementsAre("GET http://pictures.velmora.test/words HTTP/1.1"));
}

class RadioPlayerTest : public HttpTest {
protected:
    void SetUp() override {
        // All four signals write to one list, so the tests can check their order across signals;
        // an error is recorded by its reason alone.
        _player.OnBufferingStarted.Subscribe([this] { _events.emplace_back("buffering"); }).Detach();
        _player.OnPlaybackStarted.Subscribe([this] { _events.emplace_back("started"); }).Detach();
        _player.OnPlaybackEnded.Subscribe([this] { _events.emplace_back("ended"); }).Detach();
        _player.OnError.Subscribe([this](const auto&, const std::string& why) { _events.push_back(why); }).Detach();
    }

    /// Plays until the player has raised that many events; answers how long that took on the clock.
    Seconds Play(const std::string& path, std::size_t events) {
        _events.clear();
        _player.AddStations({{path, _web.Url(path)}});
        // The station just added is the last one, also when earlier calls in the same test have
        // added others.
        _player.Select(_player.Stations().size() - 1);
        _player.Play();
        const Seconds start = Clock::Time();
        // Each round finishes transfers, lets the player react and then moves the clock on by 50
        // ms, so the time answered includes the round in which the last event came.
        EXPECT_TRUE(Eventually([&] {
            Settle();
            _player.Update();
            Clock::Advance(50ms);
            return _events.size() >= events;
        }));
        return Clock::Time() - start;
    }

    RadioPlayer _player;
    std::vector<std::string> _events;
};

TEST_F(RadioPlayerTest, PlaysAProgrammeForAsLongAsItLasts) {
    // 48000 bits a second are 6000 bytes, so five seconds take 30000. This holds only while the
    // recording has that constant bit rate.
    constexpr int BytesPerSecond = 48000 / 8;
    std::string sound(5 * BytesPerSecond, '\0');
    std::ifstream(Assets::Root() / "../tools/local_server/data/radio/fasil.mp3").read(sound.data(), std::ssize(sound));
    _web.Serve("/five-seconds", {"audio/mpeg", sound});

    // The tolerance of 0.3 seconds is six of the 50 ms rounds in Play.
    EXPECT_NEAR(Play("/five-seconds", 3).count(), 5, 0.3);
    EXPECT_THAT(_events, ElementsAre("buffering", "started", "ended"));
}

TEST_F(RadioPlayerTest, AStationWithoutSoundIsAnError) {
    _web.Serve("/page", {"text/html", "<html>Moved</html>"});
    _web.Serve("/endless-text", {"text/plain", std::string(4096, 'x'), true});
    const std::pair<const char*, const char*> cases[] = {
        {"/missing", "404"}, {"/page", "Not an MP3"}, {"/endless-text", "Not an MP3"}};
    // Two events are awaited, buffering and then the error. The endless text has no end to wait
    // for, so the player must give up on it while data still arrives.
    for (const auto& [path, reason] : cases) {
        Play(path, 2);
        EXPECT_THAT(_events, ElementsAre("buffering", HasSubstr(reason))) << path;
    }
}

}  // namespace
}  // namespace velmora
