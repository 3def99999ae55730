#include "platform/Http.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>

#include "engine/base/MainThreadQueue.h"
#include "local_server/base/WebHost.h"
#include "platform/RadioPlayer.h"
#include "support/TestFiles.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

void Settle() {
    Http::Settle();
    MainThreadQueue::Drain();
}

class HttpTest : public testing::Test {
protected:
    server::WebHost _web{0};
};

TEST_F(HttpTest, AnswersOnTheMainThreadAndOnlyAnOwnerThatIsStillThere) {
    _web.Serve("/words", {"text/plain", "okey"});
    std::vector<std::string> heard;
    const auto note = [&](const HttpResponse& response) { heard.push_back(response.Body); };
    const auto kept = Http::Get(_web.Url("/words"), note);
    auto droppedLate = Http::Get(_web.Url("/words"), note);
    std::ignore = Http::Get(_web.Url("/words"), note);

    Http::Settle();
    droppedLate = {};
    EXPECT_TRUE(heard.empty());
    MainThreadQueue::Drain();
    EXPECT_THAT(heard, ElementsAre("okey"));
}

TEST_F(HttpTest, ReportsEveryKindOfFailure) {
    const TestListener refusing;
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
    for (const char* file : {"/dev/full", "/no/such/folder/file"}) {
        const auto request = Http::Download(_web.Url("/words"), file, 1 << 20);
        Settle();
        EXPECT_FALSE(request.Response().Ok()) << file;
    }
}

// A server that takes the connection and never answers holds the transfer, not whoever lets go of it.
TEST_F(HttpTest, ACancelDoesNotWaitForAConnectionToBeMade) {
    TestListener silent;
    silent.Listen();
    auto request = Http::Get(fmt::format("https://127.0.0.1:{}/", silent.Port()));
    std::this_thread::sleep_for(200ms);
    auto cancelled = std::async(std::launch::async, [&] { request.Cancel(); });
    EXPECT_EQ(cancelled.wait_for(5s), std::future_status::ready);
}

TEST_F(HttpTest, AnEndlessStreamArrivesWholeAndInBoundedPieces) {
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
    for (std::size_t at = 0; at + period.size() <= all.size(); at += period.size()) {
        ASSERT_EQ(all.compare(at, period.size(), period), 0) << at;
    }
}

class RadioPlayerTest : public HttpTest {
protected:
    void SetUp() override {
        _player.OnBufferingStarted.Subscribe([this] { _events.emplace_back("buffering"); }).Detach();
        _player.OnPlaybackStarted.Subscribe([this] { _events.emplace_back("started"); }).Detach();
        _player.OnPlaybackEnded.Subscribe([this] { _events.emplace_back("ended"); }).Detach();
        _player.OnError.Subscribe([this](const auto&, const std::string& why) { _events.push_back(why); }).Detach();
    }

    /// Plays until the player has raised that many events; answers how long that took on the clock.
    Seconds Play(const std::string& path, std::size_t events) {
        _events.clear();
        _player.AddStations({{path, _web.Url(path)}});
        _player.Select(_player.Stations().size() - 1);
        _player.Play();
        const Seconds start = Clock::Time();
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
    constexpr int BytesPerSecond = 48000 / 8;
    std::string sound(5 * BytesPerSecond, '\0');
    std::ifstream(Assets::Root() / "../tools/local_server/data/radio/fasil.mp3").read(sound.data(), std::ssize(sound));
    _web.Serve("/five-seconds", {"audio/mpeg", sound});

    EXPECT_NEAR(Play("/five-seconds", 3).count(), 5, 0.3);
    EXPECT_THAT(_events, ElementsAre("buffering", "started", "ended"));
}

TEST_F(RadioPlayerTest, AStationWithoutSoundIsAnError) {
    _web.Serve("/page", {"text/html", "<html>Moved</html>"});
    _web.Serve("/endless-text", {"text/plain", std::string(4096, 'x'), true});
    const std::pair<const char*, const char*> cases[] = {
        {"/missing", "404"}, {"/page", "Not an MP3"}, {"/endless-text", "Not an MP3"}};
    for (const auto& [path, reason] : cases) {
        Play(path, 2);
        EXPECT_THAT(_events, ElementsAre("buffering", HasSubstr(reason))) << path;
    }
}

}  // namespace
}  // namespace velmora
