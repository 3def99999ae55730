#pragma once

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace velmora {

/// Springs a panel in whenever its object is enabled, and out again on Hide or a close button.
class PanelAnimation : public Component {
public:
    struct Parts {
        CanvasGroup* Modal = nullptr;
        SceneObject* Content = nullptr;
        std::vector<Button*> CloseButtons;
        Seconds ModalFadeDuration = 1s;
        Seconds ContentScaleDuration = 0.5s;
        Seconds ContentScaleDelay = 0s;
        Seconds HideDuration = 0.5s;
    };

    explicit PanelAnimation(Parts parts) : _parts(std::move(parts)) {}

    /// The exit is over and the object is off.
    Event<> OnHidden;
    /// The exit just switches the object off, which raises no View::OnViewHidden. Set this on a popup that something
    /// waits for.
    bool ClosesThroughView = false;

    Task<> Hide(Seconds delay = 0s);
    bool IsHiding() const { return _exit.IsPlaying(); }
    void AddCloseButton(Button* button) { _parts.CloseButtons.push_back(button); }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override { _exit.Kill(); }

private:
    void SetTouchable(bool touchable) const;
    void Finish();

    Parts _parts;
    Tween _entry;
    Tween _exit;
};

}  // namespace velmora
