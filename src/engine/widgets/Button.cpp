#include "engine/widgets/Button.h"

#include "engine/draw/Text.h"
#include "engine/tween/Tween.h"

namespace velmora {

void Button::Build(SceneObject& root) {
    root.GetOrAdd<BoxCollider>();
    _highlight = root.Add<Highlight>();
}

void Button::WhenDisabled() {
    // Otherwise Enter would press it unseen when its screen opens again.
    if (_focused) Input::SetFocus(nullptr);
    _pressed = _hovered = _focused = false;
    Refresh();
}

void Button::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable) return;
    Refresh();
    OnInteractableChanged.Raise(interactable);
}

void Button::DisableFor(Seconds time) {
    SetInteractable(false);
    After(time, [this] { SetInteractable(true); });
}

void Button::Click() {
    if (IsEnabled() && _interactable) OnClick.Raise();
}

void Button::SetFeedback(bool shows) {
    _feedback = shows;
    Refresh();
}

void Button::SetDisabledTint(Color tint) {
    _disabledTint = tint;
    Refresh();
}

Text* Button::Label() const {
    const auto texts = Object()->GetAllInChildren<Text>();
    const auto found = std::ranges::find_if(texts, [](Text* text) { return text->Style().Face != Font::Icons; });
    return found == texts.end() ? nullptr : *found;
}

void Button::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    Refresh();
}

void Button::OnPointerCancel() {
    _pressed = false;
    Refresh();
}

void Button::OnHover(bool isOver) {
    _hovered = isOver;
    Refresh();
}

void Button::OnFocus(bool hasFocus) {
    _focused = hasFocus;
    Refresh();
}

bool Button::OnKey(const KeyEvent& key) {
    if (key.Code != KeyCode::Enter && key.Code != KeyCode::Space) return false;
    if (!key.IsRepeat) Click();
    return true;
}

void Button::Refresh() {
    constexpr Color PressedTint{0.86f, 0.86f, 0.86f, 1};
    const bool answers = _feedback && _interactable;
    _highlight->Tint = !_feedback       ? Color::White
                       : !_interactable ? _disabledTint
                       : _pressed       ? PressedTint
                                        : Color::White;

    // In units rather than as a ratio, so that a wide row moves no further than a small button.
    const float growth = !answers ? 0 : _pressed ? -10 : _focused ? 16 : _hovered ? 6 : 0;
    const float scale = growth == 0 ? 1 : 1 + growth / std::max(Object()->Size().x, 160.0f);
    Tween::Kill(_highlight);
    if (!IsEnabled() || scale == _highlight->Scale) {
        _highlight->Scale = scale;
        return;
    }
    Tween::Value(_highlight, _highlight->Scale, scale, 0.08s, [this](float value) {
        _highlight->Scale = value;
    }).Unscaled();
}

void Toggle::Build(SceneObject& root) {
    Button::Build(root);
    ListenUntilDestroyed(OnClick, [this] { SetIsOn(!_isOn); });
}

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    SetIsOnWithoutNotify(isOn);
    OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    if (std::exchange(_isOn, isOn) != isOn) OnShown.Raise(isOn);
}

}  // namespace velmora
