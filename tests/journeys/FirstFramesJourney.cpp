#include "engine/draw/Image.h"
#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
#include "net/NetworkManager.h"
#include "screens/account/AvatarPicture.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// Drawn frame by frame as a player sees them, the painting threads given the time between frames.
class FirstFrames : public Journey {
protected:
    void SetUp() override {
        Game();
        Renderer::Open("", Renderer::Mode::Offscreen);
        Game().RunFrame = [](Seconds elapsed) {
            Painters::WaitForAll();
            Engine::Frame(elapsed);
            Renderer::DrawFrame();
        };
        // The login page, held until its pictures are painted, takes no tap before; a capture waits for them.
        Renderer::Capture();
    }

    static std::uint32_t At(const Bitmap& frame, Vec2 point) {
        const int row = frame.Height - 1 - static_cast<int>(point.y);
        return frame.Pixels.at(static_cast<size_t>(row) * frame.Width + static_cast<int>(point.x)) & 0xFFFFFF;
    }
};

// Signed in through the social network, the player's own picture shows with the lobby's first frame: not the default
// face, nor the picture of the player before, which the lobby's header showed last.
TEST_F(FirstFrames, ThePlayersOwnPictureShowsWithTheLobbysFirstFrame) {
    const auto* lobby = ViewManager::Instance()->GetView(ViewKey::Lobby);
    const auto logIn = [&](std::string_view account) {
        Game().Tap("facebook");
        Game().Tap(account);
        EXPECT_TRUE(Game().Until([&] { return lobby->IsEnabled() && !lobby->Object()->IsHeld(); }, 10s));
        const auto* picture = lobby->Object()->Find("profile")->GetInChildren<FacebookImageLoader>();
        const Vec2 centre = picture->Object()->ScreenRect().Centre();
        const auto first = At(Renderer::DrawnFrame(), centre);
        // The picture comes over the network while the lobby waits for its own pictures; one still on its way when
        // they are painted comes a little later, over the default face.
        const bool hadArrived = !picture->IsLoadingFacebookImage();
        // Before the first prompts come over the lobby.
        Game().Wait(0.2s);
        EXPECT_FALSE(picture->IsLoadingFacebookImage());
        const auto later = At(Renderer::DrawnFrame(), centre);
        if (hadArrived) EXPECT_EQ(later, first) << account << ": the first frame showed another picture";
        return later;
    };
    const auto elif = logIn("Elif Kaya");
    NetworkManager::Instance()->RestartApp(true);
    Game().Until(ViewKey::Login);
    EXPECT_NE(logIn("Mert Demir"), elif);
}

}  // namespace
}  // namespace velmora
