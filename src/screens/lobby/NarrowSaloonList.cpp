/*
 * Draws a strip of saloon buttons, highlights the current saloon and lets the player join another
 * by tapping it. The list builds an item per saloon the first time it is added to the scene with
 * saloons known, and gives each its data. A tap only asks LobbyServices to join; the highlight
 * moves when LobbyManager raises OnJoinedSaloon and MarkCurrentSaloon compares the items' ids with
 * the current saloon's.
 */
#include "screens/lobby/NarrowSaloonList.h"

#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/SaloonScene.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr float Radius = 20;
constexpr float NameLift = 20;
constexpr Color Unselected{0.58f, 0.62f, 0.68f, 1};

}  // namespace

void NarrowSaloonItem::Build(SceneObject& root) {
    constexpr Color Night = Color::Hex(0x06121F);
    constexpr auto Name = theme::Title.Sized(46).Outlined(4, Night.WithAlpha(0.85f));
    const kit::Node stakes = kit::Row{kit::Picture(_gem, "", 36, 36), kit::Label(_textStakes, theme::Amount.Sized(28))}
                                 .Background({Night.WithAlpha(0.8f), Night.WithAlpha(0.8f), ShapeStyle::Round})
                                 .Height(44)
                                 .Gap(8)
                                 .Pad({12, 0, 20, 0});
    // The picture starts dimmed and the frame and stakes invisible, which is the unselected look.
    // It has to agree with _isSelected starting false, because SetIsSelected(false) on a new item
    // returns early and draws nothing.
    const kit::Node face =
        kit::Box{kit::SaloonPicture(_picture, Radius).Fill().Tint(Unselected),
                 kit::Plate(ShapeStyle{.Radius = Radius}.Bordered(color::Gold, 5)).Fill(-2).Alpha(0).Bind(_frame),
                 kit::Label(_textName, Name).Height(64).At(Anchor::Centre).Wide(16),
                 stakes.At(Anchor::Bottom, {0, 14}).Alpha(0).Bind(_gemContainer)};
    kit::BuildOn(root, kit::Box{kit::Box{kit::Plate(theme::Panel.Rounded(30)).Bind(_background)}.Fill().Clip(),
                                face.Fill({10, 12}).Tappable(_button)}
                           .Grow()
                           .Tall());
    ListenUntilDestroyed(_button->OnClick, &NarrowSaloonItem::OnClick);
    // A white tint changes no colours, so the one-second DisableFor in OnClick does not show as a
    // dimmed button.
    _button->SetDisabledTint(Color::White);
}

// The items' backgrounds make one bar: each runs out of sight on the sides where it has a neighbour.
void NarrowSaloonItem::WhenStarted() {
    // Of three items, the first reaches 60 past its right side, the second past both and the third
    // past its left.
    constexpr float Joined = -60;
    const int place = Object()->SiblingIndex();
    const bool isLast = place == Object()->Parent()->ChildCount() - 1;
    _background->Fill({place == 0 ? 0 : Joined, 0, isLast ? 0 : Joined, 0});
}

void NarrowSaloonItem::SetSaloonData(SaloonPtr saloon) {
    _saloonData = std::move(saloon);
    const int id = _saloonData->Id;
    _button->Object()->SetName(fmt::format("saloon_{}", id));
    _textName->SetText(Localised(_saloonData->Name));
    _textStakes->SetText(StakeRangeOf(*_saloonData));
    _picture->SetSprite(SaloonSprite(id));
    _gem->SetSprite(id >= 1 && id <= DrawnSaloons ? fmt::format("lobby/gem_{}", id) : "");
}

void NarrowSaloonItem::SetIsSelected(bool isSelected) {
    // Stores the new value and compares the old one, so a repeated call leaves a running tween
    // alone.
    if (std::exchange(_isSelected, isSelected) == isSelected) return;
    // An earlier change may still be running on the same four parts, and would pull against the
    // new one.
    _look.Kill();
    _look = Tween::Sequence(this)
                .Append(Tween::MoveY(_textName->Object(), isSelected ? NameLift : 0, 0.5s))
                .Join(Tween::Fade(_gemContainer, isSelected, 0.25s))
                .Join(Tween::Fade(_frame, isSelected, 0.25s))
                .Join(Tween::Tint(_picture, isSelected ? Color::White : Unselected, 0.25s));
}

void NarrowSaloonItem::OnClick() const {
    if (_isSelected) return;
    LobbyServices::JoinSaloon(_saloonData->Id);
    _button->DisableFor(1s);
}

void NarrowSaloonList::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{}.Gap(0).Height(Height));
}

void NarrowSaloonList::WhenEnabled() {
    Listen(LobbyManager::OnJoinedSaloon, &NarrowSaloonList::MarkCurrentSaloon);
}

void NarrowSaloonList::WhenAddedToScene() {
    if (_saloonItems.empty()) {
        for (const SaloonPtr& saloon : LobbyManager::Instance()->Saloons()) {
            // A reference into the map: kit::Widget binds the new item to it, so SetSaloonData can
            // be called right after Build.
            NarrowSaloonItem*& item = _saloonItems[saloon->Id];
            kit::Build(*Object(), kit::Widget(item));
            item->SetSaloonData(saloon);
        }
    }
    MarkCurrentSaloon();
}

void NarrowSaloonList::MarkCurrentSaloon() const {
    const SaloonPtr& current = LobbyManager::Instance()->CurrentSaloon();
    if (!current) return;
    for (const auto& [id, item] : _saloonItems) item->SetIsSelected(id == current->Id);
}

}  // namespace velmora
