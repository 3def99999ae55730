#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class PictureBudget : public Journey {
protected:
    void SetUp() override {
        LogInAsGuest();
        Game().Until(ViewKey::Lobby);
        Renderer::Open("", Renderer::Mode::Unwatched);
        // Drawn like a player's frames, so that hidden pictures are swept as they would be.
        Game().RunFrame = [](Seconds elapsed) {
            Engine::Frame(elapsed);
            Renderer::DrawFrame();
        };
    }

    void ShowAlone(ViewKey key) {
        for (auto* view : ViewManager::Instance()->OpenViews()) {
            if (view->LayerId() != ViewLayer::Page) view->Hide();
        }
        Game().Show(key);
        // Held back until its pictures are painted, it opens from the start.
        const auto* view = ViewManager::Instance()->GetView(key);
        Game().Until([&] { return !view->Object()->IsHeld(); }, 1s);
        Game().Wait(1s);
    }
};

TEST_F(PictureBudget, HiddenScreensGiveTheirPicturesBackAndMakeThemAgainAlike) {
    ShowAlone(ViewKey::Shop);
    const Bitmap first = Renderer::Capture();
    // What the open shop makes anew by itself, for its counters and sparkles.
    const int settled = Renderer::TexturesMade();
    Game().Wait(1s);
    const int byItself = Renderer::TexturesMade() - settled;

    for (const ViewKey key : {ViewKey::LuckyWheel, ViewKey::Vip, ViewKey::PiggyBank, ViewKey::DailyBonus,
                              ViewKey::Friends, ViewKey::Settings}) {
        ShowAlone(key);
        const auto kept = Renderer::KeptTextureBytes();
        EXPECT_LE(kept.Idle, Renderer::IdleTextureBudget()) << ToString(key);
        EXPECT_GT(kept.Idle, 0u) << "hidden screens' pictures are kept within the budget";
        EXPECT_GT(kept.All, kept.Idle) << "what is on screen is kept whatever its size";
    }

    const int made = Renderer::TexturesMade();
    ShowAlone(ViewKey::Shop);
    EXPECT_GT(Renderer::TexturesMade() - made, byItself + 10) << "the shop's pictures had been given back";
    const Bitmap again = Renderer::Capture();
    ASSERT_EQ(again.Pixels.size(), first.Pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < first.Pixels.size(); ++i) differing += first.Pixels[i] != again.Pixels[i];
    // Only what moves on its own, such as a sparkle or a countdown, may differ.
    EXPECT_LT(differing, first.Pixels.size() / 50);
}

class WholeFrames : public PictureBudget {
protected:
    void SetUp() override {
        Options.Size = {2560, 1440};
        PictureBudget::SetUp();
    }
};

// A large popup opening cold at 2560x1440, drawn frame by frame as a player sees it, waits for its pictures while the
// lobby goes on being drawn, and from its first frame on no graphic lacks its picture or is stretched from a smaller
// one. Between the frames in which it waits, so do the painting threads, so that the machine's speed does not count.
TEST_F(WholeFrames, ALargePopupOpensWholeFromItsFirstFrame) {
    Game().Wait(1s);
    for (const bool cold : {true, false}) {
        SCOPED_TRACE(cold ? "cold" : "warm");
        auto* shop = ViewManager::Instance()->GetView(ViewKey::Shop);
        shop->Hide();
        Game().Wait(0.5s);
        if (cold) Renderer::GiveBackIdleTextures();
        const int made = Renderer::TexturesMade();
        std::optional<int> shownIn;
        Game().Show(ViewKey::Shop);
        for (int frame = 1; frame <= 60; ++frame) {
            const auto flaws = Renderer::LastFrameFlaws();
            const auto what = fmt::format("frame {}: {}", frame, fmt::join(flaws.What, ", "));
            EXPECT_EQ(flaws.Missing, 0) << what;
            EXPECT_EQ(flaws.Stretched, 0) << what;
            if (!shownIn && !shop->Object()->IsHeld()) shownIn = frame;
            if (shop->Object()->IsHeld()) Painters::WaitForAll();
            Game().Frame();
        }
        ASSERT_TRUE(shownIn);
        EXPECT_LT(*shownIn, Renderer::LongestHold.count() * 60) << "let go only by the time";
        if (cold) EXPECT_GT(Renderer::TexturesMade() - made, 10) << "its pictures had been given back";
    }
}

}  // namespace
}  // namespace velmora
