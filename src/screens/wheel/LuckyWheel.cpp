/*
 * Builds and turns one prize wheel, free or mega according to _isMega. The prizes are written on
 * the slots by Init or by the choice of a mega spin, and Refresh works out what is shown from the
 * muted state, the move aside and the model. A tap on the hub only raises OnSpinInitiated: the
 * wheel turns when Animate is called with a reward that is already decided. Spin then brings that
 * slot to the pointer, raises OnSpinRewarded while the hub is shrunk away, and raises
 * OnSpinCompleted once it is back. Disabling the wheel stops a spin wherever it is.
 */
#include "screens/wheel/LuckyWheel.h"

#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "ui/effects/LightEffects.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

constexpr float Diameter = 860;
// Leaves 50 of the rim free on each side: (860 - 760) / 2.
constexpr float DiscDiameter = 760;
constexpr float HubDiameter = 200;
constexpr Seconds WheelDuration = 5s;
constexpr Seconds LightBlinkDelay = 1s;
// In degrees, to either side of a slot's border.
constexpr float TickCloseEnoughValue = 5;
constexpr Color NotInteractableTextColor{1, 1, 1, 0.2f};
constexpr Color MutedTint{0.55f, 0.55f, 0.62f, 1};

LuckyWheelManager& Model() {
    return *LuckyWheelManager::Instance();
}

/// Hangs over the foot of the rim.
kit::Node Plaque(std::vector<kit::Node> content, const ShapeStyle& style) {
    return kit::Row{}
        .Children(std::move(content))
        .Background(style.Bordered(theme::color::Gold, 4).Shadowed(theme::color::Shadow, 14, 6))
        .Gap(14)
        .Pad({44, 12})
        .At(Anchor::Bottom, {0, -14})
        .Hidden();
}

}  // namespace

kit::Node LuckyWheel::Disc() {
    // Large enough to be read on the wheel that waits at the side; the prizes are drawn into the disc itself.
    constexpr auto AmountStyle = theme::Title.Sized(62).Outlined(5, Color::Hex(0x1A1030, 0.85f));
    std::vector<kit::Node> slots;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Each box has no size and sits at the disc's centre, so rotating it swings its label
        // round the disc. The label stays 296 from the centre, inside the disc's radius of 380.
        slots.push_back(
            kit::Box{kit::Label(_textRewards[slot], AmountStyle).Size(220, 78).Offset({0, 296})}.Size(0, 0).Rotate(
                GetZAngle(slot)));
    }
    return kit::Picture(_isMega ? "wheel/disc_mega" : "wheel/disc_free", DiscDiameter, DiscDiameter)
        .Children(std::move(slots))
        .Bind(_wheel);
}

// The three plaques hang in the same spot and start hidden. The refreshes show at most one at a
// time: free or countdown on the free wheel, the price on the mega one.
kit::Node LuckyWheel::Captions() {
    const CountdownSettings digits{.Format = CountdownSettings::Form::Digits, .Prefix = {}, .Suffix = {}};
    return kit::Box{
        Plaque({kit::Label(Localised("LuckyWheel.Free"), theme::Title)}, theme::GreenFill).Bind(_textFree),
        Plaque({kit::Label(_textPrice, theme::Title)}, theme::GreenFill).Bind(_pricePlate),
        Plaque({kit::Icon("schedule", 56, theme::color::Gold),
                kit::Column{kit::Label(Localised("LuckyWheel.NextFree"), theme::Caption.Inked(theme::color::Ivory)),
                            kit::Countdown(_textNextFreeAvailableIn, theme::Title, digits).Size(220, 54)}
                    .Gap(-2)},
               theme::Pill)
            .Pad({40, 8, 48, 10})
            .Bind(_countdownPlate),
        kit::Row{kit::Label(Localised("Mega Çarkın Var!"), theme::Heading)}
            .Background(theme::RedFill.Bordered(theme::color::Gold, 3))
            .Pad({28, 8})
            .Offset({-300, 380})
            .Rotate(12)
            .Hidden()
            .Bind(_textMegaSpins)}
        .Fill();
}

void LuckyWheel::Build(SceneObject& root) {
    const auto hubStyle = ShapeStyle{theme::color::RedLight, theme::color::RedDark, ShapeStyle::Round}
                              .Bordered(theme::color::Gold, 10)
                              .Shadowed(theme::color::Shadow, 16, 6);
    // The parts are listed from back to front: the shade darkens the disc but not the rim, the
    // pointer or the hub. The same lights are used twice, the second turned by 15 degrees, so that
    // Blink can swap them.
    const auto face =
        kit::Box{Disc(),
                 kit::Picture("wheel/shade", DiscDiameter).Alpha(0).Bind(_shade),
                 kit::Picture(_isMega ? "wheel/rim_mega" : "wheel/rim_free", Diameter),
                 kit::Picture(_light1, "wheel/lights", Diameter),
                 kit::Picture(_light2, "wheel/lights", Diameter).Rotate(15),
                 kit::Picture("wheel/pointer", 132, 132).Pivot({0.5f, 0.7f}).Offset({0, 420}).Bind(_picker),
                 kit::Box{kit::Label(_textSpinFree, theme::Title, Localised("LuckyWheel.Spin")).Size(160, 70)}
                     .Background(hubStyle)
                     .Size(HubDiameter, HubDiameter)
                     .Name(_isMega ? "mega_spin" : "free_spin")
                     .Tappable(_spinButton)
                     .As(_shine)};
    // The wheel waits at about half its size, so its name is written large, and the free one says when it is free.
    const CountdownSettings freeIn{.Format = CountdownSettings::Form::Digits, .Prefix = "LuckyWheel.FreeIn"};
    constexpr auto NoteStyle = theme::Title.Sized(60);
    const auto name =
        kit::Column{kit::Row{kit::Label(Localised(_isMega ? "MEGA ÇARK" : "LuckyWheel.FreeSpinTitle"), theme::Display)}
                        .Background(theme::Pill.Bordered(theme::color::Gold, 6))
                        .Pad({60, 20}),
                    kit::Countdown(_waitingCountdown, NoteStyle, freeIn).Size(900, 70).Hidden(),
                    kit::Label(Localised("LuckyWheel.FreeNow"), NoteStyle.Inked(theme::color::GreenLight))
                        .Hidden()
                        .Bind(_waitingReadyNote)}
            .Gap(16)
            .At(Anchor::Bottom, {0, -110})
            .Pivot(Anchor::Top)
            .Bind(_waitingName);
    // The main button fills the wheel and lies over the face, so while it is active a tap selects
    // the wheel and does not reach the hub. The captions stand outside the part that is tinted
    // when muted.
    kit::BuildOn(
        root,
        kit::Box{
            face.Fill().Bind(_disabler), Captions(),
            kit::Box{name}.Fill().Name(_isMega ? "mega_wheel" : "free_wheel").Tappable(_buttonMain),
            kit::Picture("shop/arrow", 150).Offset({0, 580}).With<BouncingUp>(50.0f, 0.5s).Hidden().Bind(_focusArrow)}
            .Size(Diameter, Diameter));
    // The free wheel gets no selector, and its pointer stays null.
    if (_isMega) kit::Build(root, kit::Widget(_megaSpinSelector).Offset({700, 0}));
}

void LuckyWheel::WhenEnabled() {
    Listen(_spinButton->OnClick, [this] { OnSpinInitiated.Raise(); });
    Listen(_buttonMain->OnClick, [this] { OnSelected.Raise(); });
    if (_isMega) {
        Listen(_megaSpinSelector->OnSelectedMegaSpin,
               [this](int id) { OnSelectedMegaSpin(Model().GetMegaSpinWithId(id)); });
        // A purchase leads straight into a spin, by the same event as a tap on the hub.
        Listen(LuckyWheelManager::OnMegaSpinPurchased, [this] { OnSpinInitiated.Raise(); });
    }
    // Amounts are shortened in the language's own way.
    Listen(Localisation::OnLanguageChanged, [this] {
        // The shorter of the two lists sets the end, so missing prizes leave their labels as they
        // are.
        for (std::size_t slot = 0; slot < std::min(_rewards.size(), _textRewards.size()); ++slot) {
            _textRewards[slot]->SetText(SlotText(_rewards[slot].RewardAmount));
        }
    });
    for (CountdownText* countdown : {_textNextFreeAvailableIn, _waitingCountdown}) {
        Listen(countdown->OnCountdownFinished, [this] {
            // It reports its end up to a second early.
            After(1s, [this] { Refresh(); });
        });
    }
    // Runs without an end of its own, so WhenDisabled has to cancel it.
    _blink = Blink();
}

void LuckyWheel::WhenDisabled() {
    _blink.Cancel();
    _spin.Cancel();
    // A spin can be stopped with the disc half turned and the hub at scale 0, so both are put back
    // for the next time.
    for (auto* part : {_wheel, _spinButton->Object()}) Tween::Kill(part);
    _wheel->SetRotation(0);
    _spinButton->Object()->SetScale(1);
}

void LuckyWheel::Init(std::vector<LuckyWheelReward> rewards, bool muted) {
    _rewards = std::move(rewards);
    for (std::size_t slot = 0; slot < std::min(_rewards.size(), _textRewards.size()); ++slot) {
        _textRewards[slot]->SetText(SlotText(_rewards[slot].RewardAmount));
    }
    SetIsMuted(muted);
}

void LuckyWheel::Init(const MegaSpin* kind, bool muted) {
    // Set directly, because choosing the kind below refreshes the wheel anyway.
    _isMuted = muted;
    OnSelectedMegaSpin(kind);
}

void LuckyWheel::OnSelectedMegaSpin(const MegaSpin* kind) {
    // Must come first: both calls below read the chosen kind back from the model.
    Model().SetSelectedMegaSpin(kind);
    FillRewards();
    Refresh();
}

void LuckyWheel::FillRewards() {
    const MegaSpin* kind = Model().SelectedMegaSpin();
    // With no kind chosen, the wheel keeps the prizes it had.
    if (!kind) return;
    _rewards = kind->Rewards;
    if (_rewards.empty()) return;
    // The lookup by at() throws if the kind has fewer prizes than the wheel has slots. The labels
    // before that point are already written by then.
    Guarded("Exception at setting rewards.", [this] {
        for (int slot = 0; slot < SlotCount; ++slot) {
            Text* label = _textRewards[slot];
            label->SetText(SlotText(_rewards.at(slot).RewardAmount));
            // A quick change of kind would otherwise leave two fades on one label. The new fades
            // start 0.15 seconds apart, so slot 4 waits 0.6 seconds.
            Tween::Kill(label);
            Tween::Fade(label, 1, 0.5s).From(0).Delay(0.15s * slot);
        }
    });
}

std::string LuckyWheel::SlotText(std::int64_t amount) const {
    return _isMega ? Helpers::ToCurrencyWithK(amount) : Helpers::ToCurrency(amount);
}

void LuckyWheel::SetIsMuted(bool muted) {
    _isMuted = muted;
    // The muted state now decides alone whether the main button is active, so the move aside
    // counts as over.
    _isGoingAside = false;
    Refresh();
}

// Covers the hub before the wheel is muted, so a tap during the move selects the wheel and does
// not spin it. The flag keeps a Refresh in between from taking the button away.
void LuckyWheel::GoAside() {
    _isGoingAside = true;
    _buttonMain->SetActive(true);
}

// For the mega wheel only, as the free one has no selector to call.
void LuckyWheel::ToggleMegaSpinSelector(bool visible) const {
    visible ? _megaSpinSelector->Appear() : _megaSpinSelector->Disappear();
}

void LuckyWheel::Refresh() {
    _disabler->SetTint(_isMuted ? MutedTint : Color::White);
    _buttonMain->SetActive(_isMuted || _isGoingAside);
    _waitingName->SetActive(_isMuted);
    _focusArrow->SetActive(_isMega && _isMuted);
    // From here on the parts belong to the running spin, which has its own use for the shade, the
    // hub and the plaques. The lines above are applied even then.
    if (IsSpinning()) return;
    Tween::Kill(_shade);
    // A fade counts as coming into view, so one that is already clear is left alone and nothing waits for its picture.
    if (_shade->Alpha() > 0) Tween::Fade(_shade, 0, 0.25s);
    _isMega ? RefreshMega() : RefreshFree();
}

void LuckyWheel::RefreshMega() {
    const MegaSpin* kind = Model().SelectedMegaSpin();
    // The hub stays live without an owned spin; the price plate then tells what the chosen kind
    // costs.
    SetCanSpin(!_isMuted);
    if (kind) _textPrice->SetText(PriceText(kind->PlatformSpecificPriceLabel()));
    _pricePlate->SetActive(!_isMuted && kind && !Model().HasMegaSpinsFor(kind));
    // Asks about spins of any kind, and shows on a muted wheel too, while the price looks at the
    // chosen kind alone.
    _textMegaSpins->SetActive(Model().HasMegaSpins());
}

void LuckyWheel::RefreshFree() {
    // Two conditions give four pictures. In use, the wheel shows the free plaque or the countdown
    // plaque; muted, it shows the ready note or the small countdown under its name. The hub is
    // live in the first case only.
    const bool isAvailable = Model().IsFreeLuckyWheelAvailable();
    SetCanSpin(isAvailable && !_isMuted);
    _textFree->SetActive(isAvailable && !_isMuted);
    _countdownPlate->SetActive(!isAvailable && !_isMuted);
    _textNextFreeAvailableIn->SetReadyAt(Model().NextFreeAvailableAtDate());
    _waitingCountdown->Object()->SetActive(!isAvailable && _isMuted);
    _waitingReadyNote->SetActive(isAvailable && _isMuted);
    _waitingCountdown->SetReadyAt(Model().NextFreeAvailableAtDate());
}

void LuckyWheel::SetCanSpin(bool canSpin) {
    _spinButton->SetInteractable(canSpin);
    _shine->SetEnabled(canSpin);
    _textSpinFree->SetTint(canSpin ? Color::White : NotInteractableTextColor);
}

Task<> LuckyWheel::Blink() {
    for (bool isBlinkActive = true;; isBlinkActive = !isBlinkActive) {
        // The first swap comes after a second, and each light is on for every other second.
        co_await Delay(LightBlinkDelay);
        Tween::Fade(_light1, isBlinkActive ? 1 : 0, 0.25s);
        Tween::Fade(_light2, isBlinkActive ? 0 : 1, 0.25s);
    }
}

// Matches by id and takes the first slot that has it, or gives -1 if none does.
int LuckyWheel::FindRewardIndex(const LuckyWheelReward& reward) const {
    const auto found = std::ranges::find(_rewards, reward.Id, &LuckyWheelReward::Id);
    return found == _rewards.end() ? -1 : static_cast<int>(found - _rewards.begin());
}

const Text& LuckyWheel::LabelAtPointer() const {
    // The inner remainder takes off whole turns. A wheel turned by SlotCount - 3 slots has slot 3
    // at the pointer, and the outer remainder makes an unturned wheel give slot 0 and not
    // SlotCount.
    const long turned = std::lround(_wheel->Rotation() / GetZAngle(1)) % SlotCount;
    return *_textRewards.at((SlotCount - turned) % SlotCount);
}

void LuckyWheel::Animate(const LuckyWheelReward& reward, std::int64_t vipBonus) {
    // What was spun need not be what is drawn: a purchase selects its own kind.
    const MegaSpin* spun = _isMega ? Model().GetMegaSpinWithId(reward.MegaSpinId) : nullptr;
    // Compared by id and in order. If the same prizes are already drawn, they are left alone and
    // do not fade in again.
    if (spun && !std::ranges::equal(spun->Rewards, _rewards, {}, &LuckyWheelReward::Id, &LuckyWheelReward::Id)) {
        OnSelectedMegaSpin(spun);
    }
    _spin.Cancel();
    Tween::Kill(_wheel);
    // Slot 3 has to travel SlotCount - 3 slots to reach the pointer; slot 0 makes one whole turn
    // more.
    _spin = Spin(SlotCount - FindRewardIndex(reward), reward, vipBonus);
}

// The reward is taken by value because the spin goes on long after Animate has returned.
Task<> LuckyWheel::Spin(int slices, LuckyWheelReward reward, std::int64_t vipBonus) {
    Tween::Kill(_shade);
    _shade->SetAlpha(0);
    // Whole turns are added for show, at least five of them, and do not change the slot that stops
    // at the pointer.
    const int totalSlices = slices + SlotCount * Random::Range(5, 7);
    _tickValues.clear();
    // Borders lie half a slot past each slot's centre. The last one is half a slot before the
    // final angle, so the wheel stops in the middle of a slot.
    for (int border = 0; border < totalSlices; ++border) _tickValues.push_back(GetZAngle(border) + GetZAngle(1) / 2);
    // Stays so after the spin as well, until the next Refresh decides anew.
    SetCanSpin(false);
    _pricePlate->SetActive(false);
    _textFree->SetActive(false);

    // The last spin left the wheel at its prize, while the turn below and the tick values both
    // count from 0.
    co_await Tween::RotateShortest(_wheel, 0, 0.25s);
    co_await Tween::Value(_wheel, 0, GetZAngle(totalSlices), WheelDuration, [this](float angle) {
        TurnTo(angle);
    }).Ease(Ease::InOutCubic);
    co_await Tween::Scale(_spinButton->Object(), 0.0f, 0.5s).Ease(Ease::InBack);
    SoundManager::Play(SoundKey::SpinWheelReward);
    // Four legs of half a second, dark and clear twice, so the shade ends clear. With the steps
    // before it, the reward is announced about 7.75 seconds after the start.
    co_await Tween::Fade(_shade, 1, 0.5s).Loops(4, LoopType::Yoyo);
    OnSpinRewarded.Raise(reward, vipBonus);
    co_await Tween::Scale(_spinButton->Object(), 1.0f, 1s).Ease(Ease::OutBack);
    // Whoever hears of the end must find the wheel at rest.
    _spin = {};
    OnSpinCompleted.Raise();
}

void LuckyWheel::TurnTo(float angle) {
    _wheel->SetRotation(angle);
    // A border at 100 degrees ticks on the first frame that finds the wheel between 95 and 105. A
    // frame that jumps over that whole span gives no tick.
    const auto passing = std::ranges::find_if(
        _tickValues, [=](float border) { return std::abs(border - angle) < TickCloseEnoughValue; });
    if (passing == _tickValues.end()) return;
    // Removed, so the following frames within the same span do not tick again.
    _tickValues.erase(passing);
    Tick();
}

void LuckyWheel::Tick() {
    SoundManager::Play(SoundKey::SpinWheelTick);
    // Ticks can come faster than the 0.4 seconds the pointer needs to swing out and back, so each
    // one starts the swing afresh.
    Tween::Kill(_picker);
    // The rim runs to the left under the pointer, and pushes its tip that way.
    Tween::Rotate(_picker, -45, 0.2s).From(0).Loops(2, LoopType::Yoyo);
}

}  // namespace velmora
