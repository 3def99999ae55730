#pragma once

#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"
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

    void SetUp() override {
        Game();
        Renderer::Open("", Renderer::Mode::Offscreen);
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
