#pragma once

#include "ui/Kit.h"

namespace velmora {

/// One header of a TabGroup.
class TabButton : public Component {
public:
    explicit TabButton(kit::Words title) : _title(std::move(title)) {}

    /// With the header's position among its siblings.
    Event<int> OnTabSelected;

    void UpdateState(bool value);
    bool IsSelected() const { return _isSelected; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    kit::Words _title;
    Button* _button = nullptr;
    SceneObject* _tabActive = nullptr;
    Text* _text = nullptr;
    bool _isSelected = false;
};

/// A bar of tabs, whose buttons are named tab_0, tab_1... It shows only the selected tab's content.
class TabGroup : public Component {
public:
    explicit TabGroup(std::vector<kit::Words> titles) : _titles(std::move(titles)) {}

    /// Also raised by a tap on the tab that is already selected.
    Event<int> OnSelectedTabChanged;

    /// In the order of the tabs.
    void SetContents(std::vector<SceneObject*> contents);
    /// To pin a badge to, or to hide.
    SceneObject* Header(int index) const { return _buttons.at(index)->Object(); }

    int SelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int index);
    /// Undoes the last tap.
    void SelectPreviousIndex() { SetSelectedIndex(_prevSelectedIndex); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ShowSelection(); }

private:
    void Select(int index);
    void ShowSelection() const;

    std::vector<kit::Words> _titles;
    std::vector<TabButton*> _buttons;
    std::vector<SceneObject*> _contents;
    int _selectedIndex = 0;
    int _prevSelectedIndex = 0;
};

/// An on/off button that swaps between two pictures or, given words, between a plain and a chosen card.
class ToggleButton : public Component {
public:
    ToggleButton(std::string offSprite, std::string onSprite)
        : _offSprite(std::move(offSprite)), _onSprite(std::move(onSprite)) {}
    explicit ToggleButton(kit::Words words) : _words(std::move(words)) {}

    Event<ToggleButton*, bool> OnStateChanged;

    bool IsOn() const { return _isOn; }
    /// Raises nothing.
    void SetIsOn(bool isOn);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    std::string _offSprite, _onSprite;
    std::optional<kit::Words> _words;
    Image* _image = nullptr;
    Button* _button = nullptr;
    bool _isOn = false;
};

/// Makes the toggle buttons under it one choice: `kit::Row{...}.With<ToggleButtonGroup>()`.
class ToggleButtonGroup : public Component {
protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    std::vector<ToggleButton*> _buttons;
};

namespace kit {
/// 280 a tab, unless it is given a width.
Node Tabs(TabGroup*& tabs, std::vector<Words> titles);
Node Choice(ToggleButton*& toggle, Words words);
}  // namespace kit

}  // namespace velmora
