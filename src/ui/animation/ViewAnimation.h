#pragma once

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace velmora {

/// The standard entry and exit of a screen: backdrop, then title and content. It stands on the view's own object.
class ViewAnimation : public Component {
public:
    /// Each may be missing.
    struct Parts {
        CanvasGroup* Background = nullptr;
        SceneObject* Title = nullptr;
        CanvasGroup* Content = nullptr;
        std::vector<Button*> CloseButtons;
    };

    explicit ViewAnimation(Parts parts) : _parts(std::move(parts)) {}

    Event<> OnShowAnimationEnded;
    Event<> OnHideAnimationEnded;
    /// The screen calls AnimateShow itself.
    bool ManualStart = false;

    Task<> AnimateShow();
    Task<> AnimateHide(bool closeViewAfterAnimation = true);
    void ResetAnimation();
    void OnClickClose() { AnimateHide(); }
    bool IsHiding() const { return _exit.IsPlaying(); }
    void AddCloseButton(Button* button) { _parts.CloseButtons.push_back(button); }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    Parts _parts;
    Tween _entry;
    Tween _exit;
};

}  // namespace velmora
