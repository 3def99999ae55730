/*
 * Fades a panel in and out, and switches its object off when the fade out is over. The frame is
 * built before the component, which needs the frame's backdrop as its button.
 */
#include "ui/popups/InformativePopup.h"

#include "ui/animation/AnimationHelpers.h"

namespace velmora {

void InformativePopup::Build(SceneObject& root) {
    _buttonModal->SetFeedback(false);
    _canvasGroup = root.GetOrAdd<CanvasGroup>();
    _canvasGroup->SetAlpha(0);
    root.SetActive(false);
}

void InformativePopup::Show() {
    AnimationHelpers::Appear(_canvasGroup);
}

void InformativePopup::Hide(bool isAnimated) {
    const Tween fade = AnimationHelpers::Disappear(_canvasGroup, isAnimated ? 0.5f : 0);
    // A fade that is not playing is not waited for: the object goes off at once.
    if (!fade.IsPlaying()) return SetActive(false);
    fade.OnComplete([this] { SetActive(false); });
}

kit::Node kit::Informative(InformativePopup*& popup, Words title, Vec2 size, Node content) {
    return Box{}.Name("informative").Fill().Hidden().Then([=, &popup](SceneObject& root) {
        const auto parts = PopupFrame(root, title, size, content);
        popup = root.Add<InformativePopup>(parts.Backdrop->Object()->Add<velmora::Button>());
        // Copies the pointer, since popup itself refers to the caller's variable.
        parts.Close->OnClick.Subscribe([panel = popup] { panel->Hide(); }).Detach();
    });
}

}  // namespace velmora
