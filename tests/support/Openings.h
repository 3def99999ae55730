#pragma once

#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {

/// Openings drawn frame by frame as a player sees them, each waiting for its pictures.
class OpeningJourney : public Journey {
protected:
    static void DrawnFrame(Seconds elapsed) {
        Engine::Frame(elapsed);
        Renderer::DrawFrame();
    }

    /// Offscreen for a journey that reads the pixels of what it draws.
    Renderer::Mode _drawnTo = Renderer::Mode::Unwatched;

    void SetUp() override {
        Game();
        Renderer::Open("", _drawnTo);
        Game().RunFrame = DrawnFrame;
        // The login page, held until its pictures are painted, takes no tap before; a capture waits for them.
        Renderer::Capture();
    }

    static ViewManager& Views() { return *ViewManager::Instance(); }

    void BackToLobby() {
        for (auto* view : Views().OpenViews()) {
            if (view->LayerId() != ViewLayer::Page) view->Hide();
        }
        Game().Frame();
    }

    /// Lets `time` go by before a cold opening, as the player would, so that what follows finds the game as it
    /// would; the last frames are drawn as the game draws them until the lobby shows alone, nothing of it waiting for
    /// its pictures (`time` more at most), so that what the opening then finds painted is the lobby's, and all else is
    /// idle, to be given back. Ends drawing.
    void LobbyAloneFor(Seconds time) {
        // Two drawn frames, so that the renderer counts as drawing every frame, and what was drawn before is idle.
        constexpr int Drawn = 2;
        constexpr Seconds Frame{1.0 / 60};
        Game().RunFrame = Engine::Frame;
        Game().Wait(time - Drawn * Frame);
        Game().RunFrame = DrawnFrame;
        const auto* lobby = Views().GetView(ViewKey::Lobby)->Object();
        const auto from = Scene::Steps();
        const auto isAlone = [] {
            return std::ranges::none_of(ViewEntry::All(), [](const auto& each) {
                const View* view = Views().GetView(each.first);
                return view->LayerId() != ViewLayer::Page && view->Object()->IsActive();
            });
        };
        Game().Until(
            [&] {
                return Scene::Steps() >= from + Drawn && !lobby->IsHeld() && !Renderer::IsOpeningWaiting() && isAlone();
            },
            time);
    }

    /// Runs `frames` frames after input given to an opening, drawn while anything waits for its pictures or the input
    /// may still be kept for it, and undrawn once nothing does: the rest shows nothing that the input could change.
    void FramesAfterInputToOpening(const SceneObject& opening, int frames) {
        int shown = 0;
        for (int frame = 0; frame < frames; ++frame) {
            // What was kept goes to an opening in the frame after it first shows.
            shown = opening.IsHeld() || Renderer::IsOpeningWaiting() ? 0 : shown + 1;
            if (shown > 2) Game().RunFrame = Engine::Frame;
            if (opening.IsHeld()) Painters::WaitForAll();
            Game().Frame();
        }
    }

    /// Opens it with its pictures given back, and runs frames until its first visible one, the painting threads
    /// waited for between frames so that the machine's speed does not count. Answers whether it was held at first:
    /// painted while it is probed, as may happen on a machine with threads to spare, it need not be.
    bool OpenCold(ViewKey key) {
        BackToLobby();
        Game().Wait(0.5s);
        Renderer::GiveBackIdleTextures();
        Game().Show(key);
        const auto* view = Views().GetView(key)->Object();
        const bool wasHeld = view->IsHeld();
        for (int frame = 0; frame < Renderer::LongestHold.count() * 60 && view->IsHeld(); ++frame) {
            Painters::WaitForAll();
            Game().Frame();
        }
        return wasHeld;
    }

    /// Open screens, but for the toasts and flights of chips that pass over them for a moment, in no order: one that
    /// asks a question may come above or below the one that asked.
    std::vector<std::string> OpenScreens() {
        auto open = Game().Views();
        std::erase_if(open, [](const std::string& view) {
            return view.ends_with("Toast") || view == ToString(ViewKey::CurrencyAddedView);
        });
        std::ranges::sort(open);
        return open;
    }
};

}  // namespace velmora
