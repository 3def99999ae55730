/*
 * Shows the avatars as a grid in a panel on the left and hands the chosen one to UserServices.
 * Each opening builds fresh cells from AvatarManager's list, and each closing destroys them. A
 * tapped cell only raises its event; the view answers by marking that cell, unmarking the others
 * and showing the buttons if the choice differs from the avatar it opened with. Save and Reset
 * both end in Choose, which sends the id and hides the panel.
 */
#include "engine/draw/Image.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/AvatarManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "ui/Kit.h"
#include "ui/View.h"
#include "ui/animation/LeftScreenAnimation.h"

namespace velmora {
namespace {

/// One avatar to choose from.
class SelectAvatarItem : public Component {
public:
    // Raised on a tap; the cell leaves its own look alone until the view calls SetIsSelected.
    Event<AvatarData> OnSelectAvatar;

    int AvatarId() const { return _avatarData.Id; }

    // Names the object after the avatar as well, so a non-default avatar 7 becomes "avatar_7".
    void UpdateAvatarData(const AvatarData& avatarData) {
        _avatarData = avatarData;
        _image->SetSprite(AvatarManager::Instance()->GetSpriteForAvatar(avatarData.Id));
        Object()->SetName(avatarData.IsDefault() ? "avatar_default" : fmt::format("avatar_{}", avatarData.Id));
    }

    // Sets every part that differs in both directions, so it can be called again on a cell in
    // either state.
    void SetIsSelected(bool isSelected) {
        constexpr Color Deselected{0.7f, 0.7f, 0.7f, 1};
        _checkMark->SetActive(isSelected);
        _image->SetTint(isSelected ? Color::White : Deselected);
        _skin->SetTint(isSelected ? Color::White : Deselected);
        _skin->SetStyle(isSelected ? theme::GoldFill.Shadowed(theme::color::Gold, 20)
                                   : theme::Card.Rounded(ShapeStyle::Round));
    }

protected:
    void Build(SceneObject& root) override {
        const kit::Node checkMark =
            kit::Box{kit::Icon("check", 42)}.Background(theme::GreenFill.Bordered(theme::color::Ivory, 4)).Size(60, 60);
        kit::BuildOn(root,
                     kit::Box{kit::Picture(_image, "", 172, 172), checkMark.At(Anchor::BottomRight).Bind(_checkMark)}
                         .Background(theme::GoldFill)
                         .Size(188, 188)
                         .Bind(_skin)
                         .Tappable(_button));
    }

    void WhenEnabled() override {
        Listen(_button->OnClick, [this] { OnSelectAvatar.Raise(_avatarData); });
    }

private:
    AvatarData _avatarData;
    Image* _image = nullptr;
    Shape* _skin = nullptr;
    SceneObject* _checkMark = nullptr;
    Button* _button = nullptr;
};

/// Lets the player choose an avatar, or go back to the default one.
class SelectAvatarView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { ClearCells(); }

private:
    void FillCells();
    void ClearCells();
    void OnSelectAvatar(const AvatarData& avatarData);
    void OnClickSave() { Choose(_selectedAvatarData.Id); }
    void OnClickReset() { Choose(AvatarManager::DefaultAvatarId); }
    void Choose(int avatarId);

    LeftScreenAnimation* _animation = nullptr;
    ScrollView* _scroll = nullptr;
    SceneObject* _cellContainer = nullptr;
    SceneObject* _buttonContainer = nullptr;
    Button* _buttonSave = nullptr;
    Button* _buttonReset = nullptr;
    // Borrowed pointers: the objects belong to _cellContainer, and the two are emptied together in
    // ClearCells.
    std::vector<SelectAvatarItem*> _cells;
    AvatarData _selectedAvatarData;
    // The avatar the view opened with, kept so that a return to it can be told from a change.
    AvatarData _previousAvatarData;
};

const ViewRegistration<SelectAvatarView> Registration(ViewKey::SelectAvatar);

void SelectAvatarView::Build(SceneObject& root) {
    LeftScreenAnimation::Parts parts;
    const kit::Node heading = kit::Column{kit::Label(Localised("SelectAvatar.Title"), theme::Title),
                                          kit::Label(Localised("SelectAvatar.Hint"), theme::Caption)}
                                  .Gap(4)
                                  .Align(Anchor::Left);
    const kit::Node grid = kit::Grid{}.Columns(5).Gap(26).Pad(26).Bind(_cellContainer);
    const kit::Node buttons =
        kit::Row{kit::Button(_buttonReset, Localised("SelectAvatar.Reset"), theme::Slate).Name("reset"),
                 kit::Button(_buttonSave, Localised("SelectAvatar.Save"), theme::Gold).Name("save")};

    kit::Build(root, kit::Scrim().Bind(parts.Background).Tappable(parts.ButtonModal).Name("backdrop"));
    // Building has filled the pointer bound above, so it can be used from here on.
    parts.ButtonModal->SetFeedback(false);
    kit::Build(root, kit::Column{kit::Row{heading, kit::Spacer(), kit::CloseButton(parts.ButtonClose)}.Wide(),
                                 kit::Box{kit::Scroll(_scroll, {grid}).Fill(4)}.Background(theme::Well).Wide().Grow(),
                                 buttons.Gap(36).Bind(_buttonContainer)}
                         .Gap(theme::Gap)
                         .Pad({48, 36})
                         .Background(theme::PopupPanel.Rounded(0))
                         .Width(1220)
                         .At(Anchor::Left)
                         .Tall(-4)
                         .Blocking()
                         .Bind(parts.Content));
    // Comes last because parts is complete only once both trees are built.
    _animation = root.Add<LeftScreenAnimation>(parts);
}

void SelectAvatarView::WhenEnabled() {
    Listen(_buttonSave->OnClick, &SelectAvatarView::OnClickSave);
    Listen(_buttonReset->OnClick, &SelectAvatarView::OnClickReset);
}

void SelectAvatarView::WhenAddedToScene() {
    FillCells();
    // FillCells has just set the selection to the player's present avatar, so this has to follow
    // it.
    _previousAvatarData = _selectedAvatarData;
    _buttonContainer->SetActive(false);
    _scroll->SetScrollPosition(0);
}

void SelectAvatarView::FillCells() {
    ClearCells();
    const int currentId = UserManager::Instance()->AvatarId();
    _selectedAvatarData = AvatarManager::Instance()->GetAvatarWithId(currentId);

    // The player's own avatar is always the second cell.
    std::vector<AvatarData> avatars = AvatarManager::Instance()->AvatarList();
    const auto current = std::ranges::find(avatars, currentId, &AvatarData::Id);
    // With ids 1, 4, 6, 9 and 9 in use, the order becomes 1, 9, 6, 4. The size check keeps begin()
    // + 1 on a real element, and since the vector is a copy, the manager's own list keeps its
    // order.
    if (current != avatars.end() && avatars.size() > 1) std::iter_swap(current, avatars.begin() + 1);

    for (const AvatarData& avatar : avatars) {
        SelectAvatarItem* cell = nullptr;
        kit::Build(*_cellContainer, kit::Widget(cell));
        cell->UpdateAvatarData(avatar);
        cell->SetIsSelected(avatar.Id == currentId);
        // New cells are new event sources, so each filling listens again.
        Listen(cell->OnSelectAvatar, &SelectAvatarView::OnSelectAvatar);
        _cells.push_back(cell);
    }
}

void SelectAvatarView::ClearCells() {
    // The pointers go first, so none is left to a destroyed cell.
    _cells.clear();
    _cellContainer->DestroyChildren();
}

void SelectAvatarView::OnSelectAvatar(const AvatarData& avatarData) {
    _selectedAvatarData = avatarData;
    for (SelectAvatarItem* cell : _cells) cell->SetIsSelected(cell->AvatarId() == avatarData.Id);
    // Opened with 4, a tap on 9 shows the buttons and a tap back on 4 hides them.
    _buttonContainer->SetActive(avatarData.Id != _previousAvatarData.Id);
}

void SelectAvatarView::Choose(int avatarId) {
    UserServices::UpdateAvatar(avatarId);
    // Closes at once, without waiting for the change to be reported as ChooseCityView does.
    _animation->AnimateHide();
}

}  // namespace
}  // namespace velmora
