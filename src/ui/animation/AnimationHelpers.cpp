/*
 * Builds short fades, tints and scalings and hands each tween back, so that a caller can await it,
 * chain onto it or let it run. The scalings all pass through ScaleTo, which kills the object's
 * tweens first, so the latest call wins.
 */
#include "ui/animation/AnimationHelpers.h"

#include "engine/draw/Graphic.h"

namespace velmora::AnimationHelpers {

Tween Appear(CanvasGroup* group, float alpha, Seconds duration) {
    group->SetActive(true);
    Tween::Kill(group);
    return Tween::Fade(group, alpha, duration).From(0).Ease(Ease::OutQuart);
}

Tween Appear(Graphic* sprite, Seconds duration) {
    constexpr Color Hidden = Color::White.WithAlpha(0);
    // An appearance still running is finished first, or its half-faded colour would be kept for good.
    Tween::Complete(sprite);
    Tween::Kill(sprite);
    sprite->SetActive(true);
    // The fade ends at the sprite's own tint, so one that is meant to be half transparent does not
    // come out opaque.
    return Tween::Tint(sprite, sprite->Tint(), duration).From(Hidden).Ease(Ease::OutExpo);
}

Tween Disappear(CanvasGroup* group, float alpha, Seconds duration, Seconds delay) {
    // Killed before the check, so that an appearance still at zero is stopped even when there is
    // nothing to fade out.
    Tween::Kill(group);
    if (group->Alpha() <= 0) return {};
    return Tween::Fade(group, alpha, duration).Delay(delay).Ease(Ease::OutQuart);
}

Tween Scale(SceneObject* object, Vec2 fromScale, Vec2 toScale, Seconds duration) {
    return ScaleTo(object, toScale, duration).From(fromScale);
}

Tween ScaleTo(SceneObject* object, Vec2 toScale, Seconds duration, Ease ease) {
    Tween::Kill(object);
    return Tween::Scale(object, toScale, duration).Ease(ease);
}

Tween Bounce(SceneObject* object, Vec2 toScale, Vec2 fromScale, Seconds duration, Ease ease) {
    // Two yoyo loops are one trip out and one back: at 0.5s each it takes 1s and ends at
    // `fromScale`.
    return ScaleTo(object, toScale, duration, ease).From(fromScale).Loops(2, LoopType::Yoyo);
}

Tween BouncePrime(SceneObject* object, float fromScale, float toScale, Seconds duration, Ease ease) {
    return Bounce(object, Vec2(toScale), Vec2(fromScale), duration, ease);
}

}  // namespace velmora::AnimationHelpers
