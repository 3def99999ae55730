#pragma once

#include "engine/input/Input.h"

namespace velmora {

class Text;

/// Makes its object's rectangle tappable, and shows the press.
class Button : public Component, public PointerHandler {
public:
    Event<> OnClick;
    Event<bool> OnInteractableChanged;

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Takes no taps for that long.
    void DisableFor(Seconds time);
    /// As a tap would: nothing happens unless the button is enabled and interactable.
    void Click();

    /// For a backdrop or a row, which should neither shrink when pressed nor darken when disabled.
    void SetFeedback(bool shows);
    void SetDisabledTint(Color tint);
    /// The first text under the button that is no icon; null when there is none.
    Text* Label() const;

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { OnPointerCancel(); }
    void OnPointerCancel() override;
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnHover(bool isOver) override;
    bool IsControl() const override { return _interactable; }
    void OnFocus(bool hasFocus) override;
    bool OnKey(const KeyEvent& key) override;

private:
    void Refresh();

    Highlight* _highlight = nullptr;
    Color _disabledTint{0.6f, 0.6f, 0.6f, 1};
    bool _interactable = true;
    bool _feedback = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _focused = false;
};

/// A button that keeps an on or off state and flips it at each tap.
class Toggle : public Button {
public:
    /// Raised by taps and by SetIsOn.
    Event<bool> OnValueChanged;
    /// Raised by every change, quiet ones too: for what draws the state.
    Event<bool> OnShown;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

protected:
    void Build(SceneObject& root) override;

private:
    bool _isOn = false;
};

}  // namespace velmora
