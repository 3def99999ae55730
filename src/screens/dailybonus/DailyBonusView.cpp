/*
 * Shows the calendar of daily chip rewards, claims today's and then may offer an advertisement for
 * a further reward. Each showing rebuilds the leaves from the user's DailyBonusProgress and
 * animates them in. Collect sends the claim, whose answer comes back as OnClaimed or OnRefused; a
 * claim starts a chip flight, and its landing in OnChipsLanded brings the way out. _hasClaimed
 * keeps the buttons in step with this while the opening animation may still be running. A lobby
 * menu button opens the view and carries a countdown to the next bonus.
 */
#include "core/Helpers.h"
#include "core/NotificationManager.h"
#include "engine/base/Log.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/vip/VipLevelData.h"
#include "screens/common/CurrencyAddedView.h"
#include "screens/lobby/LobbyMenu.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// Where a leaf's day stands against the progress's current day; Next covers the days beyond
// tomorrow.
enum class DailyBonusStatus { Completed, Today, Next, Tomorrow };

constexpr const char* DaySprites[] = {"shop/chips_1", "shop/chips_2", "shop/chips_3", "shop/chips_4",
                                      "shop/chips_5", "shop/chips_6", "shop/chips_8"};
constexpr Seconds ItemDuration = 0.4s;
constexpr Seconds ItemStagger = 0.1s;

// Null while the user has no progress, so callers check before use. The pointer is borrowed from
// UserManager and is fetched anew each time rather than kept.
const DailyBonusProgress* Progress() {
    return UserManager::Instance()->DailyBonusProgress().get();
}

// With today = 3, day 2 is Completed, day 3 is Today, day 4 is Tomorrow and day 5 is Next.
DailyBonusStatus StatusOf(int day, int today) {
    if (day < today) return DailyBonusStatus::Completed;
    if (day == today) return DailyBonusStatus::Today;
    return day - 1 == today ? DailyBonusStatus::Tomorrow : DailyBonusStatus::Next;
}

/// One leaf of the calendar.
class DailyBonusItem : public Component {
public:
    // Shared by all leaves and raised without a day, as the claim that DailyBonusView::Collect
    // sends names none either.
    static inline Event<> OnClickedClaim;

    void UpdateDailyBonusItem(const DailyBonusRewardData& day, const DailyBonusProgress& progress) {
        const auto status = StatusOf(day.Day, progress.Day);
        const bool isToday = status == DailyBonusStatus::Today;
        const bool isCollectable = isToday && progress.IsRewardReady;
        // Today's leaf has two faces: collectable while the reward is ready, and checked off like
        // a past day once it is not.
        ShowMarks(isCollectable, status == DailyBonusStatus::Completed || (isToday && !isCollectable));

        const std::int64_t vipExtra = day.GetVipReward(UserManager::Instance()->CurrentVipLevelData().get());
        // The VIP extra is advertised only on a leaf that can be collected now, and only if there
        // is one.
        _vipBonusLabel->SetActive(isCollectable && vipExtra > 0);
        _textVipBonus->SetText(fmt::format("+ {} VIP", Helpers::ToCurrency(vipExtra)));
        kit::Words(Localised("DailyBonus.Item.Day", day.Day)).ShowOn(_textDay);
        _textChips->UpdateChips(day.RewardAmount);
        // The countdown hangs on tomorrow's leaf, and only after today's reward is gone. The VIP
        // label belongs to today's leaf, so the two never share the foot of one leaf.
        _nextReadyInLabel->SetActive(status == DailyBonusStatus::Tomorrow && !progress.IsRewardReady);
        _countdownNextReadyAt->SetReadyAt(progress.NextAvailableDate);
        // Days count from 1 and the array from 0. Day 3 takes index 2, while a day past the
        // seventh, such as 9, is clamped to 7 and takes the last picture.
        _imageTier->SetSprite(DaySprites[std::clamp(day.Day, 1, static_cast<int>(std::size(DaySprites))) - 1]);
    }

    // Gives the leaf its collected look straight after a claim, without rebuilding the list.
    void MarkCollected() {
        ShowMarks(false, true);
        _vipBonusLabel->SetActive(false);
    }

private:
    void Build(SceneObject& root) override {
        // The common shape of the two tags at the leaf's foot, which differ only in content and
        // style.
        const auto foot = [](std::vector<kit::Node> content, const ShapeStyle& style) {
            return kit::Row{}
                .Children(std::move(content))
                .Background(style)
                .Gap(6)
                .Pad({18, 6})
                .At(Anchor::Bottom, {0, -26});
        };
        const auto leaf =
            kit::Box{kit::Label(_textDay, theme::Heading).Size(200, 56).At(Anchor::Top, {0, -44}),
                     kit::Picture(_imageTier, DaySprites[0], 190, 170).Offset({0, -10}),
                     kit::Chips(_textChips, theme::Amount.Inked(theme::color::OnGold)).At(Anchor::Bottom, {0, 40})};
        // _backgroundImage groups the leaf's picture with its texts so that one tint dims them
        // together. The check mark and the foot tags are outside that group and keep their full
        // colour.
        const auto card =
            kit::Box{kit::Plate(theme::GoldFill.Rounded(30).Shadowed(theme::color::Gold, 22))
                         .Fill({-8, 12, -8, -6})
                         .Bind(_imageToday),
                     kit::Box{kit::Picture("daily_bonus/leaf", 228, 400), leaf.Fill()}.Fill().Bind(_backgroundImage),
                     kit::Picture("daily_bonus/check", 130).Offset({0, -10}).Bind(_imageCheck),
                     foot({kit::Label(_textVipBonus, theme::Strong.Sized(26))},
                          theme::Pill.Filled(theme::color::PlumLight, theme::color::PlumDark))
                         .Bind(_vipBonusLabel),
                     foot({kit::Icon("schedule", 30, theme::color::Gold),
                           kit::Countdown(_countdownNextReadyAt, theme::Strong.Sized(26))},
                          theme::Pill)
                         .Bind(_nextReadyInLabel)};
        const VibratingBounceSettings bounce{.Duration = 0.7s, .GrownScale = 1.05f};
        // The outer box has the fixed size and takes the tap, while only the card inside it
        // bounces.
        kit::BuildOn(root, kit::Box{card.Fill().As(_vibratingBounce, bounce)}.Size(228, 400).OnTap(
                               [] { OnClickedClaim.Raise(); }));
    }

    // Both flags are false for a day still to come, which leaves a plain leaf.
    void ShowMarks(bool isCollectable, bool isCollected) {
        _imageToday->SetActive(isCollectable);
        _imageCheck->SetActive(isCollected);
        _vibratingBounce->SetEnabled(isCollectable);
        // Puts the card back to its normal size, whatever point of the bounce it had reached.
        _vibratingBounce->Object()->SetScale(1);
        _backgroundImage->SetTint(isCollected ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White);
    }

    Text* _textDay = nullptr;
    ChipLabel* _textChips = nullptr;
    SceneObject* _imageCheck = nullptr;
    SceneObject* _imageToday = nullptr;
    Image* _imageTier = nullptr;
    CanvasGroup* _backgroundImage = nullptr;
    VibratingBounce* _vibratingBounce = nullptr;
    SceneObject* _vipBonusLabel = nullptr;
    Text* _textVipBonus = nullptr;
    SceneObject* _nextReadyInLabel = nullptr;
    CountdownText* _countdownNextReadyAt = nullptr;
};

/// The calendar of daily chips, and the advertisement that pays the day once more.
class DailyBonusView : public View {
    void Build(SceneObject& root) override {
        // Sits on the root, so it can switch off touch for the whole view, apart from the groups
        // that are only faded.
        _touch = root.Add<CanvasGroup>();
        kit::Build(root, kit::Box{kit::NightBackdrop(), kit::Rays(2000).Alpha(0.25f), kit::Sparkles({1800, 950})}
                             .Fill()
                             .Blocking()
                             .Bind(_background));
        kit::Build(root, kit::Column{kit::Row{kit::Picture("daily_bonus/calendar", 150),
                                              kit::Label(Localised("DailyBonus.Title"), theme::Display.Sized(96))},
                                     kit::Label(Localised("DailyBonus.Hint"))}
                             .Gap(8)
                             .Offset({0, 370})
                             .Bind(_textTitle));
        kit::Build(root, kit::ScrollRow(_days).Gap(26).Pad({44, 50}).Size(1840, 520).Offset({0, -20}));

        const auto watch = kit::ButtonOf(
            {kit::Icon("play_circle", 52, theme::color::OnGold),
             kit::Label(Localised("DailyBonus.Watch"), theme::Gold.Label), kit::Chips(_textAdBonus, theme::Gold.Label)},
            theme::Gold);
        const auto actions = kit::Row{
            kit::Button(_buttonJustCollect, Localised("DailyBonus.Collect"), theme::Gold.Sized(48))
                .Name("collect")
                .Size(460, 120),
            watch.Name("daily_watch").Size(620, 120).Bind(_buttonWatchAds),
            kit::Button(_buttonClose, Localised("DailyBonus.Close"), theme::Slate).Name("close").Size(320, 120)};
        kit::Build(root, actions.Gap(36).Offset({0, -390}).Bind(_buttonContainer));
    }

    void WhenEnabled() override {
        Listen(_buttonJustCollect->OnClick, &DailyBonusView::Collect);
        Listen(DailyBonusItem::OnClickedClaim, &DailyBonusView::Collect);
        Listen(_buttonClose->OnClick, &DailyBonusView::AnimateHide);
        Listen(UserActionEvents::WhenDailyBonusClaimed, &DailyBonusView::OnClaimed);
        Listen(UserActionEvents::WhenDailyBonusRefused, &DailyBonusView::OnRefused);
        Listen(CurrencyAddedView::OnCurrencyAnimationFinished, &DailyBonusView::OnChipsLanded);

        Listen(AdsManager::OnLoadingDailyBonusRewardedAdUpdated,
               [this](bool value) { _buttonWatchAds->SetInteractable(value); });
        Listen(AdsManager::OnDailyBonusRewardedAdLoaded, [this] { _buttonWatchAds->SetInteractable(true); });
        Listen(_buttonWatchAds->OnClick, [this] {
            // Off from the tap until one of the two ad events above switches it on again, so a
            // second tap cannot ask for the same advertisement twice.
            _buttonWatchAds->SetInteractable(false);
            AdsManager::Instance()->ShowDailyBonusRewardedAd();
        });
        // The ad's own reward event triggers the claim, so merely opening the advertisement pays
        // nothing. The chips are shown once the claim is confirmed, in the listener below.
        Listen(AdsManager::OnDailyBonusRewardedAdRewarded, [] { UserServices::ClaimDailyBonusAdReward(); });
        Listen(UserActionEvents::WhenDailyBonusAdRewardClaimed, [this](const DailyBonusRewardData& reward) {
            // The callback may run after the view was hidden or destroyed, hence the weak
            // reference and the check that it is still enabled.
            ViewManager::Instance()->RewardChipAdded(reward.RewardAmount, [view = Weak(this)] {
                if (view && view->IsEnabled()) view->AnimateHide();
            });
        });
    }

    void WhenAddedToScene() override {
        // The same view can be shown again, so the buttons and the flag start afresh. This has to
        // come before AnimateShow, whose ShowAction reads _hasClaimed and switches on the one
        // button that fits.
        for (auto* button : {_buttonClose, _buttonJustCollect, _buttonWatchAds}) button->SetActive(false);
        _hasClaimed = false;
        // Must precede AnimateShow, which scales the leaves that are gathered here.
        FillList();
        AnimateShow();
        AdsManager::Instance()->LoadDailyBonusRewardedAd();
    }

    // Stops the sequence with the view, so that its completion does not act on a view that is
    // already off.
    void WhenDisabled() override { _animation.Kill(); }

    void FillList() {
        // The leaves are destroyed here, so the pointers to them are dropped in the same breath.
        // If there is no progress, the row stays empty and ShowAction offers the close button.
        _days->Content()->DestroyChildren();
        _dailyBonusItemTransforms.clear();
        _currentDailyBonusItem = nullptr;
        const auto* progress = Progress();
        if (!progress) return Log::Error("DailyBonusProgress is null for {}", UserManager::Instance()->ProfileId());
        for (const auto& day : progress->Rewards) {
            DailyBonusItem* item = nullptr;
            _dailyBonusItemTransforms.push_back(
                kit::Build(*_days->Content(), kit::Widget(item).Name(fmt::format("day_{}", day.Day))));
            item->UpdateDailyBonusItem(day, *progress);
            // Only the current day's leaf is remembered, and its amount is also what the
            // advertisement button displays. Without a match _currentDailyBonusItem stays null.
            if (day.Day != progress->Day) continue;
            _currentDailyBonusItem = item;
            _textAdBonus->UpdateChips(day.RewardAmount);
        }
    }

    // Scales the leaves in overlapping turns, each starting 0.1 s after the one before. With seven
    // leaves the last starts at 0.6 s and ends at 1.0 s.
    Tween ScaleItems(float scale, Ease ease) {
        const Tween all = Tween::Sequence(this);
        Seconds start = 0s;
        for (auto* item : _dailyBonusItemTransforms) {
            // Inserted at its own start time rather than appended, which is what lets the turns
            // overlap.
            all.Insert(start, Tween::Scale(item, scale, ItemDuration).Ease(ease));
            start += ItemStagger;
        }
        return all;
    }

    // What the player taps while it comes in does what it does once it is in, as on every popup: the days and the
    // button wait where they will rest, the button unseen under its row until the row fades in.
    void AnimateShow() {
        // Undoes the lock that AnimateHide leaves behind from an earlier showing.
        _touch->SetInteractable(true);
        // The leaves' turn comes third in the sequence, a full second in, and their tweens have no
        // From. Without this they would stand at full size until then.
        for (auto* item : _dailyBonusItemTransforms) item->SetScale(0);
        // Called now so that the button already takes taps, and again when the sequence completes.
        // If the player has claimed in between, _hasClaimed makes that second call do nothing.
        ShowAction();
        _animation = Tween::Sequence(this)
                         .Append(Tween::Fade(_background, 1, 0.5s).From(0))
                         .Append(Tween::Scale(_textTitle, 1.0f, 0.5s).From(0).Ease(Ease::OutBack))
                         .Append(ScaleItems(1, Ease::OutBack))
                         .Append(Tween::Fade(_buttonContainer, 1, 0.5s).From(0))
                         .OnComplete([this] { ShowAction(); });
    }

    /// Collecting, or leaving once collected; after a claim the chips' landing brings the way out.
    void ShowAction() {
        if (!_hasClaimed) (IsRewardReady() ? _buttonJustCollect : _buttonClose)->SetActive(true);
    }

    void AnimateHide() {
        // Touch goes first, so nothing can be collected or closed again while the view leaves.
        _touch->SetInteractable(false);
        // The opening may still be running on the same objects, and two sequences would fight over
        // their scale and alpha.
        _animation.Kill();
        // Takes the opening's steps in reverse order. With seven leaves it lasts 1.0 + 3 * 0.5 =
        // 2.5 s, and the view is hidden only at its end.
        _animation = Tween::Sequence(this)
                         .Append(ScaleItems(0, Ease::InBack))
                         .Append(Tween::Fade(_buttonContainer, 0, 0.5s).Ease(Ease::InQuad))
                         .Append(Tween::Scale(_textTitle, 0.0f, 0.5s).Ease(Ease::InBack))
                         .Append(Tween::Fade(_background, 0, 0.5s).Ease(Ease::InQuad))
                         .OnComplete([this] { Hide(); });
    }

    static bool IsRewardReady() { return Progress() && Progress()->IsRewardReady; }

    // Reached from the collect button and from a tap on a leaf. The flag is set and the button
    // removed before the request goes out, so the end of the opening animation cannot bring the
    // button back while the answer is pending.
    void Collect() {
        _hasClaimed = true;
        _buttonJustCollect->SetActive(false);
        UserServices::ClaimDailyBonus();
    }

    void OnClaimed(const DailyBonusRewardData& reward, std::int64_t vipBonus) {
        if (_currentDailyBonusItem) _currentDailyBonusItem->MarkCollected();
        UserManager::Instance()->DailyBonusClaimed();
        // Half the range is left free for the reward itself, so the sum cannot overflow for a
        // reward up to that half. A bonus of 500 on a reward of 2000 flies as 2500, and a negative
        // bonus counts as 0.
        constexpr std::int64_t LargestBonus = std::numeric_limits<std::int64_t>::max() / 2;
        const std::int64_t total = std::clamp<std::int64_t>(vipBonus, 0, LargestBonus) + reward.RewardAmount;
        // The chips start from today's leaf, or from the row as a whole if no leaf matched the
        // current day.
        const SceneObject* source = _currentDailyBonusItem ? _currentDailyBonusItem->Object() : _days->Object();
        // The DailyBonus location comes back when the flight ends, and OnChipsLanded recognises it
        // by that.
        ViewManager::Instance()->CurrencyAdded(total, 0, true, source->ScreenPosition(), true,
                                               CurrencyAddedLocation::DailyBonus);
        NotificationManager::Instance()->DailyBonusReady();
    }

    void OnRefused() {
        _hasClaimed = false;
        // The way out returns after any refusal. The collect button and the message come only if
        // the progress still says that the reward is ready.
        _buttonClose->SetActive(true);
        if (!IsRewardReady()) return;
        _buttonJustCollect->SetActive(true);
        ViewManager::Instance()->Toast(Localised("DailyBonus.Refused"));
    }

    void OnChipsLanded(CurrencyAddedLocation location, const std::string& /*id*/) {
        // The event is static and announces flights from other places as well, and those must not
        // bring up the buttons here.
        if (location != CurrencyAddedLocation::DailyBonus) return;
        // The advertisement is offered only after the day's chips have landed, and only if the
        // progress still allows it.
        _buttonWatchAds->SetActive(Progress() && Progress()->IsAdBonusClaimable);
        _buttonClose->SetActive(true);
        // Close is visible at once but takes no taps for the first 3 seconds.
        _buttonClose->DisableFor(3s);
    }

    Button* _buttonJustCollect = nullptr;
    Button* _buttonWatchAds = nullptr;
    Button* _buttonClose = nullptr;
    ScrollView* _days = nullptr;
    CanvasGroup* _touch = nullptr;
    CanvasGroup* _background = nullptr;
    CanvasGroup* _buttonContainer = nullptr;
    SceneObject* _textTitle = nullptr;
    ChipLabel* _textAdBonus = nullptr;
    // Points into _days' content, so it is valid only until the next FillList; null if no leaf is
    // for the current day.
    DailyBonusItem* _currentDailyBonusItem = nullptr;
    std::vector<SceneObject*> _dailyBonusItemTransforms;
    Tween _animation;
    // True from the moment a claim is sent until it is refused or the view is shown again.
    bool _hasClaimed = false;
};

/// The menu's entry, tagged with the time to the next bonus.
class LobbyDailyBonusButton : public Component {
    void Build(SceneObject& root) override {
        const auto open = [] { ViewManager::Instance()->Show(ViewKey::DailyBonus); };
        const auto tag = kit::Row{kit::Countdown(_textNextDailyReadyAt, theme::Strong.Sized(20))}
                             .Background(theme::GreenFill)
                             .Pad({14, 2})
                             .At(Anchor::TopRight, {-8, 8});
        kit::BuildOn(root,
                     LobbyMenuButton::Item("calendar_month", Localised("Lobby.Menu.DailyBonus"), open).Children({tag}));
    }

    void WhenEnabled() override {
        Listen(UserManager::OnDailyBonusProgressUpdated, &LobbyDailyBonusButton::RefreshDailyBonusProgress);
    }

    // Reads the progress on entering the scene, as the event reports only later changes.
    void WhenAddedToScene() override { RefreshDailyBonusProgress(); }

    void RefreshDailyBonusProgress() {
        const auto* progress = Progress();
        // Without progress the tag keeps whatever it showed before.
        if (!progress) return;
        // A waiting reward replaces the countdown with a fixed word; otherwise the countdown runs
        // to the next available date.
        if (progress->IsRewardReady) return _textNextDailyReadyAt->SetAsStaticText(Localised("READY"));
        _textNextDailyReadyAt->SetReadyAt(progress->NextAvailableDate);
    }

    CountdownText* _textNextDailyReadyAt = nullptr;
};

// The classes above are local to this file, so these two objects are what tie them to the view key
// and to the lobby's menu.
const ViewRegistration<DailyBonusView> Registration(ViewKey::DailyBonus);
const LobbyWidget InMenu(LobbyPlace::Menu, 40, [] { return kit::Widget<LobbyDailyBonusButton>().Name("daily_bonus"); });

}  // namespace
}  // namespace velmora
