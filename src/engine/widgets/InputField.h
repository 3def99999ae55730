#pragma once

#include "engine/draw/Text.h"
#include "engine/input/Input.h"

namespace velmora {

/// An editable text with caret, selection and clipboard. It builds its parts inside its object's rectangle.
class InputField : public Component, public PointerHandler {
public:
    InputField(TextStyle style, Color accent, Insets padding) : _style(style), _accent(accent), _padding(padding) {}

    /// Raised by typing and by SetText.
    Event<std::string> OnValueChanged;
    /// Enter.
    Event<std::string> OnSubmit;
    Event<bool> OnFocusChanged;

    const std::string& Value() const { return _value; }
    void SetText(std::string text);
    /// Shown while the field is empty.
    Text* Placeholder() const { return _placeholder; }
    /// Shows dots, and lets nothing be copied out.
    void SetPassword(bool isPassword);
    /// In characters.
    void SetCharacterLimit(int limit) { _limit = limit; }
    /// Wraps a long text in place of scrolling it sideways.
    void SetMultiline(bool multiline);
    void SetInteractable(bool interactable);
    void Focus() { Input::SetFocus(this); }
    bool IsFocused() const { return Input::Focused() == this; }

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { MoveCaret(IndexAt(event), true); }
    bool ClaimsDrag(Vec2 travel) override { return std::abs(travel.x) > std::abs(travel.y); }
    bool IsControl() const override { return _interactable; }
    void OnFocus(bool hasFocus) override;
    bool OnKey(const KeyEvent& key) override;
    void OnText(std::string_view typed) override { ReplaceSelection(typed); }

private:
    bool OnShortcut(char letter);
    void ReplaceSelection(std::string_view text);
    void MoveCaret(size_t index, bool keepAnchor);
    size_t Neighbour(int direction) const;
    size_t IndexAt(const PointerEvent& event) const;
    Rect CaretAt(size_t index) const;
    void ShowValue();
    void ShowSelection();

    TextStyle _style;
    Color _accent;
    Insets _padding;
    SceneObject* _viewport = nullptr;
    SceneObject* _sheet = nullptr;
    SceneObject* _caretBar = nullptr;
    std::array<SceneObject*, 3> _selection{};
    Text* _text = nullptr;
    Text* _placeholder = nullptr;
    std::string _value;
    size_t _caret = 0;
    size_t _anchor = 0;
    Seconds _caretMovedAt{};
    /// Where the caret is while nobody types, and what for.
    std::optional<std::pair<std::pair<std::string, Vec2>, Rect>> _restingCaret;
    int _limit = 1000;
    bool _isPassword = false;
    bool _multiline = false;
    bool _interactable = true;
};

}  // namespace velmora
