/*
 * Shows the reward steps as a row of cards and takes the player through watching an ad, claiming
 * its reward and loading the next ad. A card's watch button raises a static event, on which the
 * view shows the loaded ad. The rewarded event must come before the closed event, because the flag
 * set by the first tells the second whether the ad was earned or abandoned. Progress then
 * refreshes the cards, announces the reward and returns to CheckRenewal, which loads the ad for
 * the new current step.
 */
#include "core/DateExtensions.h"
#include "core/StringExtensions.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/ads/WatchWinManager.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

/// One step of the ladder: its reward, and the watch button while it is the current one.
class WatchWinItem : public Component {
public:
    // Static, so the view subscribes once and hears every card, including those it creates later.
    static inline Event<WatchWinStep> OnWatchWinRewardClicked;

    void UpdateWwItem(const WatchWinStep& step) {
        constexpr int IconCount = 4;
        _step = step;
        // Indexes count from 0 and the pictures from 1: step 0 uses present_1 and step 3 uses
        // present_4. An index outside 0 to 3 leaves the icon without a sprite name.
        _icon->SetSprite(step.Index >= 0 && step.Index < IconCount ? fmt::format("shop/present_{}", step.Index + 1)
                                                                   : "");
        Refresh();
        UpdateButton();
    }

    // Asks the kept step for its state anew, so after progress the cards can be repainted without
    // being given their steps again. It leaves the watch button alone, which follows the ad events
    // through UpdateButton.
    void Refresh() {
        const StepperState state = _step.CurrentStepperState();
        _stepperPoint->SetState(state);
        // The connecting lines stop at the ends of the ladder: of 5 steps, index 0 has no previous
        // one and index 4 no next one.
        _stepperPoint->SetHasNext(_step.Index < WatchWinManager::Instance()->TotalSteps() - 1);
        _stepperPoint->SetHasPrev(_step.Index > 0);
        _statusCompleted->SetActive(state == StepperState::Completed);
        _statusCurrent->SetActive(state == StepperState::Current);
        _statusNext->SetActive(state == StepperState::Locked);
        _card->SetStyle(state == StepperState::Current ? theme::ChosenCard : theme::Card);
        _icon->SetGreyscale(state == StepperState::Completed);
        _winLabel->SetCurrencyType(_step.RewardType == "gem" ? CurrencyType::Gem : CurrencyType::Chip);
        _winLabel->SetValue(_step.RewardAmount);
    }

private:
    void Build(SceneObject& root) override {
        const auto note = [](const char* icon, const char* key, Color color) {
            return kit::Row{kit::Icon(icon, 40, color), kit::Label(Localised(key), theme::Strong.Inked(color))}.Gap(8);
        };
        // The three status nodes share one box, and Refresh activates the one that matches the
        // state. The watch button is itself the "current" node, so it is seen on the current step
        // alone.
        const kit::Node status = kit::Box{
            note("check_circle", "WatchWin.Collected", theme::color::Good).Bind(_statusCompleted),
            kit::Button(_buttonWatch, "", theme::Gold.Sized(32)).Name("watch").Size(256, 88).Bind(_statusCurrent),
            note("lock", "WatchWin.Locked", theme::color::Muted).Bind(_statusNext)};
        const kit::Node card =
            kit::Column{kit::Showcase(kit::Picture(_icon, "", 230, 210), {260, 210}),
                        kit::Currency(_winLabel, CurrencyType::Chip, theme::Amount.Sized(46)), status.Size(256, 88)};
        kit::BuildOn(root, kit::Column{card.Background(theme::Card).Size(300, 430).Gap(14).Bind(_card),
                                       kit::Widget(_stepperPoint).Width(330)}
                               .Gap(18)
                               .Width(330));
    }

    void WhenEnabled() override {
        Listen(AdsManager::OnWatchWinRewardedAdLoaded, &WatchWinItem::UpdateButton);
        Listen(AdsManager::OnLoadingWatchWinRewardedAdUpdated, &WatchWinItem::UpdateButton);
        Listen(AdsManager::OnRewardedAdClosed, &WatchWinItem::UpdateButton);
        // The caption is set from code according to the ad's state, so a change of language has to
        // set it again.
        Listen(Localisation::OnLanguageChanged, &WatchWinItem::UpdateButton);
        Listen(_buttonWatch->OnClick, [this] { OnWatchWinRewardClicked.Raise(_step); });
    }

    void UpdateButton() {
        const auto* ads = AdsManager::Instance();
        const bool isReady = ads->IsWatchWinRewardedAdReady();
        _buttonWatch->SetInteractable(isReady);
        // With none to be had it only rests; the footer says so and offers another try.
        const bool isLoading = !isReady && ads->IsLoadingWatchWinRewardedAd();
        _buttonWatch->Label()->SetText(Localised(isLoading ? "WatchWin.Button.Loading" : "WatchWin.Button.Watch"));
    }

    WatchWinStep _step;
    Shape* _card = nullptr;
    Image* _icon = nullptr;
    CurrencyLabel* _winLabel = nullptr;
    SceneObject* _statusCompleted = nullptr;
    SceneObject* _statusCurrent = nullptr;
    SceneObject* _statusNext = nullptr;
    StepperPoint* _stepperPoint = nullptr;
    Button* _buttonWatch = nullptr;
};

/// The ladder of rewarded advertisements.
class WatchAndEarnView : public View {
    // How long a claim may go unanswered after its ad has closed before the footer is worked out
    // again.
    static constexpr Seconds ClaimPatience = 8s;

    void Build(SceneObject& root) override {
        const kit::Node noAd = kit::Row{
            kit::Label(Localised("WatchWin.NoAd"), theme::Strong.Inked(theme::color::Bad)),
            kit::Button(_buttonRetry, Localised("WatchWin.Retry"), theme::Teal.Sized(28)).Name("retry").Size(250, 72)};
        // The three footer nodes occupy the same box; RefreshFooter decides which of them is
        // active.
        const kit::Node footer = kit::Box{kit::Label(_textNextAvailableAt, theme::Amount.Sized(34)),
                                          kit::Label(Localised("WatchWin.Footer"), theme::Caption).Bind(_advice),
                                          noAd.Gap(theme::Gap).Bind(_noAd)};
        kit::Popup(
            root, Localised("WatchWin.Title"), {1460, 900},
            kit::Column{kit::Row{kit::Picture("shop/television", 130, 110), kit::Label(Localised("WatchWin.Hint"))}.Gap(
                            theme::Gap),
                        kit::Box{kit::ScrollRow(_wwContainer).Gap(0).Align(Anchor::Centre).Fill(),
                                 kit::EmptyNote("tv_off", Localised("WatchWin.Empty")).Bind(_emptyNote)}
                            .Wide()
                            .Grow(),
                        footer.Height(72).Wide()}
                .Gap(10));
    }

    void WhenEnabled() override {
        Listen(AdsManager::OnWatchWinRewardedAdRewarded, &WatchAndEarnView::ClaimReward);
        Listen(AdsManager::OnRewardedAdClosed, &WatchAndEarnView::OnAdClosed);
        Listen(AdsManager::OnLoadingWatchWinRewardedAdUpdated, &WatchAndEarnView::RefreshFooter);
        Listen(WatchWinManager::OnUserProgressed, &WatchAndEarnView::OnUserProgressed);
        // The clicked step is ignored: the ad shown is the one that CheckRenewal last asked for,
        // which belongs to the current step.
        Listen(WatchWinItem::OnWatchWinRewardClicked, [] { AdsManager::Instance()->ShowWatchWinRewardedAd(); });
        Listen(_buttonRetry->OnClick, &WatchAndEarnView::CheckRenewal);
    }

    // Stops the pending wait, which would otherwise wake up and change the footer of a view that
    // is no longer enabled.
    void WhenDisabled() override { _unanswered.Cancel(); }

    void WhenAddedToScene() override {
        AdsManager::Instance()->RequestAppTransparencyTrackingAuthorization();
        _wwContainer->Content()->DestroyChildren();
        // The vector holds plain pointers to the components destroyed just above, so it must be
        // emptied along with them, before OnUserProgressed can walk it.
        _watchWinItems.clear();
        for (const auto& step : WatchWinManager::Instance()->WatchWinSteps()) {
            _watchWinItems.push_back(_wwContainer->Content()->AddChild("step")->Add<WatchWinItem>());
            _watchWinItems.back()->UpdateWwItem(step);
        }
        _emptyNote->SetActive(_watchWinItems.empty());
        CheckRenewal();
    }

    // Brings the view in line with the ladder. A finished ladder gets its waiting time, an
    // unfinished one gets an ad requested for its current step, and without progress only the
    // footer is refreshed. It also ends any claim in hand, so it serves as the retry action too.
    void CheckRenewal() {
        const auto* ladder = WatchWinManager::Instance();
        _isClaiming = false;
        if (const auto& progress = ladder->UserWatchWinProgress(); !progress) {
            Log::Info("No watch-and-win progress is held.");
        } else if (progress->IsCompleted) {
            // Clamped at zero, since the renewal time may have passed: available at 10:00 and
            // opened at 10:05 gives no time left instead of minus five minutes.
            const TimeSpan left = std::max(progress->AvailableAtDate - Clock::UtcNow(), TimeSpan{});
            // The spelt-out span ends in a blank, which would stand before the sentence's full stop.
            _textNextAvailableAt->SetText(Localised(
                "WatchWin.NextRenewalIn", StringExtensions::Trim(DateExtensions::ToShortReadableString(left))));
        } else if (const auto step = ladder->CurrentStep()) {
            AdsManager::Instance()->LoadWatchWinAd(step->PlatformSpecificAdId());
        }
        RefreshFooter();
    }

    void RefreshFooter() {
        const auto* ads = AdsManager::Instance();
        const bool canWatch = WatchWinManager::Instance()->CanWatchAds();
        // An ad still loading counts as one to be had, so the retry offer doesn't flash up during
        // a normal load.
        const bool hasAd = ads->IsWatchWinRewardedAdReady() || ads->IsLoadingWatchWinRewardedAd();
        _textNextAvailableAt->SetActive(WatchWinManager::Instance()->IsCompleted());
        _advice->SetActive(canWatch && hasAd);
        _noAd->SetActive(canWatch && !hasAd);
    }

    void ClaimReward() {
        // Stays set until CheckRenewal or the timed wait clears it. While it is set, closing the
        // ad doesn't request another one.
        _isClaiming = true;
        UserServices::WatchWinRewardCompleted();
    }

    // One that was closed early is spent, and the step needs another.
    void OnAdClosed() {
        // Without a claim the ad was abandoned, or the progress has already arrived and cleared
        // the flag; either way the ladder is checked at once.
        if (!_isClaiming) return CheckRenewal();
        // An older wait must not cut a newer claim short: started 6 seconds earlier, it would end
        // the new claim after 2 seconds instead of 8.
        _unanswered.Cancel();
        _unanswered = OfferRetryIfUnanswered();
    }

    // A refused claim is told nothing, and the spent ad would leave the step waiting for good: after a while the
    // player is offered another ad instead.
    Task<> OfferRetryIfUnanswered() {
        co_await Delay(ClaimPatience);
        // The flag is read again after the wait, because progress may have come meanwhile and
        // CheckRenewal has then settled everything.
        if (!_isClaiming) co_return;
        _isClaiming = false;
        // Loads nothing by itself. With the ad spent and none loading, the footer now shows the
        // retry button, and pressing that requests the next ad.
        RefreshFooter();
    }

    void OnUserProgressed(const WatchWinStep& credited) {
        for (auto* item : _watchWinItems) item->Refresh();
        const auto& steps = WatchWinManager::Instance()->WatchWinSteps();
        // The amount comes from the manager's own list, matched by index; if the index isn't found
        // there, no reward is announced but the ladder is still checked.
        if (const auto step = std::ranges::find(steps, credited.Index, &WatchWinStep::Index); step != steps.end()) {
            if (step->RewardType == "chip") ViewManager::Instance()->RewardAdded(step->RewardAmount);
            if (step->RewardType == "gem") ViewManager::Instance()->RewardAdded(0, step->RewardAmount);
        }
        CheckRenewal();
    }

    ScrollView* _wwContainer = nullptr;
    std::vector<WatchWinItem*> _watchWinItems;
    SceneObject* _emptyNote = nullptr;
    Text* _textNextAvailableAt = nullptr;
    SceneObject* _advice = nullptr;
    SceneObject* _noAd = nullptr;
    Button* _buttonRetry = nullptr;
    bool _isClaiming = false;
    Task<> _unanswered;
};

const ViewRegistration<WatchAndEarnView> Registration(ViewKey::WatchAndEarn);

}  // namespace
}  // namespace velmora
