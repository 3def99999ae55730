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

    explicit LeftScreenAnimation(Parts parts) : _parts(parts) {}

    Event<> OnShowComplete;
    Event<> OnHideComplete;

    void AnimateShow();
    /// Hides the view at the end.
    Task<> AnimateHide();
    void ResetAnimation();
    void OnClickClose() { AnimateHide(); }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { AnimateShow(); }
    void WhenDisabled() override { _slide.Kill(); }

private:
    Vec2 HiddenPosition() const;
    Tween Slide(Vec2 position, float alpha, Ease ease);

    Parts _parts;
    Vec2 _initialTransformPosition{};
    Tween _slide;
};

}  // namespace velmora
