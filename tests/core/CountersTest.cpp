/*
 * Checks the texts that count or roll towards an amount, and the pictures fetched over HTTP. The
 * counter tests start an animation on a Text and move it on with RunFor, which advances the clock
 * and then steps the scene, so no real time has to pass. They read the text back as a number to
 * check its limits. The texture test serves a temporary folder from a local server on a second
 * thread.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

#include "core/Configuration.h"
#include "core/Counters.h"
#include "core/RemoteTexture.h"
#include "engine/base/Random.h"
#include "engine/draw/Text.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

void RunFor(Seconds time) {
    // The clock moves first, so that the step already sees the new time.
    Clock::Advance(time);
    Scene::Step();
}

TEST(Counters, EndOnTheExactAmountInTheirOwnFormat) {
    Configuration::Current().Locale = "tr-TR";
    auto* full = Scene::Root()->AddChild("full")->Add<Text>();
    auto* medium = Scene::Root()->AddChild("medium")->Add<Text>();
    // This is 2^53 + 1, which a double can't hold, so the last frame must show the integer itself
    // and not an interpolated value.
    Helpers::DOCounter(full, 0, 9'007'199'254'740'993, 1s);
    Helpers::DOCounterWithM(medium, 0, 1'234'567, 1s);
    // Three frames of 0.6 s make 1.8 s, well past the end of the 1 s count.
    for (int frame = 0; frame < 3; ++frame) RunFor(0.6s);
    EXPECT_EQ(full->Source(), "9,007,199,254,740,993");
    // The short form follows the Turkish locale with a decimal comma, while the full form above
    // keeps its commas between thousands.
    EXPECT_EQ(medium->Source(), "1,23Mn");
}

/// The digits of a text read as one number, as a player reads "+10,047".
std::int64_t NumberIn(const std::string& text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char letter) { return letter >= '0' && letter <= '9'; });
    // -1 tells a text without digits from one that shows 0.
    return digits.empty() ? -1 : std::stoll(digits);
}

TEST(Counters, NeverShowANumberPastEitherEndWhateverTheEase) {
    Configuration::Current().Locale = "en-US";
    Random::Seed(7);
    constexpr Seconds Frame{1.0 / 60};
    struct Count {
        std::int64_t From, To;
    };
    // The back and elastic eases leave the range from 0 to 1 on their way, which would carry an
    // unlimited counter past its ends.
    for (const Ease ease :
         {Ease::Linear, Ease::OutBack, Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::OutBounce}) {
        // One count goes up and one goes down to 0, where going too far would give a negative
        // number.
        for (const auto [from, to] : {Count{9'500, 10'000}, Count{1'194'144, 0}}) {
            auto* counter = Scene::Root()->AddChild("counter")->Add<Text>();
            auto* rolled = Scene::Root()->AddChild("rolled")->Add<Text>();
            // The rolled text always ends on the larger amount, so the same upper limit serves
            // both texts.
            const std::string won = "+" + Helpers::ToCurrency(std::max(from, to));
            Helpers::DOCounter(counter, from, to, 0.5s).Ease(ease);
            Helpers::DOScramble(rolled, won, 0.5s).Ease(ease);
            // 40 frames of 1/60 s are about 0.67 s, enough to finish the 0.5 s animation before
            // the final texts are compared.
            for (int frame = 0; frame < 40; ++frame) {
                RunFor(Frame);
                const std::int64_t counted = NumberIn(counter->Source());
                EXPECT_GE(counted, std::min(from, to)) << counter->Source();
                EXPECT_LE(counted, std::max(from, to)) << counter->Source();
                EXPECT_LE(NumberIn(rolled->Source()), std::max(from, to)) << rolled->Source();
            }
            EXPECT_EQ(counter->Source(), Helpers::ToCurrency(to, {}));
            EXPECT_EQ(rolled->Source(), won);
        }
    }
}

TEST(Counters, RollOnlyTheDigitsNotYetSettled) {
    Random::Seed(11);
    for (const auto& [text, settled] : {std::pair{"+10,000", 0.0f}, std::pair{"+8.008", 0.5f},
                                        std::pair{"+99,999", 0.0f}, std::pair{"1,234,567", 0.4f}}) {
        const std::string own = text;
        // The count is cut down to a whole number: 0.5 of the 6 characters in "+8.008" keeps
        // "+8.", and 0.4 of the 9 in "1,234,567" is 3.6, which keeps "1,2".
        const auto standing = static_cast<std::size_t>(settled * static_cast<float>(own.size()));
        std::set<std::string> seen;
        for (int draw = 0; draw < 200; ++draw) {
            const std::string rolled = Helpers::Scrambled(own, settled);
            seen.insert(rolled);
            ASSERT_EQ(rolled.size(), own.size());
            EXPECT_EQ(rolled.substr(0, standing), own.substr(0, standing));
            for (std::size_t i = 0; i < own.size(); ++i) {
                // Signs and separators stay in place, so the text keeps its shape while its digits
                // roll.
                if (own[i] < '0' || own[i] > '9') EXPECT_EQ(rolled[i], own[i]) << rolled;
            }
            EXPECT_LE(NumberIn(rolled), NumberIn(own)) << rolled;
        }
        // Guards against a roll that passes the checks above by never changing anything.
        EXPECT_GT(seen.size(), 1u) << own;
        EXPECT_EQ(Helpers::Scrambled(own, 1), own);
    }
}

TEST(RemoteTextures, AreNullUnlessAPictureArrives) {
    const TempFolder folder;
    Bitmap(3, 2).SavePng(folder.Path() / "picture.png");
    Files::Replace(folder.Path() / "broken.png", "not a picture");
    httplib::Server server;
    server.set_mount_point("/", folder.Path());
    // Lets the system pick a free port, so that the test can't clash with another server.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until server.stop(), which therefore has to come before the thread is
    // joined at the end of the scope.
    std::jthread serving([&] { server.listen_after_bind(); });

    const auto widthOf = [&](const char* name) {
        const auto download = Helpers::GetRemoteTexture(fmt::format("http://127.0.0.1:{}/{}", port, name));
        Http::Settle();
        while (download.IsRunning()) RunFor(40ms);
        // The task has finished by now, so its result can be taken directly, without a coroutine
        // to await it.
        const auto picture = download.await_resume();
        return picture ? picture->Width : -1;
    };
    EXPECT_EQ(widthOf("picture.png"), 3);
    // This file is served like the first one but can't be decoded; the next one isn't there at
    // all. Both have to end as null.
    EXPECT_EQ(widthOf("broken.png"), -1);
    EXPECT_EQ(widthOf("missing.png"), -1);
    server.stop();
}

}  // namespace
}  // namespace velmora
