#pragma once

#include "engine/tween/Tween.h"

/// Common animations, to await or to leave running. Each first stops whatever animates its target.
namespace velmora::AnimationHelpers {

/// Switches the object on and fades it in from nothing.
Tween Appear(CanvasGroup* group, float alpha = 1, Seconds duration = 0.5s);
Tween Appear(Graphic* sprite, Seconds duration = 0.5s);
/// Over at once when the group is transparent already. It leaves the object on.
Tween Disappear(CanvasGroup* group, float alpha = 0, Seconds duration = 0.5s, Seconds delay = 0s);
Tween Scale(SceneObject* object, Vec2 fromScale, Vec2 toScale, Seconds duration = 0.5s);
Tween ScaleTo(SceneObject* object, Vec2 toScale, Seconds duration = 0.5s, Ease ease = Ease::OutExpo);
/// There and back, `duration` each way.
Tween Bounce(SceneObject* object, Vec2 toScale, Vec2 fromScale, Seconds duration = 0.5s, Ease ease = Ease::OutQuint);
Tween BouncePrime(SceneObject* object, float fromScale, float toScale, Seconds duration = 0.5s,
                  Ease ease = Ease::OutQuint);

}  // namespace velmora::AnimationHelpers
