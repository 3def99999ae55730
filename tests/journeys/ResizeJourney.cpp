#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// Frames drawn one after the other as a player sees them, in a window that grows by half.
class Resizes : public Journey {
protected:
    static constexpr Vec2 Small{853, 480}, Large{1280, 720};

    void SetUp() override {
        LogInAsGuest();
        Game().Until(ViewKey::Lobby);
        Renderer::Open("", Renderer::Mode::Unwatched);
        Game().RunFrame = [](Seconds elapsed) {
            Engine::Frame(elapsed);
            Renderer::DrawFrame();
        };
        Game().Wait(1s);
    }

    void BackToLobby() {
        for (auto* view : ViewManager::Instance()->OpenViews()) {
            if (view->LayerId() != ViewLayer::Page) view->Hide();
        }
        Game().Frame();
    }
};

// Once the window has grown, every picture is wanted at a larger size. Until they are painted, the frame before stays
// on screen rather than show them stretched or missing: in the lobby at rest, and in a popup's cold opening whether the
// popup still waits for its own pictures (the shop, the profile) or has begun to grow in (the settings), and with an
// emitter between two particles (the lucky wheel's). What an opening has yet to bring into view, the friends' tabs
// sliding in from outside their strip, is painted at the new size too, and nothing comes in held as it is seen.
// Between frames that wait, so do the painting threads, so that the machine's speed does not count.
TEST_F(Resizes, EachFrameAfterTheWindowGrowsIsWholeOrTheOneBeforeStays) {
    struct Case {
        std::string_view Name;
        std::optional<ViewKey> Opening;
        /// Frames of the opening drawn before the window grows.
        int FramesBefore = 0;
        /// Nothing comes into view held after the wait: the shop's and the wheel's openings bring in parts late of
        /// their own, at any size, which the openings' count finds.
        bool IsWholeAfter = true;
    };
    const Case cases[] = {
        {"lobby", std::nullopt},
        {"shop", ViewKey::Shop, 2, false},
        {"profile", ViewKey::Profile, 2},
        {"settings, growing in", ViewKey::Settings, 4},
        {"lucky wheel", ViewKey::LuckyWheel, 2, false},
        {"friends, its tabs sliding in", ViewKey::Friends, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        BackToLobby();
        Game().Resize(Small);
        Game().Wait(1s);
        // As the window grows the larger pictures are long gone.
        Renderer::GiveBackIdleTextures();
        if (each.Opening) {
            const auto* entry = ViewEntry::All().at(*each.Opening);
            ViewManager::Instance()->Show(*each.Opening, entry->MakeSample ? entry->MakeSample() : std::any{});
            for (int frame = 0; frame < each.FramesBefore; ++frame) {
                Painters::WaitForAll();
                Game().Frame();
            }
        }
        Screen::Resize(Large);
        int kept = 0;
        for (int frame = 1; frame <= 80; ++frame) {
            Game().Frame();
            if (Renderer::IsFrameKept()) {
                // Where frames are slow to draw, as on a loaded machine, those behind an opening still held stay too.
                const bool isBehindOpening =
                    each.Opening && ViewManager::Instance()->GetView(*each.Opening)->Object()->IsHeld();
                if (!isBehindOpening) EXPECT_EQ(kept, frame - 1) << "kept only until a frame is shown, frame " << frame;
                ++kept;
                EXPECT_TRUE(Renderer::IsOpeningWaiting()) << "what the player does meanwhile is kept, frame " << frame;
                Painters::WaitForAll();
                continue;
            }
            const auto flaws = Renderer::LastFrameFlaws();
            EXPECT_EQ(flaws.Missing, 0) << "frame " << frame;
            EXPECT_EQ(flaws.Stretched, 0) << "frame " << frame;
            // The first frame shown ends the wait, and is whole in every case.
            if (each.IsWholeAfter || frame == kept + 1) EXPECT_EQ(flaws.Held, 0) << "frame " << frame;
            if (each.Opening && ViewManager::Instance()->GetView(*each.Opening)->Object()->IsHeld())
                Painters::WaitForAll();
        }
        EXPECT_GT(kept, 0) << "the pictures at the new size were not there at once";
        EXPECT_LT(kept, Renderer::LongestSizeWait.count() * 60);
        if (each.Opening) EXPECT_TRUE(ViewManager::Instance()->IsOpen(*each.Opening));
    }
    Game().Resize(Large);
}

}  // namespace
}  // namespace velmora
