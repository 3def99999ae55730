/*
 * Draws a bar of tabs and on/off buttons, and keeps what they show in step with what is chosen. A
 * tap on a header raises OnTabSelected with its position; the group stores that index, repaints
 * the headers, switches the contents and then raises OnSelectedTabChanged. A toggle flips itself
 * and raises OnStateChanged, which a ToggleButtonGroup answers by leaving just the pressed one on.
 * Build fills the widget pointers that the other methods dereference, so it has to run before
 * them.
 */
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

constexpr Vec2 TabSize{280, 84};
constexpr ShapeStyle ActiveTab{.Top = theme::color::TealLight,
                               .Bottom = theme::color::TealDark,
                               .Radius = 19,
                               .Border = theme::color::Hairline,
                               .BorderWidth = 2,
                               .Gloss = 0.2f,
                               .Shadow = theme::color::Shadow,
                               .ShadowBlur = 6,
                               .ShadowDrop = 3};
constexpr Color SelectedTextColor = Color::White;
constexpr Color DefaultTextColor = theme::color::Muted;

}  // namespace

void TabButton::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Plate(ActiveTab).Fill().Bind(_tabActive),
                                kit::Label(_text, theme::Strong.Sized(32), _title).Fill({14, 0})}
                           .Tappable(_button));
    UpdateState(false);
}

void TabButton::WhenEnabled() {
    Listen(_button->OnClick, [this] {
        UpdateState(true);
        // The group takes this position as its tab index, so the headers must stay in the order in
        // which they were built.
        OnTabSelected.Raise(Object()->SiblingIndex());
    });
}

void TabButton::UpdateState(bool value) {
    _isSelected = value;
    _text->SetColor(value ? SelectedTextColor : DefaultTextColor);
    _tabActive->SetActive(value);
}

void TabGroup::Build(SceneObject& root) {
    // Sized before the loop because kit::Widget receives a reference to a slot; growing the vector
    // later could move slots that are still to be filled.
    _buttons.resize(_titles.size());
    std::vector<kit::Node> headers;
    for (std::size_t i = 0; i < _titles.size(); ++i) {
        headers.push_back(kit::Widget(_buttons[i], _titles[i]).Name(fmt::format("tab_{}", i)).Width(0).Grow().Tall());
    }
    // Three titles ask for a bar of 3 * 280 = 840 by 84.
    kit::BuildOn(root, kit::Row{}
                           .Children(std::move(headers))
                           .Background(theme::Well.Rounded(26))
                           .Size(TabSize.x * static_cast<float>(_titles.size()), TabSize.y)
                           .Gap(6)
                           .Pad(7));
    ShowSelection();
}

void TabGroup::WhenEnabled() {
    for (auto* button : _buttons) {
        Listen(button->OnTabSelected, [this](int index) {
            // Recorded for taps alone: after a tap takes the group from 0 to 2,
            // SelectPreviousIndex returns to 0, and a change made through SetSelectedIndex leaves
            // this value as it was.
            _prevSelectedIndex = _selectedIndex;
            Select(index);
        });
    }
}

void TabGroup::SetContents(std::vector<SceneObject*> contents) {
    _contents = std::move(contents);
    // Applied at once, so new contents take on the current selection without waiting for a tap.
    ShowSelection();
}

void TabGroup::SetSelectedIndex(int index) {
    if (index != _selectedIndex) Select(index);
}

void TabGroup::Select(int index) {
    _selectedIndex = index;
    ShowSelection();
    OnSelectedTabChanged.Raise(index);
}

void TabGroup::ShowSelection() const {
    for (int i = 0; i < std::ssize(_buttons); ++i) _buttons[i]->UpdateState(i == _selectedIndex);
    for (int i = 0; i < std::ssize(_contents); ++i) {
        // A null entry stands for a tab without content, and the list may be shorter than the bar.
        if (_contents[i]) _contents[i]->SetActive(i == _selectedIndex);
    }
}

void ToggleButton::Build(SceneObject& root) {
    const auto face =
        _words ? kit::Row{kit::Label(*_words, theme::Strong)}.Background(theme::Card).Pad({16, 0}).Size(220, 80)
               : kit::Picture(_image, _offSprite);
    kit::BuildOn(root, face.Tappable(_button));
}

void ToggleButton::WhenEnabled() {
    Listen(_button->OnClick, [this] {
        SetIsOn(!_isOn);
        OnStateChanged.Raise(this, bool{_isOn});
    });
}

void ToggleButton::SetIsOn(bool isOn) {
    _isOn = isOn;
    // Build makes a picture only when there are no words, so a null _image marks the worded form,
    // whose own Shape is restyled instead.
    if (_image) {
        _image->SetSprite(isOn ? _onSprite : _offSprite);
    } else {
        Object()->Get<Shape>()->SetStyle(isOn ? theme::ChosenCard : theme::Card);
    }
}

void ToggleButtonGroup::WhenAwake() {
    _buttons = Object()->GetAllInChildren<ToggleButton>();
    // The list is made once, here: a button that is inactive at this moment is neither listened to
    // nor switched later, even if it is shown afterwards.
    std::erase_if(_buttons, [](const ToggleButton* button) { return !button->Object()->IsActiveSelf(); });
    if (_buttons.empty()) Log::Warning("Empty toggle button group, nothing is assigned!");
}

void ToggleButtonGroup::WhenEnabled() {
    for (auto* pressed : _buttons) {
        Listen(pressed->OnStateChanged, [this, pressed] {
            // The pressed button has already flipped, so a tap on the chosen one turned it off and
            // this turns it on again. SetIsOn raises no event, so the loop can't call itself.
            for (auto* button : _buttons) button->SetIsOn(button == pressed);
        });
    }
}

kit::Node kit::Tabs(TabGroup*& tabs, std::vector<Words> titles) {
    return Widget(tabs, std::move(titles)).Name("tabs");
}

kit::Node kit::Choice(ToggleButton*& toggle, Words words) {
    return Widget(toggle, std::move(words)).Name("choice");
}

}  // namespace velmora
