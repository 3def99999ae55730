/*
 * Hides the parts it was given when the component is enabled, then brings them back in one
 * sequence once it is added to the scene, raising OnAnimationComplete at the end.
 */
#include "screens/login/LoginIntroAnimation.h"

#include "engine/scene/Modifiers.h"

namespace velmora {
namespace {

/// A group with no opacity at all takes no taps, and the buttons answer from the first frame.
constexpr float Unseen = 0.001f;

}  // namespace

void LoginIntroAnimation::WhenEnabled() {
    for (SceneObject* object : {_parts.Logo, _parts.LeftDeco, _parts.RightDeco}) object->SetScale(0);
    for (CanvasGroup* group : {_parts.SpotCenter, _parts.BottomLight, _parts.TextPrivacy, _parts.TextDeviceId}) {
        group->SetAlpha(0);
    }
    _parts.ButtonsContainer->SetAlpha(Unseen);
}

void LoginIntroAnimation::WhenAddedToScene() {
    // A sequence left from an earlier showing is killed first, or two would drive the same scales
    // and opacities.
    _sequence.Kill();
    // A joined tween runs beside the one before it, while an appended one waits, so the buttons
    // fade in after both lights.
    _sequence = Tween::Sequence(this)
                    .Append(Tween::Scale(_parts.Logo, 1.0f, 0.5s).Ease(Ease::OutBack))
                    .Join(Tween::Scale(_parts.LeftDeco, 1.0f, 0.25s).Delay(0.15s).Ease(Ease::OutBack))
                    .Join(Tween::Scale(_parts.RightDeco, 1.0f, 0.25s).Delay(0.3s).Ease(Ease::OutBack))
                    .Append(Tween::Fade(_parts.SpotCenter, 1, 0.5s).Delay(0.3s).Ease(Ease::OutBounce))
                    .Join(Tween::Fade(_parts.BottomLight, 1, 0.5s).Delay(0.4s).Ease(Ease::OutBounce))
                    .Append(Tween::Fade(_parts.ButtonsContainer, 1, 0.5s))
                    .Append(Tween::Fade(_parts.TextPrivacy, 1, 0.25s))
                    .Append(Tween::Fade(_parts.TextDeviceId, 1, 0.25s))
                    .OnComplete([this] { OnAnimationComplete.Raise(); });
}

}  // namespace velmora
