#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;

/// Slides a full-height screen in from the left at each showing, and out again. It stands on the view's own object.
class LeftScreenAnimation : public Component {
public:
    struct Parts {
        Button* ButtonModal = nullptr;
        Button* ButtonClose = nullptr;
        CanvasGroup* Background = nullptr;
        /// Travels by its own width.
        SceneObject* Content = nullptr;
    };

    explicit LeftScreenAnimation(Parts parts) : LeftScreenAnimation(parts, {0.25s, Ease::OutQuad, Ease::InQuad}) {}

    Event<> OnShowComplete;
    Event<> OnHideComplete;

    void AnimateShow();
    /// Hides the view at the end.
    Task<> AnimateHide();
    void ResetAnimation();
    void OnClickClose() { AnimateHide(); }

protected:
    struct Motion {
        Seconds Duration;
        /// Of the panel; the backdrop's are always quadratic.
        Ease Entry, Exit;
    };
    LeftScreenAnimation(Parts parts, Motion motion) : _parts(parts), _motion(motion) {}

    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { AnimateShow(); }
    void WhenDisabled() override { _slide.Kill(); }

private:
    Vec2 HiddenPosition() const;
    Tween Slide(Vec2 position, float alpha, Ease moveEase, Ease fadeEase);

    Parts _parts;
    Motion _motion;
    Vec2 _initialTransformPosition{};
    Tween _slide;
};

/// The same for a side panel, with a longer and softer slide.
class LeftPopupAnimation : public LeftScreenAnimation {
public:
    explicit LeftPopupAnimation(Parts parts) : LeftScreenAnimation(parts, {0.35s, Ease::OutQuint, Ease::InQuint}) {}
};

/// It too waits to the left of its resting place.
using RıghtPopupAnimation = LeftPopupAnimation;

}  // namespace velmora
