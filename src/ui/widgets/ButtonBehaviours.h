#pragma once

#include "ui/Kit.h"
#include "ui/ViewKey.h"

// Each goes on a node with With<...>() or As(...).

namespace velmora {

/// Fades its button's label while the button cannot be tapped.
class LabeledButtonNew : public Component {
protected:
    void WhenStarted() override;

private:
    Color LabelColor() const;

    Button* _button = nullptr;
    Text* _textLabel = nullptr;
    Color _defaultColor = Color::White;
};

/// Greys its button's label, and fades the first CanvasGroup under it, while the button cannot be tapped.
class MutedButton : public Component {
public:
    explicit MutedButton(bool hasIcon = true, bool hasLabel = true) : _hasIcon(hasIcon), _hasLabel(hasLabel) {}

    bool IsInteractable() const { return _button->IsInteractable(); }
    void SetIsInteractable(bool interactable) { _button->SetInteractable(interactable); }

protected:
    void Build(SceneObject& root) override { _button = root.GetOrAdd<Button>(); }
    void WhenAwake() override;

private:
    void Refresh() const;

    bool _hasIcon, _hasLabel;
    Button* _button = nullptr;
    CanvasGroup* _iconCanvasGroup = nullptr;
    Text* _label = nullptr;
};

/// Opens a screen at each tap of its button.
class ViewButton : public Component {
public:
    explicit ViewButton(ViewKey viewKey) : _viewKey(viewKey) {}

protected:
    void Build(SceneObject& root) override { _button = root.GetOrAdd<Button>(); }
    void WhenEnabled() override;

private:
    ViewKey _viewKey;
    Button* _button = nullptr;
};

/// Makes the links of the text on its object tappable. Web addresses open in the browser.
class ClickableLinkUI : public Component, public PointerHandler {
public:
    /// Any other link, with the text that it shows.
    static inline Event<std::string> ClickedOnLink;

protected:
    void Build(SceneObject& root) override { root.GetOrAdd<BoxCollider>(); }
    void OnPointerClick(const PointerEvent& pointer) override;
};

/// Copies a label's text at each tap of its button, and says so: `.With<CopyToClipboardButton>(std::ref(_label))`.
class CopyToClipboardButton : public Component {
public:
    explicit CopyToClipboardButton(Text* textToCopy = nullptr) : _textToCopy(textToCopy) {}

    void SetTextToCopy(Text* label) { _textToCopy = label; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override { Listen(_button->OnClick, &CopyToClipboardButton::Copy); }

private:
    void Copy();

    Weak<Text> _textToCopy;
    Button* _button = nullptr;
    CanvasGroup* _textCopied = nullptr;
};

}  // namespace velmora
