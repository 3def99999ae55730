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
        Renderer::Open("", Renderer::Mode::Offscreen);
        // Drawn like a player's frames, so that hidden pictures are swept as they would be.
        Game().RunFrame = [](Seconds elapsed) {
            Engine::Frame(elapsed);
            Renderer::DrawFrame();
        };
    }

    void ShowAlone(ViewKey key) {
        for (auto* view : ViewManager::Instance()->OpenViews()) {
            if (view->LayerId() != ViewLayer::PAGE) view->Hide();
        }
        Game().Show(key);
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
        EXPECT_LE(kept.Idle, Renderer::IdleTextureBudget) << ToString(key);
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

}  // namespace
}  // namespace velmora
