#include "support/Openings.h"
#include "ui/widgets/SwitchToggle.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

using Openings = OpeningJourney;

/// Openings whose frames are read back, pixel by pixel.
class WatchedOpenings : public OpeningJourney {
protected:
    WatchedOpenings() { _drawnTo = Renderer::Mode::Offscreen; }
};

/// A quarter of the popups: all of them take too long for one test under the sanitizers.
class AnEscape : public OpeningJourney, public testing::WithParamInterface<int> {
public:
    static constexpr int Parts = 4;
};

// What Escape does to a popup at rest, it does too when pressed in the first frame of its cold opening, while the
// popup still waits for its pictures: the key is kept for it, never lost nor given to the lobby behind.
TEST_P(AnEscape, InTheFirstFrameOfAColdOpeningDoesWhatItDoesAtRest) {
    // The sample of a league's week names divisions that the guest's lobby has not been told of.
    ExpectError("A league row has no division");
    LogInAsGuest();
    Game().Until(ViewKey::Lobby);
    Game().Wait(1s);
    int popups = 0, tried = 0, held = 0, closed = 0;
    for (const auto& [key, entry] : ViewEntry::All()) {
        View* view = Views().GetView(key);
        if (view->LayerId() == ViewLayer::Page || view->PassesOver() || popups++ % Parts != GetParam()) continue;
        SCOPED_TRACE(ToString(key));

        // At rest, and undrawn, so that nothing waits.
        Game().RunFrame = Engine::Frame;
        BackToLobby();
        Game().Show(key);
        Game().Wait(0.6s);
        if (!view->IsEnabled()) continue;
        ++tried;
        Game().Back();
        Game().Wait(0.8s);
        const auto atRest = OpenScreens();

        Game().RunFrame = DrawnFrame;
        BackToLobby();
        LobbyAloneFor(0.2s);
        Renderer::GiveBackIdleTextures();
        Game().Show(key);
        const bool wasHeld = view->Object()->IsHeld();
        held += wasHeld;
        Game().Back();
        FramesAfterInputToOpening(*view->Object(), 50);
        EXPECT_EQ(OpenScreens(), atRest) << (wasHeld ? "held" : "not held") << " at the Escape";
        closed += !view->IsEnabled();
    }
    EXPECT_GT(held, tried / 3) << "the openings waited for their pictures";
    EXPECT_GT(closed, tried / 2) << "most popups close on Escape";
}

INSTANTIATE_TEST_SUITE_P(Openings, AnEscape, testing::Range(0, AnEscape::Parts),
                         [](const auto& info) { return fmt::format("part{}", info.param + 1); });

// In the first visible frame of a cold opening, the Friends popup's tabs are laid out as they rest, whole and at full
// length, within a popup that grows in and a strip that slides in; and the Settings popup's switches show their state
// where they rest in the popup, rather than slide to it.
TEST_F(Openings, TabsAndSwitchesShowTheirRestingLayoutAndStateFromTheFirstFrame) {
    LogInAsGuest();
    Game().Until(ViewKey::Lobby);
    Game().Wait(1s);
    // Each part's rectangle in the space of what moves it as a whole, which a tween of that leaves alone, and its tint.
    struct Look {
        Rect Place;
        std::array<long, 4> Tint;
        bool operator==(const Look&) const = default;
    };
    const auto look = [](const SceneObject& frame, const std::vector<SceneObject*>& parts) {
        std::vector<Look> looks;
        const Affine toFrame = frame.LocalToScreen().Inverse();
        for (const auto* part : parts) {
            const Rect place = (toFrame * part->LocalToScreen()).Bounds(part->LocalRect());
            const auto* image = part->Get<Image>();
            const Color tint = image ? image->Tint() : Color{};
            const auto level = [](float channel) { return std::lround(channel * 255); };
            looks.push_back({{glm::round(place.Min), glm::round(place.Size)},
                             {level(tint.R), level(tint.G), level(tint.B), level(tint.A)}});
        }
        return looks;
    };
    const auto activeUnder = [](const SceneObject& root) {
        std::vector<SceneObject*> parts;
        const auto visit = [&](const auto& self, SceneObject& object) -> void {
            if (!object.IsActive()) return;
            parts.push_back(&object);
            for (auto* child : object.Children()) self(self, *child);
        };
        for (auto* child : root.Children()) visit(visit, *child);
        return parts;
    };

    struct Case {
        ViewKey Key;
        /// What the parts are measured against, and the parts.
        std::function<std::pair<SceneObject*, std::vector<SceneObject*>>(SceneObject& view)> Parts;
    };
    const Case cases[] = {
        {ViewKey::Friends,
         [&](SceneObject& view) {
             auto* strip = view.GetInChildren<TabGroup>()->Object();
             return std::pair(strip, activeUnder(*strip));
         }},
        {ViewKey::Settings,
         [&](SceneObject& view) {
             std::vector<SceneObject*> parts;
             for (auto* toggle : view.GetAllInChildren<SwitchToggle>()) {
                 if (!toggle->Object()->IsActive()) continue;
                 EXPECT_TRUE(toggle->IsOn()) << "a player's settings start on";
                 for (auto* part : toggle->Object()->Children()) parts.push_back(part);
             }
             return std::pair(view.Find("frame"), parts);
         }},
    };
    int held = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(ToString(each.Key));
        for (const Vec2 size : {Vec2{1280, 720}, Vec2{2560, 1440}}) {
            Game().Resize(size);
            held += OpenCold(each.Key);
            const auto [frame, parts] = each.Parts(*Views().GetView(each.Key)->Object());
            ASSERT_GT(parts.size(), 4u);
            const auto first = look(*frame, parts);
            Game().Wait(1s);
            EXPECT_EQ(look(*frame, parts), first) << "at " << size.x << "x" << size.y;
        }
    }
    EXPECT_GT(held, 0) << "the openings waited for their pictures";
    Game().Resize({1280, 720});
}

// From the login screen's loader to the lobby every frame shows the one or the other, though the lobby waits for its
// pictures: the login screen stays until the lobby is drawn.
TEST_F(WatchedOpenings, NoFrameIsBlankBetweenTheLoginScreenAndTheLobby) {
    int blank = 0, frames = 0;
    bool hasShown = false;
    Game().RunFrame = [&](Seconds elapsed) {
        DrawnFrame(elapsed);
        const Bitmap drawn = Renderer::DrawnFrame();
        const bool isBlank =
            std::ranges::all_of(drawn.Pixels, [&](std::uint32_t pixel) { return pixel == drawn.Pixels.front(); });
        blank += hasShown && isBlank;
        hasShown = hasShown || !isBlank;
        ++frames;
    };
    LogInAsGuest();
    const auto* lobby = Views().GetView(ViewKey::Lobby)->Object();
    Game().Until([&] { return Views().IsOpen(ViewKey::Lobby) && !lobby->IsHeld(); });
    Game().Wait(0.5s);
    Game().RunFrame = DrawnFrame;
    EXPECT_TRUE(hasShown);
    EXPECT_EQ(blank, 0) << "of " << frames << " frames";
    EXPECT_FALSE(Views().IsOpen(ViewKey::Login));
    EXPECT_FALSE(Views().GetView(ViewKey::Login)->IsEnabled()) << "the login screen went once the lobby showed";
}

}  // namespace
}  // namespace velmora
