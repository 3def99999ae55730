/*
 * Runs the wheel screen: a free wheel and a mega wheel share the stage, one large in the centre
 * and the other small at the side. Taps on a wheel become spin requests to LuckyWheelManager, and
 * its reward event, not the tap, sets the wheel turning. While a spin is pending both wheels are
 * locked; EndSpin unlocks them on completion or refusal. SetCurrentState decides which wheel is in
 * front, and StepsOfState supplies the tweens that take the screen there.
 */
#include "core/NotificationManager.h"
#include "core/StringExtensions.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/shop/ShopManager.h"
#include "screens/rewards/RewardParts.h"
#include "screens/wheel/LuckyWheel.h"
#include "ui/ViewManager.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// The three wheel positions are offsets from the same layout place, so the waiting wheels sit 700
// units to either side of the centre. The top prize card uses the free wheel's waiting position
// too.
constexpr Vec2 ShownWheelPosition{0, -64};
constexpr Vec2 FreeLuckyHiddenPosition{-700, -40};
constexpr Vec2 MegaLuckyHiddenPosition{700, -40};
constexpr float HiddenWheelScale = 0.55f;
constexpr Vec2 ShownTitlePosition{0, 468};
// Titles leave upwards: 820 - 468 = 352 units above where they are read.
constexpr Vec2 HiddenTitlePosition{0, 820};
constexpr Color SpinningTint{0.5f, 0.5f, 0.5f, 1};

LuckyWheelManager& Model() {
    return *LuckyWheelManager::Instance();
}

std::string MegaTitle(const MegaSpin& kind) {
    const std::string name = Localised(kind.DisplayName);
    // The upper-casing takes a localised argument because languages differ in it; Turkish, for
    // one, turns i into İ. A kind named "Gold" gives "GOLD ÇARK" in the untranslated template.
    return Localised("{0} ÇARK", StringExtensions::ToUpper(name, Localised("LuckyWheel.Casing")));
}

Tween ShowTitle(Text* title) {
    title->SetActive(true);
    // A hide that is still running would pull the title the other way, so it is killed before the
    // move down starts.
    Tween::Kill(title->Object());
    return Tween::Move(title->Object(), ShownTitlePosition, 0.5s).Ease(Ease::OutBack);
}

Tween HideTitle(Text* title) {
    Tween::Kill(title->Object());
    return Tween::Move(title->Object(), HiddenTitlePosition, 0.5s).Ease(Ease::InBack).OnComplete([title] {
        // The title is switched off only once it has moved out, so that the move is seen.
        title->SetActive(false);
    });
}

/// Offsets from the wheel's place in the layout, as the layout gives them: a tap on the way looks for it where it ends.
Tween MoveWheel(LuckyWheel* wheel, Vec2 position, float scale) {
    // The kill comes before both tweens, as they run on the same object. Only the move is
    // returned, yet waiting for it covers the scaling as well, since both last 0.5s.
    Tween::Kill(wheel->Object());
    Tween::Scale(wheel->Object(), scale, 0.5s);
    return Tween::Move(wheel->Object(), position, 0.5s);
}

Tween BringForward(LuckyWheel* wheel) {
    // Unmuted before it moves, so it travels looking active. The sound and the Refresh wait for
    // its arrival.
    wheel->SetIsMuted(false);
    return MoveWheel(wheel, ShownWheelPosition, 1).OnComplete([wheel] {
        SoundManager::Play(SoundKey::LuckyWheelOpenSound);
        wheel->Refresh();
    });
}

Tween MoveAway(LuckyWheel* wheel, Vec2 position) {
    // GoAside marks the wheel as leaving at once, and the full muting follows when it has arrived.
    // BringForward does it the other way round, unmuting first.
    wheel->GoAside();
    return MoveWheel(wheel, position, HiddenWheelScale).OnComplete([wheel] { wheel->SetIsMuted(true); });
}

Tween FadeTo(CanvasGroup* group, float alpha) {
    Tween::Kill(group);
    return Tween::Fade(group, alpha, 0.25s);
}

/// The free wheel and the mega wheel: one in front, the other waiting at the side.
class LuckyWheelView : public View {
    // Normal and Mega each name the wheel in front. Ads only opens the ad popup and leaves the
    // wheels where they stand; closing the popup leads on to Mega.
    enum class LuckyWheelState { None, Normal, Ads, Mega };

    void Build(SceneObject& root) override {
        kit::Build(root, kit::Box{kit::NightBackdrop(), kit::Rays(1900, theme::color::TealLight).Alpha(0.35f)}
                             .Fill()
                             .Blocking()
                             .Bind(_background));
        kit::Build(root,
                   kit::Box{kit::Glow(2000, theme::color::PlumLight), kit::Sparkles({1700, 950})}.Fill().Alpha(0).Bind(
                       _megaGlow));
        // The layout starts as Normal, with the free wheel centred and the mega wheel small at the
        // side, which agrees with the initial _currentState. The titles, the odds button and the
        // close button are built outside _wheels, so locking that group for a spin does not reach
        // them.
        kit::Build(root, kit::Box{TopPrizeCard(), kit::Widget(_freeWheel, false).Offset(ShownWheelPosition),
                                  kit::Widget(_megaWheel, true).Offset(MegaLuckyHiddenPosition).Scale(HiddenWheelScale)}
                             .Fill()
                             .Bind(_wheels));
        kit::Build(
            root,
            kit::Label(_titleLuckyWheel, theme::Display, Localised("LuckyWheel.Title")).Offset(ShownTitlePosition));
        kit::Build(root, kit::Label(_titleMegaSpinName, theme::Display).Size(1100, 104).Offset(HiddenTitlePosition));
        // The popup is bound further down, but the lambda captures this and reads the pointer on
        // the tap, when it has been filled in.
        kit::Build(root, kit::Button(Localised("LuckyWheel.Odds"), theme::Slate.Sized(32))
                             .Name("drop_rates")
                             .Size(240, 88)
                             .At(Anchor::TopLeft, {36, -32})
                             .OnTap([this] { _spinDropRatePopup->Show(); }));
        kit::Build(root, kit::CloseButton(_buttonClose).At(Anchor::TopRight, {-36, -32}));
        kit::Build(root, kit::Widget(_spinDropRatePopup).Fill());
        kit::Build(root, kit::Widget(_spinRewardSummary).Fill());
        kit::Build(root, kit::Widget(_watchAdsPopup).Fill().Hidden());
    }

    /// Stands where the free wheel would wait, while that wheel is in front.
    kit::Node TopPrizeCard() {
        return kit::Panel({kit::Picture("shop/chips_6", 300),
                           kit::Label(Localised("LuckyWheel.TopPrize"), theme::Heading),
                           kit::Chips(_topPrize, theme::Display.Sized(56)),
                           kit::Paragraph(Localised("LuckyWheel.FreeHint"), theme::Caption).Wide()})
            .Width(420)
            .Gap(12)
            .Offset(FreeLuckyHiddenPosition)
            .Bind(_topPrizeCard);
    }

    void WhenEnabled() override {
        Listen(_buttonClose->OnClick, &View::Hide);
        Listen(_freeWheel->OnSpinInitiated, &LuckyWheelView::StartFreeSpin);
        Listen(_megaWheel->OnSpinInitiated, &LuckyWheelView::StartMegaSpin);
        ListenToWheel(_freeWheel, LuckyWheelState::Normal);
        ListenToWheel(_megaWheel, LuckyWheelState::Mega);
        Listen(LuckyWheelManager::OnLuckyWheelRewarded, &LuckyWheelView::OnRewarded);
        // The request has already locked the wheels and may have darkened the background. No wheel
        // will turn and report completion, so EndSpin has to be called here.
        Listen(LuckyWheelManager::OnSpinRefused, [this] {
            EndSpin();
            ViewManager::Instance()->Toast(Localised("LuckyWheel.Refused"));
        });
        Listen(LuckyWheelManager::OnSelectedMegaSpinChanged, &LuckyWheelView::OnSelectedMegaSpinChanged);
        Listen(Localisation::OnLanguageChanged, &LuckyWheelView::RetitleMegaSpin);
        // A mega reward leaves the mega wheel in front. After a free one there is nothing more to
        // spin on that wheel for now, so the screen goes to the ad offer if the model allows it
        // and an ad is ready, otherwise straight to the mega wheel.
        Listen(SpinRewardSummary::OnSpinRewardsShown, [this](const LuckyWheelReward& reward) {
            if (reward.IsMega) return;
            const bool offersAd = Model().CanWatchFreeAds() && AdsManager::Instance()->IsLuckyWheelRewardedAdReady();
            SetCurrentState(offersAd ? LuckyWheelState::Ads : LuckyWheelState::Mega);
        });
        Listen(_watchAdsPopup->OnClosed, [this] { SetCurrentState(LuckyWheelState::Mega); });
    }

    void ListenToWheel(LuckyWheel* wheel, LuckyWheelState inFront) {
        Listen(wheel->OnSelected, [this, inFront] {
            // Taps on the waiting wheel are dropped while a change is playing, so the wheels
            // finish swapping before they can be swapped back.
            if (!_stateChange.IsRunning()) SetCurrentState(inFront);
        });
        Listen(wheel->OnSpinRewarded, [this](const LuckyWheelReward& reward, std::int64_t vipBonus) {
            _spinDropRatePopup->Hide();
            _spinRewardSummary->ShowReward(reward, vipBonus);
        });
        Listen(wheel->OnSpinCompleted, &LuckyWheelView::EndSpin);
    }

    void WhenAddedToScene() override {
        // The selection must come first, because the mega wheel is initialised from
        // SelectedMegaSpin.
        Model().SelectFirstOrBoughtSpin();
        _freeWheel->Init(Model().FreeRewardList(), false);
        _megaWheel->Init(Model().SelectedMegaSpin(), true);
        // Starting from 0 makes an empty reward list show 0 chips. Amounts of 500, 20000 and 1000
        // would show 20000.
        std::int64_t topPrize = 0;
        for (const auto& reward : Model().FreeRewardList()) topPrize = std::max(topPrize, reward.RewardAmount);
        _topPrize->UpdateChips(topPrize);
        _watchAdsPopup->SetActive(false);
        _spinDropRatePopup->Hide();
        EndSpin();

        const bool isFreeSpinDue = Model().IsFreeLuckyWheelAvailable();
        // The ad is requested on opening so that it has the length of the free spin to load; its
        // readiness is checked once the reward has been shown.
        if (isFreeSpinDue) AdsManager::Instance()->LoadLuckyWheelRewardedAd();
        // Set directly, since SetCurrentState returns early when the state is unchanged and would
        // skip the steps on an opening in Normal. The loop below starts every step without waiting
        // for its tween.
        _currentState = isFreeSpinDue ? LuckyWheelState::Normal : LuckyWheelState::Mega;
        for (const auto& step : StepsOfState()) step();
    }

    // The change runs on this view's members, so it must not go on once the view is disabled.
    void WhenDisabled() override { _stateChange.Cancel(); }

    void SetCurrentState(LuckyWheelState state) {
        // The exchange stores the new state and yields the old one, so asking for the current
        // state neither restarts the animation nor touches the popup.
        if (std::exchange(_currentState, state) == state) return;
        // A half-played change is dropped before the next begins; otherwise two sequences would
        // move the same wheels.
        _stateChange.Cancel();
        _watchAdsPopup->SetActive(state == LuckyWheelState::Ads);
        if (state != LuckyWheelState::Ads) _stateChange = UpdateState();
    }

    Task<> UpdateState() {
        // The loop keeps the returned vector alive across each co_await. Either way in takes
        // 2.25s: four tweens of 0.5s and one glow fade of 0.25s.
        for (const auto& step : StepsOfState()) co_await step();
    }

    /// The way into Normal or Mega. An opening plays the steps together, a change one after another.
    std::vector<std::function<Tween()>> StepsOfState() {
        // The state is read when the list is made, so it must be set before this call. Whatever is
        // not Normal gets the Mega steps; Ads does not come here, as SetCurrentState starts no
        // change for it.
        if (_currentState == LuckyWheelState::Normal) {
            return {[this] {
                        _megaWheel->ToggleMegaSpinSelector(false);
                        // The odds popup lists the wheel in front, so its rewards are swapped
                        // along with the wheels.
                        _spinDropRatePopup->SetRewards(Model().FreeRewardList(), Localised("LuckyWheel.FreeSpinTitle"));
                        return FadeTo(_megaGlow, 0);
                    },
                    [this] { return HideTitle(_titleMegaSpinName); },
                    [this] { return MoveAway(_megaWheel, MegaLuckyHiddenPosition); },
                    [this] { return BringForward(_freeWheel); },
                    [this] {
                        FadeTo(_topPrizeCard, 1);
                        return ShowTitle(_titleLuckyWheel);
                    }};
        }
        return {[this] {
                    FadeTo(_topPrizeCard, 0);
                    return HideTitle(_titleLuckyWheel);
                },
                [this] { return MoveAway(_freeWheel, FreeLuckyHiddenPosition); },
                [this] { return BringForward(_megaWheel); },
                [this] {
                    // The selector appears only after the mega wheel has come forward, whereas the
                    // way to Normal hides it first.
                    _megaWheel->ToggleMegaSpinSelector(true);
                    ShowMegaOdds();
                    return ShowTitle(_titleMegaSpinName);
                },
                [this] { return FadeTo(_megaGlow, 1); }};
    }

    void ShowMegaOdds() {
        const MegaSpin* kind = Model().SelectedMegaSpin();
        if (kind) _spinDropRatePopup->SetRewards(kind->Rewards, Localised(kind->DisplayName));
    }

    // Retyping it would replay the selection's flourish, so the new language lands at once.
    void RetitleMegaSpin() {
        const MegaSpin* kind = Model().SelectedMegaSpin();
        if (!kind) return;
        Tween::Kill(_titleMegaSpinName);
        _titleMegaSpinName->SetText(MegaTitle(*kind));
    }

    void OnSelectedMegaSpinChanged(const std::optional<MegaSpin>& kind) {
        // Stops a title that is still being typed, which would otherwise go on writing the
        // previous name over the new one. With no kind selected the title stays empty.
        Tween::Kill(_titleMegaSpinName);
        _titleMegaSpinName->SetText("");
        if (kind) Tween::Typewriter(_titleMegaSpinName, MegaTitle(*kind), 1s);
        // With the free wheel in front the popup must keep the free odds; the Mega steps load
        // these later.
        if (_currentState == LuckyWheelState::Mega) ShowMegaOdds();
    }

    /// From here until the wheel rests, neither wheel takes a tap.
    bool RequestSpin(std::optional<int> megaSpinId) {
        // The order matters: the model is asked only when both wheels are at rest, so a tap during
        // a spin sends no second request. On false nothing has been locked.
        if (_freeWheel->IsSpinning() || _megaWheel->IsSpinning() || !Model().RequestSpin(megaSpinId)) return false;
        _wheels->SetInteractable(false);
        return true;
    }

    void StartFreeSpin() {
        if (RequestSpin(std::nullopt)) TintBackground(SpinningTint);
    }

    void StartMegaSpin() {
        const MegaSpin* kind = Model().SelectedMegaSpin();
        if (!kind) return Log::Error("Selected mega spin is null!");
        if (Model().HasMegaSpinsForSelectedSpin()) {
            // A slow payment may arrive while the free wheel is in front.
            if (RequestSpin(kind->Id)) SetCurrentState(LuckyWheelState::Mega);
        } else if (ShopManager::CanMakePayments()) {
            // Buying only creates the order; no spin starts here and the wheels stay unlocked.
            UserServices::CreateMobileOrder(kind->PlatformSpecificIapId());
        } else {
            ViewManager::Instance()->Alert(Localised("Ödeme Alınamıyor"), Localised("Hesabından ödeme alınamıyor."));
        }
    }

    void OnRewarded(const LuckyWheelReward& reward, bool isMega, std::int64_t vipBonus) {
        // Locks again, so the wheels are held during the turn even if the reward did not follow a
        // RequestSpin from this view.
        _wheels->SetInteractable(false);
        (isMega ? _megaWheel : _freeWheel)->Animate(reward, vipBonus);
        if (isMega) return;
        // Empty when the free wheel is unlocked, so the notification then gets the interval alone.
        std::optional<int> gamesLeft;
        if (Model().IsFreeLuckyWheelLocked()) gamesLeft = static_cast<int>(Model().HandsLeftToUnlockLuckyWheel());
        NotificationManager::Instance()->FreeSpin(TimeSpan(Model().FreeIntervalInMillis()), gamesLeft);
    }

    // Common way back to rest, used on opening, after a refusal and after a completed spin. Both
    // wheels refresh, as either may have changed what it offers.
    void EndSpin() {
        TintBackground(Color::White);
        _wheels->SetInteractable(true);
        _freeWheel->Refresh();
        _megaWheel->Refresh();
    }

    void TintBackground(Color tint) {
        Tween::Kill(_background);
        // Reading the red channel is enough because the tint is set with equal channels: a tween
        // value of 0.75 gives (0.75, 0.75, 0.75, 1). Starting from the current tint avoids a jump
        // when a darkening is cut short.
        Tween::Value(_background, _background->Tint().R, tint.R, 0.5s,
                     [this](float grey) { _background->SetTint({grey, grey, grey, 1}); });
    }

    LuckyWheelState _currentState = LuckyWheelState::Normal;
    Task<> _stateChange;

    CanvasGroup* _background = nullptr;
    CanvasGroup* _megaGlow = nullptr;
    CanvasGroup* _wheels = nullptr;
    LuckyWheel* _freeWheel = nullptr;
    LuckyWheel* _megaWheel = nullptr;
    Text* _titleLuckyWheel = nullptr;
    Text* _titleMegaSpinName = nullptr;
    CanvasGroup* _topPrizeCard = nullptr;
    ChipLabel* _topPrize = nullptr;
    Button* _buttonClose = nullptr;
    SpinRewardSummary* _spinRewardSummary = nullptr;
    SpinDropRatePopup* _spinDropRatePopup = nullptr;
    LuckyWheelWatchAdsPopup* _watchAdsPopup = nullptr;
};

// Constructing this object at program start is what ties the view to its key; nothing else here
// refers to it.
const ViewRegistration<LuckyWheelView> Registration(ViewKey::LuckyWheel);

}  // namespace
}  // namespace velmora
