/*
 * Places a row of chest slots in the lobby's footer and an overlay with the unlock panel across
 * the whole lobby. The holder passes ChestManager's chests to its items by index; each item
 * derives a state from its slot and chest and shows only the parts that belong to it. A tap on a
 * slot with a chest raises a static event, which the overlay answers with the opening view or the
 * unlock panel. Slots and overlay hold no pointers to each other, so they can live in different
 * places of the lobby.
 */
#include "screens/chests/LobbyChests.h"

#include "engine/scene/Modifiers.h"
#include "model/ads/AdsManager.h"
#include "model/chests/ChestManager.h"
#include "screens/chests/LobbyChestUnlocker.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/rewards/RewardParts.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr Vec2 SlotSize{228, 206};
constexpr Vec2 ChestPlace{0, 32};
constexpr float ChestSize = 156;
constexpr float DropHeight = 200;
constexpr float HelpSize = 64;
constexpr ShapeStyle ReadyPlate = theme::ChosenCard.Rounded(24).Shadowed(color::Gold.WithAlpha(0.55f), 20);
constexpr ShapeStyle VacantPlate = theme::Well.Rounded(24).Bordered(color::Hairline.WithAlpha(0.3f), 2);

/// The lobby's answers to its slots and to the unlock panel, which it holds.
class LobbyChestOverlay : public Component {
protected:
    void Build(SceneObject& root) override { kit::Build(root, kit::Widget(_unlocker).Fill().Hidden()); }

    void WhenEnabled() override {
        // The panel is hidden each time the overlay is enabled, so one left open earlier does not
        // come back by itself.
        _unlocker->SetActive(false);
        Listen(LobbyChestItem::OnChestSelected, &LobbyChestOverlay::OnChestSelected);
        Listen(LobbyChestUnlocker::OnStartUnlock,
               [](const UserChestPtr& chest) { Log::Info("Starting unlocking {}", chest->Id); });
        Listen(LobbyChestUnlocker::OnUnlockNow,
               [](const UserChestPtr& chest) { Log::Info("Unlock now! {}", chest->Id); });
        Listen(LobbyChestUnlocker::OnWatchAds, [](const UserChestPtr& chest) {
            Log::Info("OnWatchAds to reduce timer for user chest = {}", chest->Id);
            // No chest is named here: the ad was requested beforehand, with the chest's id, by the
            // unlock panel's LoadAd.
            AdsManager::Instance()->ShowChestShortenerAd();
        });
    }

private:
    void OnChestSelected(const UserChestPtr& chest) const {
        if (!chest) return;
        // A ready chest skips the panel and goes straight to the opening view. Locked and
        // unlocking chests both go to the panel, which tells them apart itself.
        if (chest->IsReadyToOpen()) return ViewManager::Instance()->Show(ViewKey::ChestOpen, chest);
        _unlocker->Show(chest);
    }

    LobbyChestUnlocker* _unlocker = nullptr;
};

// The widgets are given as functions, so these static objects only register them and nothing is
// built until a function is called.
const LobbyWidget Slots(LobbyPlace::Footer, 10, [] { return kit::Widget<LobbyChestHolder>(); });
const LobbyWidget Overlay(LobbyPlace::WholeLobby, 10, [] { return kit::Widget<LobbyChestOverlay>().Fill(); });

kit::Node AtFoot(kit::Node caption) {
    return caption.Size(196, 46).At(Anchor::Bottom, {0, 12});
}

}  // namespace

void LobbyChestItem::Build(SceneObject& root) {
    using enum ChestState;
    // Builds a part hidden and files it under the state that shows it. One state can own several
    // parts: ReadyToOpen files its glow, its sparkles and its caption, so _parts has to keep
    // entries with equal keys. State and pointer are captured by value because the callback can
    // outlive this scope.
    const auto only = [this](ChestState state, kit::Node node) {
        return node.Hidden().Then([this, state](SceneObject& object) { _parts.emplace(state, &object); });
    };
    const auto caption = theme::Strong.Sized(27);
    const auto outline = kit::Picture("chests/slot", ChestSize, ChestSize).Offset(ChestPlace);
    const auto lock = kit::Box{kit::Icon("lock", 26, color::Muted)}.Background(theme::Pill).Size(44, 44);
    const auto countdown = kit::Row{kit::Icon("schedule", 28, color::Gold), kit::Countdown(_textCountdown, caption)};
    const auto open = kit::Box{kit::Label(Localised("Chests.Open"), theme::Gold.Sized(28).Label)};

    // The picture sits in a box of its own: the ready bounce belongs to the picture, while the
    // drop tween moves the box around it, so the two movements do not fight over one position.
    kit::BuildOn(
        root,
        kit::Box{
            only(ReadyToOpen, kit::Glow(290).Offset(ChestPlace)), only(Empty, outline),
            only(SlotDisabled, kit::Picture("chests/slot_vip", ChestSize, ChestSize).Offset(ChestPlace)),
            kit::Box{kit::Picture(_chest, "", ChestSize, ChestSize).Name("chest_picture").As(_bouncingUp, 16.0f, 1s)}
                .Offset(ChestPlace)
                .Bind(_dropper),
            only(ReadyToOpen, kit::Sparkles({180, 130}, 4, 36).Offset(ChestPlace)),
            only(Locked, lock.At(Anchor::TopRight, {-8, -8})),
            only(Empty, AtFoot(kit::Label(Localised("Boş"), caption.Inked(color::Muted)))),
            only(Locked, AtFoot(kit::Label(_textLocked, caption))),
            only(UnlockInProgress, AtFoot(countdown.Gap(8).Background(theme::Well))),
            only(ReadyToOpen, AtFoot(open.Background(theme::GoldFill))),
            only(SlotDisabled, AtFoot(kit::Label(_textSlotDisabled, caption.Inked(color::Gold)))),
            // Opening early for gems is not on offer.
            kit::Label(_textUnlockCost, caption).Hidden()}
            .Name(fmt::format("chest_slot_{}", _slotIndex))
            .Background(VacantPlate)
            .Size(SlotSize)
            .Bind(_plate)
            .Tappable(_buttonClick)
            .With<ProtectedPlace>());
}

void LobbyChestItem::WhenEnabled() {
    Listen(_buttonClick->OnClick, &LobbyChestItem::OnClick);
    // The state is set directly instead of being decided anew. The countdown can finish with up to
    // a second to go, when IsReadyToOpen might still refuse.
    Listen(_textCountdown->OnCountdownFinished, [this] { ShowState(ChestState::ReadyToOpen); });
}

// Drawn anew even in the same state, since an upgrade changes the chest's picture.
void LobbyChestItem::SetUserChestData(UserChestPtr chest) {
    _userChestData = std::move(chest);
    const ChestState state = DecideState();
    // Clearing IsNew on the chest's record makes the drop play once, however often the slots are
    // filled again. The test for a disabled slot comes first, so such a slot leaves the flag set
    // and the drop can still play once the slot is available.
    if (_userChestData && state != ChestState::SlotDisabled && std::exchange(_userChestData->IsNew, false))
        AnimateDrop();
    if (state == ChestState::UnlockInProgress && _userChestData->ReadyAt)
        _textCountdown->SetReadyAt(*_userChestData->ReadyAt);
    ShowState(state);
}

// The order of the tests decides. With 3 slots allowed, the item with index 3 is disabled even if
// it holds a chest. A missing chest is ruled out before the chest is read, and whatever is neither
// ready nor locked counts as unlocking.
ChestState LobbyChestItem::DecideState() const {
    if (_slotIndex >= ChestManager::Instance()->MaxSlots()) return ChestState::SlotDisabled;
    if (!_userChestData) return ChestState::Empty;
    if (_userChestData->IsReadyToOpen()) return ChestState::ReadyToOpen;
    return _userChestData->IsLocked() ? ChestState::Locked : ChestState::UnlockInProgress;
}

// Also runs when the countdown ends, without new chest data, so everything but the state is read
// from the members and the manager.
void LobbyChestItem::ShowState(ChestState state) {
    _currentState = state;
    const bool isReady = state == ChestState::ReadyToOpen;
    const bool holdsChest = state != ChestState::Empty && state != ChestState::SlotDisabled;
    // Switches the parts of the new state on and all others off in one pass, so no part of the
    // previous state needs to be remembered.
    for (const auto& [shownIn, part] : _parts) part->SetActive(shownIn == state);
    _plate->SetStyle(isReady ? ReadyPlate : holdsChest ? theme::Panel : VacantPlate);
    _bouncingUp->SetEnabled(isReady);
    _dropper->SetActive(holdsChest);
    _textSlotDisabled->SetText(fmt::format("VIP {}", ChestManager::Instance()->RequiredVipTier()));

    const ChestPtr kind = _userChestData ? _userChestData->Chest : nullptr;
    _chest->SetSprite(kind ? kind->AssetPath() : "");
    (kind ? kit::Words(Localised(kind->Name)) : kit::Words()).ShowOn(_textLocked);
    // A kind can only have come from a chest, so this test covers the chest as well.
    if (kind) _textUnlockCost->SetText(std::to_string(_userChestData->UnlockNowCost()));
}

void LobbyChestItem::AnimateDrop() const {
    // Ends a drop still under way, or two tweens would move the same object.
    Tween::Kill(_dropper);
    // Starts 200 above the resting place, from (0, 232) to (0, 32), and bounces on landing after a
    // delay of 0.1 seconds.
    Tween::Move(_dropper, ChestPlace, 2s).From(ChestPlace + Vec2(0, DropHeight)).Delay(0.1s).Ease(Ease::OutBounce);
}

void LobbyChestItem::OnClick() const {
    auto* views = ViewManager::Instance();
    // Goes by the state last shown. A disabled slot answers with the VIP notice even when a chest
    // lies in it; an enabled one without a chest explains how to win one.
    if (_currentState == ChestState::SlotDisabled) {
        const int tier = ChestManager::Instance()->RequiredVipTier();
        views->Alert(fmt::format("VIP{}", tier),
                     Localised("4. sandık şansını açmak için en az VIP{0} olmalısın.", tier));
    } else if (_userChestData) {
        OnChestSelected.Raise(_userChestData);
    } else {
        views->Alert(Localised("BOŞ SANDIK"), Localised("Sandık kazanmak için oyun kazanmalısın."));
    }
}

void LobbyChestHolder::Build(SceneObject& root) {
    std::vector<kit::Node> slots;
    // The index given to each item is the slot number that DecideState compares with the allowed
    // slots. It must follow the order of _chestItems, because the chests are handed out by the
    // same index.
    for (int index = 0; auto& item : _chestItems) slots.push_back(kit::Widget(item, index++));
    // The offset of 84 is the button's own 64 plus 20, the same distance as the gap between slots.
    const auto help = kit::IconButton("help_outline", theme::Slate.Rounded(ShapeStyle::Round), HelpSize)
                          .Name("chest_rules")
                          .At(Anchor::Right, {HelpSize + 20, 0})
                          .With<ViewButton>(ViewKey::ChestRules)
                          .With<ProtectedPlace>();
    kit::BuildOn(root, kit::Row{}.Children(slots).Children({help}).Gap(20).Bind(_canvasGroup));
}

void LobbyChestHolder::WhenEnabled() {
    // An updated chest redraws only its own slot, while an opened one has the whole row read again
    // from the manager.
    Listen(ChestManager::OnUserChestUpdated, &LobbyChestHolder::OnUserChestUpdated);
    Listen(ChestManager::OnUserChestOpened, &LobbyChestHolder::UpdateChests);
}

void LobbyChestHolder::UpdateChests() {
    const auto* chests = ChestManager::Instance();
    // The row is made transparent instead of inactive, so this component goes on listening and the
    // items are still kept up to date.
    _canvasGroup->SetAlpha(chests->IsSupported() ? 1 : 0);
    // A slot for which the manager returns null is passed on as such and becomes empty, or
    // disabled if its index is beyond the allowed slots.
    for (int index = 0; auto* item : _chestItems) item->SetUserChestData(chests->FindUserChestDataAtIndex(index++));
}

void LobbyChestHolder::OnUserChestUpdated(const UserChestPtr& chest) {
    // The chest's own index picks the slot. at() throws if it lies outside the row, and the guard
    // surrounds both that lookup and the redraw.
    Guarded("Exception at OnUserChestUpdated", [&] { _chestItems.at(chest->Index)->SetUserChestData(chest); });
}

}  // namespace velmora
