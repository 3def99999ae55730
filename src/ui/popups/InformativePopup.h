#pragma once

#include "ui/Kit.h"

namespace velmora {

/// A panel of rules or answers inside a screen, which a tap beside it closes. Its object starts switched off.
class InformativePopup : public Component {
public:
    /// `buttonModal` is the backdrop, which must not be the panel's parent.
    explicit InformativePopup(Button* buttonModal) : _buttonModal(buttonModal) {}

    void Show();
    /// The fade ends at half transparency when `isAnimated`, before the panel goes.
    void Hide(bool isAnimated = false);
    void OnClickModal() { Hide(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override { Listen(_buttonModal->OnClick, &InformativePopup::OnClickModal); }

private:
    Button* _buttonModal;
    CanvasGroup* _canvasGroup = nullptr;
};

namespace kit {
/// In the standard frame. Build it on the screen's root, after the rest.
Node Informative(InformativePopup*& popup, Words title, Vec2 size, Node content);
}  // namespace kit

}  // namespace velmora
