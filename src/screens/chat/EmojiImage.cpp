/*
 * Builds an emoji as a still frame around a picture that a component moves on every update. Each
 * motion is worked out afresh from a running time through sine waves, so nothing but that time
 * carries over between frames.
 */
#include "screens/chat/EmojiImage.h"

#include <cmath>
#include <numbers>

#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

class EmojiMotion : public Component {
public:
    // `phase` is a head start in seconds: a sprite name of 10 characters starts its motion at 3.7.
    EmojiMotion(EmojiTemplate::Motion motion, float size, float phase) : _motion(motion), _size(size), _time(phase) {}

protected:
    void Update() override {
        _time += Clock::DeltaTime();
        SceneObject& picture = *Object();
        switch (_motion) {
            using enum EmojiTemplate::Motion;
            // The absolute value keeps the picture at or above its resting place and gives 1.8
            // hops a second from a wave of 0.9.
            case Bounce: picture.SetPosition({0, _size * 0.07f * std::abs(Wave(0.9f))}); break;
            case Beat: picture.SetScale(1 - 0.1f * std::abs(Wave(0.9f))); break;
            case Flicker: picture.SetScale({0.96f + 0.04f * Wave(2), 0.96f - 0.04f * Wave(2)}); break;
            case Float: picture.SetPosition({0, _size * 0.04f * Wave(0.5f)}); break;
            // The slow wave gates the fast one: its negative half is cut to 0, so the picture
            // shakes for about 0.83 seconds and then rests as long.
            case Shake: picture.SetRotation(7 * Wave(6) * std::max(0.0f, Wave(0.6f))); break;
            case Sway: picture.SetRotation(9 * Wave(0.6f)); break;
        }
    }

private:
    float Wave(float perSecond) const { return std::sin(2 * std::numbers::pi_v<float> * perSecond * _time); }

    EmojiTemplate::Motion _motion;
    float _size;
    float _time;
};

}  // namespace

kit::Node kit::Emoji(const EmojiTemplate& visual, float size) {
    // Keeps neighbours in the picker out of step.
    const float phase = static_cast<float>(visual.Sprite.size()) * 0.37f;
    // The frame is what callers size and tween; the moving picture inside keeps to it.
    return Box{Picture(visual.Sprite, size, size).With<EmojiMotion>(visual.Moves, size, phase)}
        .Name("emoji")
        .Size(size, size)
        .With<CustomEmojiImage>();
}

}  // namespace velmora
