#include "engine/widgets/InputField.h"

#include "engine/Engine.h"
#include "engine/draw/Shape.h"

namespace velmora {
namespace {

constexpr std::string_view Dot = "•";
constexpr float CaretWidth = 3;

bool StartsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

size_t CharacterCount(std::string_view text) {
    return std::ranges::count_if(text, StartsCharacter);
}

/// The byte at which that many characters have gone by.
size_t ByteAfter(std::string_view text, size_t characters) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (StartsCharacter(text[at]) && characters-- == 0) return at;
    }
    return text.size();
}

/// `rect` is measured downward from the top left of the object's parent.
void PlaceFromTop(SceneObject* object, const Rect& rect) {
    object->Pin(Anchor::TopLeft, {rect.Min.x, -rect.Min.y});
    object->SetSize(glm::max(rect.Size, Vec2{}));
}

}  // namespace

void InputField::Build(SceneObject& root) {
    root.GetOrAdd<BoxCollider>();
    _viewport = root.AddChild("viewport");
    _viewport->Fill(_padding);
    _viewport->SetIgnoresLayout(true);
    _viewport->Add<ClipRect>();

    auto* hint = _viewport->AddChild("placeholder");
    hint->Fill();
    _placeholder = hint->Add<Text>(_style.Inked(_style.Ink.WithAlpha(0.4f)));

    _sheet = _viewport->AddChild("sheet");
    _sheet->SetSize({0, 0});
    for (auto*& band : _selection) {
        band = _sheet->AddChild("selection", false);
        band->Add<Shape>(ShapeStyle{_accent.WithAlpha(0.35f)});
    }
    _text = _sheet->AddChild("text")->Add<Text>(_style);
    _text->Object()->Pin(Anchor::TopLeft);
    _text->SetAlignment(Anchor::TopLeft);
    _caretBar = _sheet->AddChild("caret", false);
    _caretBar->Add<Shape>(ShapeStyle{_accent});
    SetMultiline(false);
}

void InputField::WhenDisabled() {
    Input::SetFocus(Input::Focused());  // Drops the focus if it was here, since this is no longer enabled.
}

void InputField::SetText(std::string text) {
    if (text == _value) return;
    _anchor = 0;
    _caret = _value.size();
    ReplaceSelection(text);
}

void InputField::SetPassword(bool isPassword) {
    _isPassword = isPassword;
    ShowValue();
}

void InputField::SetMultiline(bool multiline) {
    _multiline = multiline;
    _text->SetWrap(multiline);
    _placeholder->SetWrap(multiline);
    _placeholder->SetAlignment(multiline ? Anchor::TopLeft : Anchor::Left);
}

void InputField::SetInteractable(bool interactable) {
    _interactable = interactable;
    Object()->GetOrAdd<Highlight>()->Tint = interactable ? Color::White : Color{0.6f, 0.6f, 0.6f, 1};
    if (!interactable && IsFocused()) Input::SetFocus(nullptr);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (!_interactable) return;
    Focus();
    MoveCaret(IndexAt(event), false);
}

void InputField::OnFocus(bool hasFocus) {
    MoveCaret(_value.size(), false);
    OnFocusChanged.Raise(hasFocus);
}

bool InputField::OnKey(const KeyEvent& key) {
    const bool collapses = _caret != _anchor && !key.Shift;
    switch (key.Code) {
        case KeyCode::Character: return !key.Control || OnShortcut(key.Character);
        case KeyCode::Space: break;  // Arrives as text.
        case KeyCode::Left: MoveCaret(collapses ? std::min(_caret, _anchor) : Neighbour(-1), key.Shift); break;
        case KeyCode::Right: MoveCaret(collapses ? std::max(_caret, _anchor) : Neighbour(1), key.Shift); break;
        case KeyCode::Home: MoveCaret(0, key.Shift); break;
        case KeyCode::End: MoveCaret(_value.size(), key.Shift); break;
        case KeyCode::Backspace:
        case KeyCode::Delete:
            if (_caret == _anchor) _anchor = Neighbour(key.Code == KeyCode::Delete ? 1 : -1);
            ReplaceSelection("");
            break;
        case KeyCode::Enter:
            if (_multiline) {
                ReplaceSelection("\n");
            } else if (!key.IsRepeat) {
                OnSubmit.Raise(std::string(_value));
            }
            break;
        default: return false;
    }
    return true;
}

bool InputField::OnShortcut(char letter) {
    if (letter == 'a') {
        _anchor = 0;
        MoveCaret(_value.size(), true);
    } else if (letter == 'v') {
        ReplaceSelection(Engine::Clipboard());
    } else if ((letter == 'c' || letter == 'x') && !_isPassword && _caret != _anchor) {
        const auto [begin, end] = std::minmax(_caret, _anchor);
        Engine::SetClipboard(_value.substr(begin, end - begin));
        if (letter == 'x') ReplaceSelection("");
    } else {
        return false;
    }
    return true;
}

void InputField::ReplaceSelection(std::string_view text) {
    const std::string before = _value;
    const size_t begin = std::min(_caret, _anchor);
    _value.erase(begin, std::max(_caret, _anchor) - begin);

    std::string added(text);
    std::erase_if(added, [this](unsigned char byte) { return byte < ' ' && !(byte == '\n' && _multiline); });
    added.resize(ByteAfter(added, std::max(0, _limit - static_cast<int>(CharacterCount(_value)))));
    _value.insert(begin, added);
    MoveCaret(begin + added.size(), false);
    ShowValue();
    if (_value != before) OnValueChanged.Raise(std::string(_value));
}

void InputField::MoveCaret(size_t index, bool keepAnchor) {
    _caret = std::min(index, _value.size());
    if (!keepAnchor) _anchor = _caret;
    _caretMovedAt = Clock::UnscaledTime();
}

size_t InputField::Neighbour(int direction) const {
    const size_t before = CharacterCount(std::string_view(_value).substr(0, _caret));
    return before == 0 && direction < 0 ? 0 : ByteAfter(_value, before + direction);
}

size_t InputField::IndexAt(const PointerEvent& event) const {
    const size_t shown = _text->IndexAt(event.In(_sheet) * Vec2{1, -1});
    return _isPassword ? ByteAfter(_value, shown / Dot.size()) : shown;
}

Rect InputField::CaretAt(size_t index) const {
    if (_isPassword) index = CharacterCount(std::string_view(_value).substr(0, index)) * Dot.size();
    return _text->CaretAt(static_cast<int>(index));
}

void InputField::ShowValue() {
    std::string shown = _isPassword ? "" : _value;
    for (size_t i = _isPassword ? CharacterCount(_value) : 0; i > 0; --i) shown += Dot;
    _text->SetText(std::move(shown));
    _placeholder->SetActive(_value.empty());
}

void InputField::LateUpdate() {
    const Vec2 room = _viewport->Size();
    _text->Object()->SetWidth(_multiline ? room.x - CaretWidth : Auto);
    const Vec2 content = _text->Object()->Size();
    // Most fields are not being typed in, and their caret stays where it was.
    if (IsFocused() || !_restingCaret || _restingCaret->first != std::pair(_value, content)) {
        _restingCaret.reset();
        if (!IsFocused()) _restingCaret.emplace(std::pair(_value, content), CaretAt(0));
    }
    const Rect caret = _restingCaret ? _restingCaret->second : CaretAt(_caret);

    // Scrolls no further than it takes to keep the caret in sight.
    Vec2 scroll = _sheet->Position() * Vec2{-1, 1};
    scroll = glm::min(scroll, glm::min(caret.Min, content + Vec2{CaretWidth, 0} - room));
    scroll = glm::max(scroll, glm::max(caret.Max() + Vec2{CaretWidth, 0} - room, Vec2{}));
    if (!_multiline) scroll.y = (content.y - room.y) / 2;
    _sheet->Pin(Anchor::TopLeft, scroll * Vec2{-1, 1});

    const bool blinksOn = std::fmod((Clock::UnscaledTime() - _caretMovedAt).count(), 1.0) < 0.6;
    _caretBar->SetActive(IsFocused() && blinksOn);
    PlaceFromTop(_caretBar, {caret.Min, {CaretWidth, caret.Size.y}});
    ShowSelection();
}

// The rest of the first line, the whole lines between, and the start of the last.
void InputField::ShowSelection() {
    const bool shows = IsFocused() && _caret != _anchor;
    for (auto* band : _selection) band->SetActive(shows);
    if (!shows) return;
    const Rect first = CaretAt(std::min(_caret, _anchor));
    const Rect last = CaretAt(std::max(_caret, _anchor));
    const bool oneLine = last.Min.y < first.Centre().y;
    const float width = _viewport->Size().x;
    PlaceFromTop(_selection[0], {first.Min, {(oneLine ? last.Min.x : width) - first.Min.x, first.Size.y}});
    PlaceFromTop(_selection[1], {{0, first.Max().y}, {width, last.Min.y - first.Max().y}});
    PlaceFromTop(_selection[2], {{0, last.Min.y}, {oneLine ? 0 : last.Min.x, last.Size.y}});
}

}  // namespace velmora
