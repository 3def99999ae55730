/*
 * Builds the turning rays and twinkling stars that go behind a prize, and lets a caller wait out a
 * whole showing of the reward popup. The rays turn by a looping tween attached to their picture
 * and the stars run from their particle settings, so a caller starts neither.
 */
#include "screens/rewards/RewardParts.h"

#include "engine/effects/ParticleEmitter.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

class SlowTurn : public LoopingEffect {
protected:
    Tween Play() override {
        // A full turn at an even speed ends where it began, so the loop shows no jump; 360 degrees
        // in 40s is 9 a second.
        return Tween::Rotate(Object(), -360, 40s).From(0).Ease(Ease::Linear).Loops(Tween::Forever);
    }
};

}  // namespace

kit::Node kit::Rays(float size, Color color) {
    return Picture("common/rays", size, size).Tint(color).With<SlowTurn>().First([](SceneObject& object) {
        object.Get<Image>()->SetMaxPixels(512);
        // Otherwise the rays would take up a place among the children that their parent lays out.
        object.SetIgnoresLayout(true);
    });
}

kit::Node kit::Sparkles(Vec2 area, float perSecond, float starSize) {
    // By default six stars a second, living about one second each, leave some six in view, sized
    // from 22 to 44.
    return Widget<ParticleEmitter>(ParticleSettings{.Sprite = "common/sparkle",
                                                    .Rate = perSecond,
                                                    .Loops = true,
                                                    .PlaysOnEnable = true,
                                                    .Lifetime = {0.7f, 1.3f},
                                                    .Size = {starSize / 2, starSize},
                                                    .EndSize = 0.3f,
                                                    .Area = area,
                                                    .Speed = {10, 50},
                                                    .Direction = {70, 110},
                                                    .Spin = {-90, 90},
                                                    .Colors = {theme::color::GoldLight, theme::color::Ivory}});
}

// The popup opens a frame after it is asked for, so it is first awaited open, then closed.
Task<> RewardCollected() {
    bool opened = false;
    co_await WaitUntil([&opened] {
        const bool open = ViewManager::Instance()->IsOpen(ViewKey::Reward);
        // Sticks once the popup has been seen open. Testing only for closed would end the wait at
        // the first check, before the popup has opened.
        opened |= open;
        return opened && !open;
    });
}

}  // namespace velmora
