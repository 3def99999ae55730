/*
 * Uncovers what lies beneath by growing the circle that a dark mask takes as its cutout, then
 * switches the mask off.
 */
#include "ui/animation/FullScreenCutoutAnimation.h"

#include "engine/effects/Effects.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr Seconds ShowDuration = 0.75s;
constexpr Vec2 GrownCircle{2400, 2400};

}  // namespace

void FullScreenCutoutAnimation::Build(SceneObject& root) {
    // Built first, since the mask is handed this pointer.
    _circle = kit::Build(root, kit::Box{}.Size(0, 0));
    _background = kit::Build(root, kit::Widget<CutoutMaskUI>(_circle).Tint(theme::color::NightDark).Fill().Hidden());
}

void FullScreenCutoutAnimation::Show() {
    // Puts the circle back to zero, so that a repeated call starts over instead of growing on from
    // the middle.
    Hide();
    _background->SetActive(true);
    Tween::Resize(_circle, GrownCircle, ShowDuration).Ease(Ease::InCirc).OnComplete([this] {
        _background->SetActive(false);
    });
}

void FullScreenCutoutAnimation::Hide() {
    _background->SetActive(false);
    Tween::Kill(_circle);
    _circle->SetSize({0, 0});
}

}  // namespace velmora
