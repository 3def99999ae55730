/*
 * Lets the player choose one gift from the catalogue and send it to one player or to the whole
 * table. When the view enters the scene it reads the receiver, sets the header and builds a
 * GiftItem for each gift in the list. A tapped cell highlights itself and raises a shared event;
 * the view then records the choice, clears the other highlights and swaps the hint for the send
 * buttons. Both send methods read the choice, wait for the sheet to slide away and then call
 * TableServices.
 */
#include "core/Helpers.h"
#include "model/gifts/GiftManager.h"
#include "model/table/Player.h"
#include "model/table/TableServices.h"
#include "screens/account/AvatarPicture.h"
#include "ui/Kit.h"
#include "ui/View.h"
#include "ui/animation/LeftScreenAnimation.h"

namespace velmora {
namespace {

/// One gift of the catalogue, with its price.
class GiftItem : public Component {
public:
    // Shared by the cells, so the view listens once and learns from the argument which cell was
    // tapped.
    static inline Event<GiftItem*> OnGiftSelected;

    void UpdateData(const GiftData& gift) {
        _giftId = gift.Id;
        _name->SetText(Localised(gift.Name));
        _cost->SetText(Helpers::ToCurrency(gift.Price));
        _picture->SetSprite(GiftManager::Instance()->GetSprite(gift.Id));
    }

    // Empty until UpdateData has run.
    std::optional<int> GiftId() const { return _giftId; }
    // The highlight's own active state is the selection, with no flag beside it that could
    // disagree. It is built hidden, so a new cell starts unselected.
    bool IsSelected() const { return _highlight->IsActiveSelf(); }
    void SetIsSelected(bool isSelected) { _highlight->SetActive(isSelected); }

protected:
    void Build(SceneObject& root) override {
        const kit::Node highlight = kit::Plate(theme::ChosenCard.Shadowed(theme::color::Gold.WithAlpha(0.45f), 12));
        kit::BuildOn(
            root,
            kit::Column{highlight.Fill().Hidden().Bind(_highlight), kit::Picture(_picture, "", 104, 104),
                        kit::Label(_name, theme::Small.Inked(theme::color::Ivory)).Width(176),
                        kit::Row{kit::Picture("common/chip", 28), kit::Label(_cost, theme::Amount.Sized(27))}.Gap(6)}
                .Background(theme::Card)
                .Size(196, 180)
                .Gap(0)
                .OnTap([this] { OnSelect(); }));
    }

private:
    void OnSelect() {
        // A tap on the chosen cell changes nothing: it does not unselect the gift, and the event
        // is not raised again.
        if (IsSelected()) return;
        SetIsSelected(true);
        Tween::PunchScale(_picture->Object(), 0.25f, 0.3s, 4);
        OnGiftSelected.Raise(this);
    }

    std::optional<int> _giftId;
    SceneObject* _highlight = nullptr;
    Image* _picture = nullptr;
    Text* _name = nullptr;
    Text* _cost = nullptr;
};

/// Picks a gift for the player that is its parameter, a PlayerPtr, or for the whole table.
class GiftView : public View {
protected:
    void Build(SceneObject& root) override {
        LeftScreenAnimation::Parts parts;
        // The avatar and the box picture are both built here; WhenAddedToScene shows one of them,
        // depending on whether there is a receiver.
        const kit::Node header = kit::Row{
            kit::Widget(_avatar, 92.0f), kit::Picture("gifts/box", 92).Bind(_wholeTable),
            kit::Column{kit::Label(Localised("Gifts.Title"), theme::Title.Sized(44)).Align(Anchor::Left).Wide(),
                        kit::Label(_receiver, theme::Strong.Inked(theme::color::Gold)).Align(Anchor::Left).Wide()}
                .Gap(0)
                .Width(0)
                .Grow(),
            kit::CloseButton(parts.ButtonClose)};
        const kit::Node catalogue =
            kit::Box{kit::Scroll({kit::Grid{}.Columns(4).Gap(10).Bind(_cells)}).Pad({0, 10}).Fill(),
                     kit::EmptyNote("redeem", Localised("Gifts.Empty")).Bind(_emptyNote)}
                .Background(theme::Well);
        // The hint and the buttons share the footer, and SetSelectedGift keeps exactly one of them
        // active.
        const kit::Node footer = kit::Box{
            kit::Label(Localised("Gifts.Hint"), theme::Body.Inked(theme::color::Muted)).Bind(_hint),
            kit::Row{kit::Button(Localised("Gifts.SendAll"), theme::Plum).Name("send_all").OnTap([this] {
                         OnClickSendAll();
                     }),
                     kit::Button(Localised("Gifts.Send"), theme::Gold).Name("send").OnTap([this] { OnClickSend(); })}
                .Bind(_buttons)};
        const kit::Node sheet = kit::Column{header.Wide(), catalogue.Wide().Grow(), footer.Wide().Height(96)}
                                    .Background(theme::PopupPanel.Rounded(32))
                                    .Gap(14)
                                    .Pad(22)
                                    .Blocking();

        kit::Build(root, kit::Scrim().Alpha(1).Bind(parts.Background).Tappable(parts.ButtonModal).Sound(std::nullopt));
        // ButtonModal is bound by the build above, so this cannot come earlier. The backdrop takes
        // taps without a sound or a press effect.
        parts.ButtonModal->SetFeedback(false);
        parts.Content = kit::Build(root, kit::Box{sheet.Fill({16, 16, 0, 16})}.At(Anchor::Left).Width(900).Tall());
        // Added last, because the animation is given the parts that the builds above have filled
        // in.
        _animation = root.Add<LeftPopupAnimation>(parts);
    }

    void WhenEnabled() override { Listen(GiftItem::OnGiftSelected, &GiftView::OnGiftSelected); }

    void WhenAddedToScene() override {
        // Missing extras and a null player mean the same here: the gift is for the whole table.
        _player = Extras<PlayerPtr>() ? *Extras<PlayerPtr>() : nullptr;
        _receiver->SetText(_player ? _player->DisplayName() : Localised("Gifts.WholeTable").Text());
        _avatar->SetActive(_player != nullptr);
        _wholeTable->SetActive(!_player);
        if (_player) _avatar->Load(_player->FbUid, _player->AvatarId);
        FillGifts();
    }

    void WhenDisabled() override { ClearGifts(); }

private:
    void ClearGifts() {
        // The pointers are dropped before their cells are destroyed, so neither _items nor
        // _selectedGift is left pointing at a dead cell.
        _items.clear();
        _selectedGift = nullptr;
        _cells->DestroyChildren();
    }

    void FillGifts() {
        ClearGifts();
        // ClearGifts has already reset the pointer, but this call is still needed to hide the
        // buttons and bring back the hint.
        SetSelectedGift(nullptr);
        for (const GiftData& gift : GiftManager::Instance()->GiftList()) {
            // emplace_back adds an empty slot, which the build fills with the new cell. The build
            // has to finish before the next emplace_back, since a growing vector moves its slots,
            // and before UpdateData, which needs the cell's labels.
            kit::Build(*_cells, kit::Widget(_items.emplace_back()).Name(fmt::format("gift_item_{}", gift.Id)));
            _items.back()->UpdateData(gift);
        }
        _emptyNote->SetActive(_items.empty());
    }

    void SetSelectedGift(GiftItem* item) {
        _selectedGift = item;
        _buttons->SetActive(item != nullptr);
        _hint->SetActive(!item);
    }

    void OnGiftSelected(GiftItem* selected) {
        SetSelectedGift(selected);
        // The tapped cell is already highlighted; this pass turns off the one chosen before it.
        for (GiftItem* item : _items) item->SetIsSelected(item == selected);
    }

    // Hiding destroys the cells, so the choice is read first.
    Task<> OnClickSend() {
        const auto giftId = SelectedGiftId();
        // Copied like the gift, so that the receiver stays the same even if _player changes during
        // the animation.
        const PlayerPtr receiver = _player;
        co_await _animation->AnimateHide();
        if (giftId && receiver) TableServices::SendGift(receiver->FbUid, giftId);
    }

    Task<> OnClickSendAll() {
        // The table gift does not look at _player, so it can also be sent when the view was opened
        // for one player.
        const auto giftId = SelectedGiftId();
        co_await _animation->AnimateHide();
        if (giftId) TableServices::SendGiftToTable(giftId);
    }

    // Empty when no cell is chosen, and both senders then send nothing.
    std::optional<int> SelectedGiftId() const { return _selectedGift ? _selectedGift->GiftId() : std::nullopt; }

    // Null stands for the whole table.
    PlayerPtr _player;
    std::vector<GiftItem*> _items;
    GiftItem* _selectedGift = nullptr;

    LeftPopupAnimation* _animation = nullptr;
    AvatarPicture* _avatar = nullptr;
    SceneObject* _wholeTable = nullptr;
    Text* _receiver = nullptr;
    SceneObject* _cells = nullptr;
    SceneObject* _emptyNote = nullptr;
    SceneObject* _hint = nullptr;
    SceneObject* _buttons = nullptr;
};

const ViewRegistration<GiftView> Registration(ViewKey::Gifts, [] {
    return std::make_shared<Player>(Player{.Name = "Zeynep", .AvatarId = 2, .FbUid = "sample"});
});

}  // namespace
}  // namespace velmora
