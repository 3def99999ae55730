/*
 * Handles the purchase and the breaking of the piggy bank in two views. The first draws
 * ShopManager's bank, sends a break request and, on a successful answer, places the order if
 * payments can be made. The second receives the won chips as its parameter, turns five taps into a
 * growing crack and then pays out through ViewManager. Amounts that arrive during a breaking queue
 * up, and the next is shown once the earlier chips have been collected. Each showing sets its
 * state back before it animates, since an earlier one may have stopped midway.
 */
#include <deque>

#include "core/Helpers.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/ShopManager.h"
#include "net/Results.h"
#include "screens/rewards/RewardParts.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/effects/MotionEffects.h"
#include "ui/popups/InformativePopup.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

constexpr Vec2 PiggySize{700, 600};

/// Shows how full the bank is, and starts its purchase.
class PiggyBankView : public View {
    // The pig stands this high in its box; the chips fill the window in its side, which lies as the picture has it.
    static constexpr float PiggyFoot = 70;
    // Measured from the picture's top left corner with y downwards, while the layout counts
    // upwards from the box's foot. Hence the window's foot lies at 70 + 600 - 320 - 178 = 172, and
    // its middle at 60 + 256 - 350 = -34 from the middle of the box.
    static constexpr Vec2 WindowCentre{256, 320};
    static constexpr Vec2 WindowRadii{170, 178};
    static constexpr Vec2 WindowSize = WindowRadii * 2.0f;
    // The pig stands right of the box's middle, leaving room at the left for the minimum's label, which may reach
    // out from the window's widest part.
    static constexpr float PiggyX = 60;
    static constexpr float BoxWidth = 880;
    /// From the middle of the box to the middle of the window.
    static constexpr float WindowX = PiggyX + WindowCentre.x - PiggySize.x / 2;
    // The minimum is marked where the chips will stand when it is reached: from the window's foot up its height.
    static constexpr float MinimumDepositStartY = PiggyFoot + PiggySize.y - WindowCentre.y - WindowRadii.y;
    // A ratio from 0 to 1 covers this height, so chips and mark stand between 172 and 172 + 356 =
    // 528.
    static constexpr float MinimumDepositMaxY = WindowSize.y;
    static constexpr Seconds PiggyFillDelay = 0.5s;
    static constexpr float MarkLength = 64;

    void Build(SceneObject& root) override {
        _panelAnimation =
            kit::PanelPopup(root, Localised("Piggy.Title"), {1680, 840}, kit::Row{Piggy(), Terms().Grow()}.Gap(30))
                .Panel;
        kit::Build(root, kit::Informative(_informativePopup, Localised("Piggy.Info.Title"), {1100, Auto}, Rules()));
        // Filling from the foot turns the fill amount into a chip level, which is what AnimateFill
        // relies on.
        _fullPiggy->SetFillMethod(Image::FillMethod::FromBottom);
    }

    kit::Node Piggy() {
        const Vec2 foot{PiggyX, PiggyFoot};
        // A mark on the glass with its label beside the pig, rather than a line across the whole picture.
        const kit::Node minimum =
            kit::Row{kit::Row{kit::Label(Localised("Piggy.Minimum"), theme::Caption),
                              kit::Label(_textMinDepositValue, theme::Strong)}
                         .Gap(8)
                         .Pad({18, 6})
                         .Background(theme::Pill.Bordered(theme::color::Gold, 3)),
                     kit::Plate(theme::GoldFill.Bordered(Color::Hex(0x8A5410), 2), MarkLength, 10)};
        // The chip picture has the window's size rather than the pig's, so a fill of 0.5 reaches
        // the middle of the window. The minimum's pivot is its right end, so a longer label grows
        // to the left and the mark stays put.
        return kit::Box{kit::Glow(720, Color::Hex(0xFF9EC4, 0.3f)).Offset({PiggyX, 0}),
                        kit::Picture("shop/piggy_empty").Size(PiggySize).At(Anchor::Bottom, foot),
                        kit::Picture(_fullPiggy, "shop/piggy_full")
                            .Size(WindowSize)
                            .At(Anchor::Bottom, {WindowX, MinimumDepositStartY}),
                        kit::Picture("shop/piggy_glass").Size(PiggySize).At(Anchor::Bottom, foot),
                        minimum.Gap(0).At(Anchor::Bottom).Pivot({1, 0.5f}).Name("minimum").Bind(_minimumLine),
                        kit::Sticker(_textMoreChips, Localised("Deal.Extra")).At(Anchor::TopLeft).Bind(_offBanner),
                        kit::Row{kit::Label(Localised("Piggy.Full"), theme::Title)}
                            .Background(theme::RedFill.Bordered(theme::color::Gold, 4))
                            .Pad({44, 8})
                            .At(Anchor::Bottom, {PiggyX, 36})
                            .Pivot(Anchor::Centre)
                            .Bind(_maxedOutLabel)}
            .Size(BoxWidth, 716);
    }

    /// Where the mark's end stands: inside the window's left rim, at that height above the box's foot.
    static Vec2 MinimumMarkAt(float height) {
        // The height as a share of the vertical radius: -1 at the window's foot, 0 at its middle,
        // 1 at its top. A minimum ratio of 0.25 gives height 172 + 89 = 261, and so (261 - 350) /
        // 178 = -0.5.
        const float fromCentre = (height - (MinimumDepositStartY + WindowRadii.y)) / WindowRadii.y;
        // The ellipse's half width at that height; for -0.5 it is 170 times the root of 0.75,
        // about 147.2. The max keeps a height beyond the window from putting a negative number
        // under the root.
        const float halfWidth = WindowRadii.x * std::sqrt(std::max(0.0f, 1 - fromCentre * fromCentre));
        // The mark's end goes 0.6 of its length, 38.4, in from the rim, and the other 25.6 stay
        // outside. In the example x is -34 - 147.2 + 38.4, about -142.8.
        return {WindowX - halfWidth + MarkLength * 0.6f, height};
    }

    kit::Node Terms() {
        const kit::Node deposit = kit::Panel(
            {kit::Label(Localised("Piggy.Deposit"), theme::Caption),
             kit::Row{kit::Picture("common/chip", 76), kit::Counter(_textCurrentDeposit, theme::Display, {1s})}.Gap(14),
             kit::Progress(_progressBar, ProgressBar::Caption::None, theme::GoldFill).Size(560, 34),
             kit::Label(_textMaxDeposit, theme::Caption)},
            theme::Well);
        return kit::Column{kit::Row{kit::Paragraph(Localised("Piggy.Hint")).Grow().Align(Anchor::Left),
                                    kit::IconButton(_buttonInformative, "help", theme::Slate, 76).Name("piggy_info")}
                               .Gap(16)
                               .Wide(),
                           deposit.Gap(14).Wide(),
                           kit::Row{kit::Icon("lock", 38, theme::color::Bad),
                                    kit::Label(_textRequiredChips, theme::Strong.Inked(theme::color::Bad))}
                               .Gap(10)
                               .Bind(_notEnoughChipsGroup),
                           kit::Button(_buttonPurchase, "", theme::Gold.Sized(46))
                               .Name("buy_piggy")
                               .Size(420, 116)
                               .As(_vibratingBounce, VibratingBounceSettings{.GrownScale = 1.06f})}
            .Gap(32);
    }

    static kit::Node Rules() {
        const auto rule = [](std::string picture, const char* key) {
            return kit::Row{kit::Picture(picture, 150, 124), kit::Paragraph(Localised(key)).Align(Anchor::Left).Grow()}
                .Gap(28)
                .Wide();
        };
        return kit::Column{rule("shop/chips_2", "Piggy.Info.Play"), rule("shop/piggy", "Piggy.Info.Fill"),
                           rule("shop/hammer", "Piggy.Info.Break")}
            .Gap(theme::Gap);
    }

    void WhenEnabled() override {
        Listen(ShopManager::OnPiggyBankChanged, &PiggyBankView::Refresh);
        // Buying takes two steps: BreakPiggy asks, and only a successful answer in this event
        // leads to the order.
        Listen(UserActionEvents::WhenPiggyBroken, &PiggyBankView::OnBreakAnswered);
        Listen(_buttonPurchase->OnClick, &PiggyBankView::BreakPiggy);
        Listen(_buttonInformative->OnClick, [this] { _informativePopup->Show(); });
    }

    void WhenAddedToScene() override { Refresh(); }

    void Refresh() {
        const auto& bank = ShopManager::Instance()->PiggyBank();
        const bool isUnlocked = bank && bank->IsUnlockEnabled();
        _vibratingBounce->SetEnabled(isUnlocked);
        // OnPiggyBankChanged also leads here, so the bank can turn out missing while the view is
        // open. The lines below need it.
        if (!bank) return Hide();

        _textMinDepositValue->SetText(Helpers::ToCurrencyWithK(bank->MinDeposit));
        _buttonPurchase->Label()->SetText(PriceText(bank->PriceLabel));
        _buttonPurchase->SetInteractable(isUnlocked);
        _textCurrentDeposit->UpdateValuesWithAnimation(bank->Deposit, 0);
        _notEnoughChipsGroup->SetActive(!isUnlocked);
        _textRequiredChips->SetText(
            Localised("Piggy.Missing", Helpers::ToCurrencyWithK(bank->RequiredChipsForUnlocking())));
        // The extra is advertised only once the bank can be bought, and not at all at zero
        // percent.
        _offBanner->SetActive(isUnlocked && bank->ExtraChipsPercentage() > 0);
        _textMoreChips->SetText(fmt::format("{0}%", bank->ExtraChipsPercentage()));
        // Uses the same linear scale as the fill, so the chips reach the mark when the deposit
        // ratio equals the minimum ratio.
        _minimumLine->SetPosition(MinimumMarkAt(MinimumDepositStartY + MinimumDepositMaxY * bank->MinDepositRatio()));
        _textMaxDeposit->SetText(Localised("Piggy.Capacity", Helpers::ToCurrency(bank->MaxDeposit)));
        // A deposit above the maximum is drawn as a full bar: 1,200 of 1,000 becomes 1,000 of
        // 1,000.
        _progressBar->SetValues(std::min(bank->Deposit, bank->MaxDeposit), bank->MaxDeposit);
        AnimateFill(*bank);
    }

    void AnimateFill(const PiggyBankData& bank) {
        // Refresh can come while an earlier fill is running; without the kill two tweens would set
        // the same level.
        _fill.Kill();
        _fullPiggy->SetFillAmount(0);
        // The sequence below scales the label in either case; being inactive keeps it out of sight
        // unless the bank is full.
        _maxedOutLabel->SetActive(bank.IsFull());
        _maxedOutLabel->SetScale(0);
        const auto setFill = [this](float fill) { _fullPiggy->SetFillAmount(fill); };
        _fill = Tween::Sequence(this)
                    .AppendInterval(PiggyFillDelay)
                    .Append(Tween::Value(this, 0, bank.DepositRatio(), 2s, setFill).Ease(Ease::OutCubic))
                    .Append(Tween::Scale(_maxedOutLabel, 1.0f, 0.5s).Ease(Ease::OutBounce));
    }

    void BreakPiggy() const {
        const auto& bank = ShopManager::Instance()->PiggyBank();
        if (!bank) return Log::Error("PiggyBank is null at BreakPiggy!");
        UserServices::BreakPiggy(bank->Id);
    }

    void OnBreakAnswered(int result) {
        // The second answer to a double tap must not order the bank again.
        if (_panelAnimation->IsHiding()) return;
        auto* views = ViewManager::Instance();
        // A refusal leaves the view open, so the player can try again.
        if (result != Results::Success) return views->Toast(Localised("Kumbara henüz açılamadı."));
        if (ShopManager::CanMakePayments()) {
            UserServices::CreateMobileOrder(ShopManager::Instance()->PiggyBank().value().IapId);
        } else {
            views->Alert(Localised("Ödeme Alınamıyor"), Localised("Hesabından ödeme alınamıyor."));
        }
        // Reached after an order and after the payment alert alike. From here on IsHiding turns
        // later answers away.
        _panelAnimation->Hide();
    }

    PanelAnimation* _panelAnimation = nullptr;
    Button* _buttonPurchase = nullptr;
    VibratingBounce* _vibratingBounce = nullptr;
    Button* _buttonInformative = nullptr;
    InformativePopup* _informativePopup = nullptr;
    Text* _textMinDepositValue = nullptr;
    IncreasingText* _textCurrentDeposit = nullptr;
    SceneObject* _notEnoughChipsGroup = nullptr;
    Text* _textRequiredChips = nullptr;
    SceneObject* _offBanner = nullptr;
    Text* _textMoreChips = nullptr;
    SceneObject* _minimumLine = nullptr;
    Text* _textMaxDeposit = nullptr;
    ProgressBar* _progressBar = nullptr;
    Image* _fullPiggy = nullptr;
    SceneObject* _maxedOutLabel = nullptr;
    Tween _fill;
};

/// The bought bank, which the player taps until it bursts. Its parameter is the chips won, as std::int64_t.
class PiggyBrokenView : public View {
    static constexpr int NumSteps = 5;
    static constexpr float InitialPiggyScale = 1.1f;
    static constexpr float HammerRaised = -35;

    void Build(SceneObject& root) override {
        const ParticleSettings shards{.Sprite = "shop/shard",
                                      .Burst = 14,
                                      .Lifetime = {0.6f, 1},
                                      .Size = {24, 56},
                                      .Area = {260, 120},
                                      .Speed = {500, 1000},
                                      .Direction = {20, 160},
                                      .Gravity = {0, -2400},
                                      .Spin = {-400, 400}};
        // The backdrop and the pig are built apart, so at the end the backdrop can fade out while
        // the pig is still growing.
        kit::Build(root,
                   kit::Box{kit::Scrim(), kit::Scrim(), kit::Showcase(kit::Box{}, {1100, 1000}),
                            kit::Label(Localised("Piggy.TapToBreak"), theme::Display).At(Anchor::Centre, {0, 440})}
                       .Fill()
                       .Bind(_modal));
        // The crack lies in the pig's box, so shaking and scaling the pig carry it along.
        kit::Build(root, kit::Box{kit::Picture("shop/piggy").Size(PiggySize),
                                  kit::Picture(_crack, "shop/piggy_crack", Auto, PiggySize.y).At(Anchor::Left)}
                             .Size(PiggySize)
                             .Bind(_piggy));
        kit::Build(root, kit::Picture("shop/hammer", 340).Pivot({0.85f, 0.1f}).Offset({470, 0}).Bind(_hammer));
        kit::Build(root, kit::Widget(_shards, shards).Offset({0, 140}));
        // An empty box over the whole view takes the taps, so they count anywhere. Its own sound
        // and feedback are off, since Strike supplies the sound and movement.
        kit::Build(root, kit::Box{}.Name("crack_piggy").Fill().Tappable(_button).Sound(std::nullopt));
        _button->SetFeedback(false);
    }

    // Taken here rather than when added to the scene, which the first showing puts off until the next frame: a
    // second bank arriving in between would otherwise take the first one's place.
    void WhenEnabled() override {
        Listen(_button->OnClick, &PiggyBrokenView::Crack);
        // Without an amount the optional stays empty, and WhenAddedToScene then logs the error and
        // hides the view.
        _shownAmount = Extras<std::int64_t>() ? std::optional(*Extras<std::int64_t>()) : std::nullopt;
    }

    void WhenAddedToScene() override {
        if (!_shownAmount) {
            Log::Error("The piggy bank cannot be broken without its amount.");
            return Hide();
        }
        // From here the amount is fixed for this breaking; later arrivals go to the queue in
        // Reopened.
        _wonAmount = *_shownAmount;
        _currentStep = 0;
        // An earlier breaking can leave behind running tweens, an open crack, a hidden hammer and
        // a switched-off button, so all of these are reset.
        StopTweens();
        Tween::Kill(_modal);
        Tween::Scale(_piggy, InitialPiggyScale, 0.5s).From(0).Ease(Ease::OutBack);
        Tween::Fade(_modal, 1, 0.5s).From(0).Ease(Ease::OutQuart);
        _crack->SetFillAmount(0);
        _hammer->SetRotation(HammerRaised);
        _hammer->SetActive(true);
        _button->SetActive(true);
    }

    // A second bank bought while this one is being broken waits for its own turn.
    void Reopened() override {
        if (const auto* amount = Extras<std::int64_t>()) _waiting.push_back(*amount);
    }

    void WhenDisabled() override {
        // Leaving stops a breaking in progress and forgets the queue. ShowWinnings empties both
        // members before it hides the view, so that its own work isn't lost here.
        _lastTap.Cancel();
        _waiting.clear();
    }

    void StopTweens() const {
        // The pig is brought to the end of its tween, so the next shake starts from its proper
        // place and scale. The crack is stopped where it is, and Strike goes on from there.
        Tween::Complete(_piggy);
        Tween::Kill(_crack);
        Tween::Kill(_hammer);
    }

    bool IsCracked() const { return _currentStep >= NumSteps; }

    void Crack() {
        // After the fifth tap further ones do nothing, even though the button stays active until
        // Strike reaches its last part.
        if (IsCracked()) return;
        StopTweens();
        _lastTap = Strike(++_currentStep);
    }

    // Taps overlap, so each judges by its own step: only the last can start the breaking.
    Task<> Strike(int step) {
        SoundManager::Play(SoundKey::PiggyCrack);
        VibrationManager::Instance()->Heavy();
        _shards->Play();
        Tween::Rotate(_hammer, HammerRaised, 0.35s).From(25);
        co_await Tween::ShakePosition(_piggy, {15, 15}, 0.4s, 4).Ease(Ease::OutExpo);
        const auto setFill = [this](float fill) { _crack->SetFillAmount(fill); };
        // Starts from the crack's present fill, as a quick tap may have stopped the previous
        // opening halfway. Step 3 aims at 0.6; without the cast, 3 / 5 would be 0 in whole
        // numbers.
        co_await Tween::Value(_crack, _crack->FillAmount(), static_cast<float>(step) / NumSteps, 0.25s, setFill)
            .Ease(Ease::OutExpo);
        if (step < NumSteps) co_return;

        _button->SetActive(false);
        _hammer->SetActive(false);
        co_await Tween::Scale(_piggy, 0.8f, 0.5s).Ease(Ease::OutExpo);
        co_await Delay(500ms);
        // Not awaited, so the backdrop fades during the same half second in which the pig swells
        // to 4.
        Tween::Fade(_modal, 0, 0.5s).Ease(Ease::InExpo);
        co_await Tween::Scale(_piggy, 4.0f, 0.5s).Ease(Ease::InExpo);
        ShowWinnings();
    }

    void ShowWinnings() {
        // This still runs inside the task that _lastTap was given. Hiding can lead to
        // WhenDisabled, which cancels that member, so the handle is let go first.
        _lastTap = {};
        // Taken out before Hide for the same reason, as WhenDisabled clears the queue.
        auto waiting = std::exchange(_waiting, {});
        Hide();
        ViewManager::Instance()->RewardChipAdded(_wonAmount, [] {});
        if (!waiting.empty()) BreakNext(std::move(waiting));
        Log::Info("Reinitializing billing service...");
        ShopManager::Instance()->LoadNextPiggyBank();
    }

    // The next bank waits until this one's chips have been collected, and is dropped if the player has left.
    Task<> BreakNext(std::deque<std::int64_t> waiting) {
        // The queue is a parameter by value, so it belongs to the coroutine and survives this wait
        // even when WhenDisabled clears the member. The caller has checked that it isn't empty,
        // which front needs.
        co_await RewardCollected();
        if (!UserManager::Instance()->IsAuthorized()) co_return;
        const std::int64_t next = waiting.front();
        waiting.pop_front();
        ViewManager::Instance()->Show(Key(), next, false);
        // The rest goes back only after Show, to be taken up by the next ShowWinnings. With two
        // waiting, the first is shown and the other returns to the queue.
        _waiting = std::move(waiting);
    }

    CanvasGroup* _modal = nullptr;
    SceneObject* _piggy = nullptr;
    Image* _crack = nullptr;
    SceneObject* _hammer = nullptr;
    ParticleEmitter* _shards = nullptr;
    Button* _button = nullptr;
    int _currentStep = 0;
    std::int64_t _wonAmount = 0;
    std::optional<std::int64_t> _shownAmount;
    std::deque<std::int64_t> _waiting;
    Task<> _lastTap;
};

const ViewRegistration<PiggyBankView> BankRegistration(ViewKey::PiggyBank);
const ViewRegistration<PiggyBrokenView> BrokenRegistration(ViewKey::PiggyBroken, [] { return std::int64_t{100'000}; });

}  // namespace
}  // namespace velmora
