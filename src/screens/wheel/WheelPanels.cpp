/*
 * Builds the panels around the wheel from kit layouts: the summary of a win, the table of odds,
 * the list of mega spins and the offer of an advertisement. Each layout sets the component's
 * pointers while it is built, so filling and animating come after Build. The panels talk to their
 * surroundings through events: taps and finished sequences are raised outwards, while changes in
 * the wheel manager, the advertisements and the language come in through Listen. The win summary
 * runs as a cancellable task, and the advertisement offer keeps a few flags because the reward's
 * answer and the closing of the advertisement may come in either order.
 */
#include "screens/wheel/WheelPanels.h"

#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/vip/VipLevelData.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/effects/LightEffects.h"
#include "ui/popups/InformativePopup.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// The caller's pointer is taken by reference, so the label can be filled with an amount once the
// card is built.
kit::Node PrizeCard(kit::Node caption, const char* picture, ChipLabel*& amount, const ShapeStyle& style) {
    return kit::Column{caption.Size(400, 64), kit::Picture(picture, 300, 240),
                       kit::Chips(amount, theme::Display.Sized(64))}
        .Background(style.Rounded(36).Bordered(theme::color::Gold, 4))
        .Size(480, 480)
        .Align(Anchor::Centre)
        .Gap(14);
}

// The sound starts with the growth, not after it. The tween has no start value, so a part must be
// at scale 0 beforehand, which Reset sees to.
Tween PopIn(SceneObject* part, SoundKey sound) {
    part->SetActive(true);
    SoundManager::Play(sound);
    return Tween::Scale(part, 1.0f, 0.5s);
}

// Swaps the point for the current culture's separator, then lets a localised pattern place the
// sign: 12.5 becomes 12,5 where a comma is used. A number without a point passes unchanged.
std::string PercentageText(double percentage) {
    std::string number = fmt::format("{}", percentage);
    if (const auto point = number.find('.'); point != number.npos) {
        number.replace(point, 1, NumberCulture::Current().DecimalSeparator);
    }
    return Localised("%{0}", number);
}

/// One row of the odds.
class SpinDropRateItem : public Component {
public:
    void SetReward(const LuckyWheelReward& reward) {
        _textReward->UpdateChips(reward.RewardAmount);
        _textPercentage->SetText(PercentageText(reward.DropPercentage()));
    }

private:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Row{kit::Chips(_textReward), kit::Spacer(), kit::Label(_textPercentage, theme::Heading)}
                               .Background(theme::Card)
                               .Size(480, 96)
                               .Pad({26, 0}));
    }

    ChipLabel* _textReward = nullptr;
    Text* _textPercentage = nullptr;
};

/// One kind of mega spin, with its price and its largest prize.
class MegaSpinListItem : public Component {
public:
    // Shared by all rows, so a row needs no link to the selector that holds it.
    static inline Event<int> OnSelectMegaSpin;

    void UpdateMegaSpin(const MegaSpin& kind) {
        _megaSpin = kind.Id;
        _kind = kind;
        _textName->SetText(Localised(kind.DisplayName));
        _textPrice->SetText(PriceText(kind.PlatformSpecificPriceLabel()));
        _textWinUpto->UpdateChipsWithK(kind.MaxReward());
        // Tiers 1, 2 and 3 give pictures 4, 6 and 8. The clamp keeps other tiers within these, so
        // tier 0 shows picture 4 and tier 5 picture 8.
        _picture->SetSprite(fmt::format("shop/chips_{}", 2 + 2 * std::clamp(kind.Tier, 1, 3)));
        // The row may now stand for another kind, so its mark is worked out again from the new id.
        RefreshMark();
    }

private:
    void Build(SceneObject& root) override {
        const auto chosen = theme::ChosenCard.Filled(theme::color::PlumLight, theme::color::PlumDark);
        kit::BuildOn(root, kit::Box{kit::Plate(chosen).Fill().Bind(_selectedBg),
                                    kit::Picture(_picture, "shop/chips_4", 150, 150).At(Anchor::Left, {12, 0}),
                                    kit::Column{kit::Label(_textName, theme::Heading).Size(250, 46),
                                                kit::Label(Localised("LuckyWheel.TopPrize"),
                                                           theme::Small.Inked(theme::color::Ivory.WithAlpha(0.75f))),
                                                kit::Chips(_textWinUpto),
                                                kit::Row{kit::Label(_textPrice, theme::Strong)}
                                                    .Background(theme::Well.Rounded(ShapeStyle::Round))
                                                    .Pad({24, 5})}
                                        .Gap(3)
                                        .At(Anchor::Right, {-14, 0})}
                               .Background(theme::Panel.Rounded(20))
                               .Size(430, 208)
                               .OnTap([this] { OnSelectMegaSpin.Raise(_megaSpin); }));
    }
    void WhenEnabled() override {
        Listen(LuckyWheelManager::OnSelectedMegaSpinChanged, &MegaSpinListItem::RefreshMark);
        // The texts are set from code, so a new language means filling the row again. A copy is
        // passed because UpdateMegaSpin writes to _kind while reading its argument.
        Listen(Localisation::OnLanguageChanged, [this] { UpdateMegaSpin(MegaSpin(_kind)); });
    }
    // The mark follows the manager's selection and not the tap itself, so a tap that changes
    // nothing there leaves the marks as they were. With nothing selected, no row is marked.
    void RefreshMark() {
        const MegaSpin* selected = LuckyWheelManager::Instance()->SelectedMegaSpin();
        _selectedBg->SetActive(selected && selected->Id == _megaSpin);
    }

    Text* _textName = nullptr;
    Text* _textPrice = nullptr;
    ChipLabel* _textWinUpto = nullptr;
    Image* _picture = nullptr;
    SceneObject* _selectedBg = nullptr;
    int _megaSpin = 0;
    MegaSpin _kind;
};

}  // namespace

void SpinRewardSummary::Build(SceneObject& root) {
    const auto plum = theme::Panel.Filled(theme::color::PlumLight, theme::color::PlumDark);
    const auto prizes =
        kit::Row{PrizeCard(kit::Label(Localised("LuckyWheel.YouWon"), theme::Title), "shop/chips_5", _chipLabelSpin,
                           theme::Panel)
                     .Bind(_spinRewardContainer),
                 kit::Label("+", theme::Display.Sized(150)).Bind(_plusSign),
                 PrizeCard(kit::Label(_textVipLevel, theme::Heading), "shop/crown", _chipLabelVipBonus, plum)
                     .Bind(_vipBonusRewardContainer)};
    kit::Build(root, kit::Box{kit::Scrim(), kit::Rays(1300), prizes.Gap(36)}.Fill().Bind(_canvasGroup));
    // Built beside the canvas group rather than inside it, so fading the summary does not fade the
    // confetti.
    kit::Build(root, kit::Widget(_confettiFX));
    // Needs the pointers that both builds above have set.
    Reset();
}

void SpinRewardSummary::WhenEnabled() {
    Listen(_confettiFX->OnAnimationComplete, [this] {
        // The end of the confetti is what closes the summary. It is ignored when the summary is
        // already hidden, or while a newer reward is still being shown or dismissed.
        if (_canvasGroup->Alpha() > 0 && !_showing.IsRunning()) _showing = Dismiss();
    });
}

// Returns to the hidden start from any moment of the sequence. The task is cancelled first, so
// that it cannot go on to show further parts; the tweens are killed before their values are set,
// or they would write over the zeros.
void SpinRewardSummary::Reset() {
    _showing.Cancel();
    Tween::Kill(_canvasGroup);
    _canvasGroup->SetAlpha(0);
    for (auto* part : {_vipBonusRewardContainer, _plusSign, _spinRewardContainer}) {
        Tween::Kill(part);
        part->SetScale(0);
        part->SetActive(false);
    }
}

void SpinRewardSummary::ShowReward(LuckyWheelReward reward, std::int64_t vipBonus) {
    // Kept for Dismiss, which hands it to the listeners at the end; the sequence itself needs only
    // the amounts.
    _luckyWheelReward = std::move(reward);
    _showing = ShowRewards(_luckyWheelReward.RewardAmount, vipBonus);
}

// Each step waits for the one before. Fade, card and closing pause take 1.5 seconds together; a
// bonus adds two pauses of 0.25 and two pops of 0.5, making 3 seconds before the chips fly.
Task<> SpinRewardSummary::ShowRewards(std::int64_t amount, std::int64_t vipBonus) {
    Reset();
    co_await Tween::Fade(_canvasGroup, 1, 0.5s).Ease(Ease::OutCubic);
    _chipLabelSpin->UpdateChips(amount);
    co_await PopIn(_spinRewardContainer, SoundKey::PostGameRewardShow);

    std::int64_t total = amount;
    if (vipBonus > 0) {
        // Adds without overflowing: 5000 and 2000 give 7000, while an amount too close to the
        // largest value is lowered first, so that the sum stops exactly there.
        total = std::min(amount, std::numeric_limits<std::int64_t>::max() - vipBonus) + vipBonus;
        const auto& level = UserManager::Instance()->CurrentVipLevelData();
        _textVipLevel->SetText(level ? Localised("LuckyWheel.VipBonus", level->DisplayName()).Text() : "VIP BONUS");
        co_await Delay(250ms);
        // Both take their room at once, so that the first card steps aside only once.
        _vipBonusRewardContainer->SetActive(true);
        co_await PopIn(_plusSign, SoundKey::Notification);
        co_await Delay(250ms);
        _chipLabelVipBonus->UpdateChips(vipBonus);
        co_await PopIn(_vipBonusRewardContainer, SoundKey::PostGameRewardShow);
    }
    co_await Delay(500ms);
    // With two cards the chips leave from the plus sign between them, otherwise from the only
    // card.
    const SceneObject* source = vipBonus > 0 ? _plusSign : _spinRewardContainer;
    ViewManager::Instance()->CurrencyAdded(total, 0, false, source->ScreenPosition(), true);
    // Comes last, since the end of this animation starts Dismiss, and that is skipped while this
    // task still runs.
    _confettiFX->Play();
}

Task<> SpinRewardSummary::Dismiss() {
    Tween::Scale(_vipBonusRewardContainer, 0.0f, 0.25s);
    Tween::Scale(_plusSign, 0.0f, 0.25s).Delay(0.1s);
    co_await Tween::Scale(_spinRewardContainer, 0.0f, 0.25s).Delay(0.2s);
    co_await Tween::Fade(_canvasGroup, 0, 0.25s).Ease(Ease::OutCubic);
    OnSpinRewardsShown.Raise(_luckyWheelReward);
}

void SpinDropRatePopup::Build(SceneObject& root) {
    const auto content =
        kit::Column{kit::Label(_textTitle, theme::Amount).Wide(),
                    kit::Scroll({kit::Grid{}.Columns(2).Gap(16).Bind(_spinDropRateContainer)}).Wide().Grow()};
    kit::Build(root, kit::Informative(_informativePopup, Localised("LuckyWheel.Odds"), {1100, 660}, content.Gap(20)));
}

void SpinDropRatePopup::WhenEnabled() {
    // The odds and the title are text made in code, so they are made again from the kept values.
    // The list is copied because SetRewards assigns to that same field.
    Listen(Localisation::OnLanguageChanged, [this] { SetRewards(std::vector(_rewards), _name); });
}

void SpinDropRatePopup::SetRewards(const std::vector<LuckyWheelReward>& rewards, Localised name) {
    _rewards = rewards;
    // The parameter is moved from here, so the title below must read the field.
    _name = std::move(name);
    _textTitle->SetText(Localised("{0} Oranları", _name.Text()));
    // Without this a second call would add its rows below the old ones.
    _spinDropRateContainer->DestroyChildren();
    for (const auto& reward : rewards) {
        // The row is built before it is filled, since SetReward writes through labels that
        // building sets.
        kit::Build(*_spinDropRateContainer, kit::Widget<SpinDropRateItem>())
            ->Get<SpinDropRateItem>()
            ->SetReward(reward);
    }
}

void SpinDropRatePopup::Show() const {
    _informativePopup->Show();
}

void SpinDropRatePopup::Hide() const {
    _informativePopup->Hide();
}

void MegaSpinSelector::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Scroll({kit::Column{}.Gap(18).Pad({16, 16}).Bind(_listContainer)}).Fill()}
                           .Size(480, 700)
                           .Alpha(0)
                           .Bind(_canvasGroup));
}

// Raises a choice only when it differs from the last one: tapping kind 2 twice raises it once. If
// the manager then moves to kind 3, or to none, the 2 is forgotten and can be chosen again.
void MegaSpinSelector::WhenEnabled() {
    Listen(MegaSpinListItem::OnSelectMegaSpin, [this](int kind) {
        if (std::exchange(_selectedMegaSpin, kind) != kind) OnSelectedMegaSpin.Raise(kind);
    });
    Listen(LuckyWheelManager::OnSelectedMegaSpinChanged, [this](const std::optional<MegaSpin>& kind) {
        if (!kind || kind->Id != _selectedMegaSpin) _selectedMegaSpin.reset();
    });
}

void MegaSpinSelector::FillItems() {
    // Forgotten along with the old rows, so the first tap on a new row is raised even if its id
    // was the last one chosen.
    _selectedMegaSpin.reset();
    _listContainer->DestroyChildren();
    for (const auto& kind : LuckyWheelManager::Instance()->MegaSpinList()) {
        kit::Build(*_listContainer, kit::Widget<MegaSpinListItem>().Name(fmt::format("mega_kind_{}", kind.Id)))
            ->Get<MegaSpinListItem>()
            ->UpdateMegaSpin(kind);
    }
}

void MegaSpinSelector::Appear() {
    // Stops a running fade and starts from alpha 0, so calling this again replays the fade from
    // the beginning.
    Disappear();
    Tween::Fade(_canvasGroup, 1, 0.5s).Ease(Ease::OutCubic);
}

// Hides at once, with no fade out.
void MegaSpinSelector::Disappear() {
    Tween::Kill(_canvasGroup);
    _canvasGroup->SetAlpha(0);
}

void LuckyWheelWatchAdsPopup::Build(SceneObject& root) {
    // The group sits on the root itself, so its alpha covers the whole popup, which stays
    // invisible until it is enabled.
    _canvasGroup = root.Add<CanvasGroup>(0.0f);
    const auto content = kit::Column{
        kit::Box{kit::Rays(420), kit::Picture("shop/television", 300).Offset({-60, 0}),
                 kit::Picture("shop/chips_3", 220).Offset({130, -50})}
            .Size(600, 320),
        kit::Paragraph(Localised("LuckyWheel.Ad.Offer")).Wide(),
        kit::Button(_buttonWatchAds, Localised("LuckyWheel.Ad.Watch"), theme::Gold).Name("wheel_watch").Width(440)};
    const auto parts = kit::PopupFrame(root, Localised("LuckyWheel.Ad.Title"), {900, 700}, content);
    _panel = parts.Frame->Object();
    _buttonClose = parts.Close;
}

void LuckyWheelWatchAdsPopup::WhenEnabled() {
    Listen(_buttonWatchAds->OnClick, [this] {
        // One tap asks for one advertisement; the button comes back through OfferAnother or when
        // the popup is next enabled.
        _buttonWatchAds->SetInteractable(false);
        _isAdShowing = true;
        AdsManager::Instance()->ShowLuckyWheelRewardedAd();
    });
    Listen(_buttonClose->OnClick, &LuckyWheelWatchAdsPopup::Hide);
    Listen(AdsManager::OnLuckyWheelRewardedAdRewarded, [this] {
        // Set before the request, so that the closing of the advertisement does not offer another
        // while the answer is pending.
        _isAwaitingReward = true;
        UserServices::WatchLuckyWheelAds();
    });
    // Closed early or failed, it may be watched again.
    Listen(AdsManager::OnRewardedAdClosed, [this] {
        _isAdShowing = false;
        // After an earned reward the button stays off until the answer comes: chips close the
        // popup, and a refusal offers another.
        if (!_isAwaitingReward) OfferAnother();
        if (std::exchange(_isRefusalUntold, false)) ShowRefusal();
    });
    Listen(LuckyWheelManager::OnLuckyWheelWatchAdsRewarded, [this](std::int64_t chips) {
        // The popup may be gone or disabled by the time the callback runs, hence the weak
        // reference and the check.
        ViewManager::Instance()->RewardChipAdded(chips, [popup = Weak(this)] {
            if (popup && popup->IsEnabled()) popup->Hide();
        });
    });
    // Another advertisement may be watched for it.
    Listen(LuckyWheelManager::OnLuckyWheelWatchAdsRefused, [this] {
        _isAwaitingReward = false;
        OfferAnother();
        // If the advertisement has already closed, the refusal is told now; otherwise it waits for
        // the closing handler above.
        if (_isAdShowing) {
            _isRefusalUntold = true;
        } else {
            ShowRefusal();
        }
    });

    // Each enabling is a fresh offer, so nothing of the last one may remain: neither a disabled
    // button nor a flag.
    _buttonWatchAds->SetInteractable(true);
    _isAdShowing = _isAwaitingReward = _isRefusalUntold = false;
    Tween::Fade(_canvasGroup, 1, 0.5s).From(0);
    Tween::Scale(_panel, 1.0f, 0.75s).From(0).Ease(Ease::OutBack);
}

void LuckyWheelWatchAdsPopup::WhenDisabled() {
    Tween::Kill(_canvasGroup);
    _canvasGroup->SetAlpha(0);
}

/// A shown advertisement is spent.
void LuckyWheelWatchAdsPopup::OfferAnother() {
    AdsManager::Instance()->LoadLuckyWheelRewardedAd();
    _buttonWatchAds->SetInteractable(true);
}

void LuckyWheelWatchAdsPopup::ShowRefusal() {
    ViewManager::Instance()->Toast(Localised("LuckyWheel.Ad.Refused"));
}

// Stops the opening fade, so that the two do not pull the alpha both ways. The popup does not
// deactivate itself; OnClosed tells its listeners that the fade has finished.
void LuckyWheelWatchAdsPopup::Hide() {
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 0, 0.5s).OnComplete([this] { OnClosed.Raise(); });
}

}  // namespace velmora
