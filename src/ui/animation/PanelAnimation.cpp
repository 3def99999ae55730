/*
 * Plays an entry at each enabling and an exit on Hide, both fading the backdrop and scaling the
 * content, either of which may be absent. The exit ends in Finish, which closes the view or
 * switches the object off and then tells the listeners.
 */
#include "ui/animation/PanelAnimation.h"

#include "ui/View.h"

namespace velmora {

void PanelAnimation::WhenEnabled() {
    for (auto* button : _parts.CloseButtons) Listen(button->OnClick, [this] { Hide(); });
    // Undoes what the last Hide did; without it a reopened panel would stay deaf to taps.
    SetTouchable(true);

    _entry.Kill();
    _entry = Tween::Sequence(this);
    if (_parts.Modal)
        _entry.Insert(0s, Tween::Fade(_parts.Modal, 1, _parts.ModalFadeDuration).From(0).Ease(Ease::OutBack));
    if (_parts.Content) {
        _entry.Insert(_parts.ContentScaleDelay,
                      Tween::Scale(_parts.Content, 1, _parts.ContentScaleDuration).From(0).Ease(Ease::OutBack));
    }
}

Task<> PanelAnimation::Hide(Seconds delay) {
    // A call during a running exit starts no second one but awaits the first, and its own delay is
    // ignored.
    if (IsEnabled() && !IsHiding()) {
        SetTouchable(false);
        // The entry is ended when the exit starts, not when it is asked for.
        _exit = Tween::Sequence(this).Delay(delay).OnStart([this] { _entry.Kill(); }).OnComplete([this] { Finish(); });
        if (_parts.Modal) _exit.Insert(0s, Tween::Fade(_parts.Modal, 0, _parts.HideDuration).Ease(Ease::InBack));
        if (_parts.Content) _exit.Insert(0s, Tween::Scale(_parts.Content, 0, _parts.HideDuration).Ease(Ease::InBack));
    }
    co_await _exit;
}

// The whole popup rather than just its close buttons, so that no action can be tapped twice on the way out.
void PanelAnimation::SetTouchable(bool touchable) const {
    Object()->GetOrAdd<CanvasGroup>()->SetInteractable(touchable);
}

void PanelAnimation::Finish() {
    auto* view = ClosesThroughView ? Object()->Get<View>() : nullptr;
    view ? view->Hide() : SetActive(false);
    OnHidden.Raise();
}

}  // namespace velmora
