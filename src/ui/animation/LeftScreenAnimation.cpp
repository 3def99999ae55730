/*
 * Slides a panel between its resting place and a spot one panel width to the left, while the
 * backdrop fades along. Both directions go through Slide, which keeps its sequence in one field,
 * so starting either ends the other.
 */
#include "ui/animation/LeftScreenAnimation.h"

#include "engine/scene/Modifiers.h"
#include "engine/widgets/Button.h"
#include "ui/View.h"

namespace velmora {

void LeftScreenAnimation::WhenAwake() {
    // Read once, before any reset moves the panel; read later, the hidden place could be taken for
    // the resting one.
    _initialTransformPosition = _parts.Content->Position();
}

void LeftScreenAnimation::WhenEnabled() {
    for (Button* button : {_parts.ButtonModal, _parts.ButtonClose}) {
        if (button) Listen(button->OnClick, &LeftScreenAnimation::OnClickClose);
    }
    ResetAnimation();
}

Vec2 LeftScreenAnimation::HiddenPosition() const {
    // A panel 400 wide that rests at x = 0 waits at x = -400.
    return _initialTransformPosition - Vec2{_parts.Content->Size().x, 0};
}

void LeftScreenAnimation::ResetAnimation() {
    _slide.Kill();
    _parts.Background->SetAlpha(0);
    _parts.Content->SetPosition(HiddenPosition());
    // Gives back the input that AnimateHide took, or the next showing would ignore every tap.
    Object()->GetOrAdd<CanvasGroup>()->SetInteractable(true);
}

Tween LeftScreenAnimation::Slide(Vec2 position, float alpha, Ease moveEase, Ease fadeEase) {
    _slide.Kill();
    _slide = Tween::Sequence(this)
                 .Append(Tween::Move(_parts.Content, position, _motion.Duration).Ease(moveEase))
                 .Join(Tween::Fade(_parts.Background, alpha, _motion.Duration).Ease(fadeEase));
    return _slide;
}

void LeftScreenAnimation::AnimateShow() {
    ResetAnimation();
    Slide(_initialTransformPosition, 1, _motion.Entry, Ease::OutQuad).OnComplete([this] { OnShowComplete.Raise(); });
}

Task<> LeftScreenAnimation::AnimateHide() {
    Object()->GetOrAdd<CanvasGroup>()->SetInteractable(false);
    co_await Slide(HiddenPosition(), 0, _motion.Exit, Ease::InQuad).OnComplete([this] {
        OnHideComplete.Raise();
        if (auto* view = Object()->Get<View>()) view->Hide();
    });
}

}  // namespace velmora
