/*
 * Brings a view in and out in staggered steps: the backdrop leads on the way in and goes last on
 * the way out. Being added to the scene starts the entry unless ManualStart is set, in which case
 * someone has to call AnimateShow. Entry and exit never run together, as starting one kills the
 * other.
 */
#include "ui/animation/ViewAnimation.h"

#include "ui/View.h"

namespace velmora {
namespace {

constexpr Seconds Step = 0.5s;
// With all parts present, either direction takes 0.25s + 0.5s = 0.75s.
constexpr Seconds Stagger = 0.25s;

}  // namespace

void ViewAnimation::WhenAwake() {
    if (_parts.CloseButtons.empty()) {
        Log::Warning("closeButtons are not defined, you may need to close this by another place!");
    }
}

void ViewAnimation::WhenEnabled() {
    for (auto* button : _parts.CloseButtons) Listen(button->OnClick, &ViewAnimation::OnClickClose);
}

void ViewAnimation::WhenAddedToScene() {
    if (!ManualStart) AnimateShow();
}

// An exit that outlived its showing would close the next one.
void ViewAnimation::WhenDisabled() {
    _entry.Kill();
    _exit.Kill();
    // A killed exit never reaches its end, so the input it took from the content is given back
    // here.
    if (_parts.Content) _parts.Content->SetInteractable(true);
}

void ViewAnimation::ResetAnimation() {
    if (_parts.Background) _parts.Background->SetAlpha(0);
    if (_parts.Content) _parts.Content->SetAlpha(0);
    if (_parts.Title) _parts.Title->SetScale(0);
}

Task<> ViewAnimation::AnimateShow() {
    // Called as a plain reset: it ends both sequences before the parts are put to zero.
    WhenDisabled();
    ResetAnimation();
    _entry = Tween::Sequence(this).OnComplete([this] { OnShowAnimationEnded.Raise(); });
    if (_parts.Background) _entry.Insert(0s, Tween::Fade(_parts.Background, 1, Step));
    if (_parts.Title) _entry.Insert(Stagger, Tween::Scale(_parts.Title, 1, Step).Ease(Ease::OutBack));
    if (_parts.Content) _entry.Insert(Stagger, Tween::Fade(_parts.Content, 1, Step));
    co_await _entry;
}

Task<> ViewAnimation::AnimateHide(bool closeViewAfterAnimation) {
    // A call during a running exit only awaits it, so the first caller's `closeViewAfterAnimation`
    // is the one that holds.
    if (!IsHiding()) {
        _entry.Kill();
        _exit = Tween::Sequence(this).OnComplete([this, closeViewAfterAnimation] {
            // Raised before the view is hidden, so listeners run ahead of whatever that hiding
            // sets off.
            OnHideAnimationEnded.Raise();
            if (auto* view = Object()->Get<View>(); view && closeViewAfterAnimation) view->Hide();
        });
        if (_parts.Title) _exit.Insert(0s, Tween::Scale(_parts.Title, 0, Step).Ease(Ease::InBack));
        if (_parts.Content) _exit.Insert(0s, Tween::Fade(_parts.Content, 0, Step).Ease(Ease::InQuad));
        if (_parts.Background) _exit.Insert(Stagger, Tween::Fade(_parts.Background, 0, Step).Ease(Ease::InQuad));
        if (_parts.Content) _parts.Content->SetInteractable(false);
    }
    co_await _exit;
}

}  // namespace velmora
