/*
 * Lists every level as a card in a scrolling row, above a bar with the player's standing and a
 * claim button. Fill rebuilds the cards and the bar from LevelManager and UserManager, both on
 * opening and after a claim. Opening fades the parts in one after another and then scrolls to the
 * level that matters most; closing plays the steps in reverse and hides the view at the end. A
 * claim goes out through LevelServices and comes back as an event, which refreshes the view and
 * passes the summed rewards on. The animations belong to the view, so one kill stops them all.
 */
#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/levels/LevelManager.h"
#include "model/levels/LevelServices.h"
#include "screens/common/RewardDisplayer.h"
#include "screens/levels/LevelParts.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

// Length of one step, not of the whole animation: showing and hiding have four steps each and take
// 2s.
constexpr Seconds StepDuration = 0.5s;
constexpr Vec2 CardSize{270, 440};
constexpr float CardGap = 22;

// With the player on level 5, level 6 is Next and 5 is InProgress, while 4 depends on whether its
// reward has been claimed. Without a current level everything is Next, and returning there keeps
// the null pointer from being read.
LevelStatus StatusOf(const Level& level) {
    const LevelPtr& current = UserManager::Instance()->CurrentLevel();
    if (!current || level.Id > current->Id) return LevelStatus::Next;
    if (level.Id == current->Id) return LevelStatus::InProgress;
    return LevelManager::Instance()->HasUnclaimedLevelRewardForLevel(level) ? LevelStatus::CompletedNotClaimed
                                                                            : LevelStatus::Completed;
}

/// One level of the ladder, with its reward.
class LevelListItem : public Component {
public:
    explicit LevelListItem(LevelPtr level) : _level(std::move(level)) {}

private:
    void Build(SceneObject& root) override {
        // Read once, while the card is built. A card does not follow later changes, which is why
        // Fill makes new ones.
        const LevelStatus status = StatusOf(*_level);
        const bool isCompleted = status == LevelStatus::Completed;
        // A reward that is not in chips is shown as keys.
        const CurrencyType currency =
            _level->RewardType == RewardCurrency::Chip ? CurrencyType::Chip : CurrencyType::Key;
        const ShapeStyle background = status == LevelStatus::InProgress ? theme::ChosenCard
                                      : isCompleted                     ? theme::Panel.Bordered(Color::Clear, 0)
                                                                        : theme::Card;
        Text* number = nullptr;
        CurrencyLabel* reward = nullptr;
        const kit::Node content = kit::Column{
            kit::LevelMedal(number, 160),
            kit::Label(Localised("XpView.LevelItem.Level", _level->Id), theme::Heading.Sized(36)),
            kit::Label(Localised("XpView.LevelItem.Xp", Helpers::ToCurrency(_level->MinXp)), theme::Caption),
            kit::Box{kit::Currency(reward, currency)}.Background(theme::Well).Size(220, 76).Offset({0, -12})};
        // Only the content of a completed card is faded; the mark is its sibling and stays at full
        // strength.
        kit::BuildOn(root, kit::Box{content.Gap(6).Alpha(isCompleted ? 0.55f : 1), Mark(status)}
                               .Background(background)
                               .Size(CardSize));
        number->SetText(std::to_string(_level->Id));
        reward->SetValueWithK(_level->Reward);
        // The parent is the dark box behind the amount, so a level without a reward shows no empty
        // box.
        reward->Object()->Parent()->SetActive(_level->Reward > 0);
    }

    static kit::Node Mark(LevelStatus status) {
        switch (status) {
            case LevelStatus::InProgress:
                return kit::Row{kit::Label(Localised("XpView.LevelItem.Current"),
                                           theme::Strong.Sized(25).Inked(theme::color::OnGold))}
                    .Background(theme::GoldFill)
                    .Size(220, 46)
                    .At(Anchor::Top, {0, 20});
            case LevelStatus::Completed:
                return kit::Box{kit::Icon("check", 42)}
                    .Background(theme::GreenFill)
                    .Size(58, 58)
                    .At(Anchor::TopRight, {-14, -14});
            case LevelStatus::CompletedNotClaimed:
                return kit::Picture("common/sparkle", 70).At(Anchor::TopRight, {-14, -14}).With<VibratingBounce>();
            // Leaves the switch for the lock below, which also covers a value that no case names.
            case LevelStatus::Next: break;
        }
        return kit::Icon("lock", 38, theme::color::Muted).At(Anchor::TopRight, {-18, -18});
    }

    LevelPtr _level;
};

/// The whole ladder of levels.
class XpView : public View {
    void Build(SceneObject& root) override {
        const kit::Node list = kit::Box{kit::ScrollRow(_scroll).Gap(CardGap).Pad({CardGap, 0}).Fill(4),
                                        kit::EmptyNote("stars", Localised("XpView.Empty")).Bind(_emptyNote)};
        const kit::Node standing = kit::Column{kit::Label(_textCurrentLevel, theme::Heading.Inked(theme::color::Gold)),
                                               kit::Progress(_progress, ProgressBar::Caption::Fraction).Wide(),
                                               kit::Label(Localised("XpView.Hint"), theme::Caption)};
        const kit::Node bottom =
            kit::Row{kit::LevelMedal(_textLevelNumber, 150), standing.Gap(8).Align(Anchor::Left).Grow(),
                     kit::Button(_buttonClaim, Localised("XpView.Claim"), theme::Gold).Name("claim")};
        // The parts of the popup are kept separately, because AnimateShow and AnimateHide move the
        // backdrop, frame and title plate at different times.
        _popup = kit::PopupFrame(root, Localised("XpView.Title"), {1760, 850},
                                 kit::Column{list.Background(theme::Well).Wide().Grow().Bind(_levelList),
                                             bottom.Gap(36).Wide().Bind(_bottomBar)}
                                     .Gap(28));
        kit::Build(root, kit::Widget(_rewardDisplayer).Fill().Hidden());
    }

    void WhenEnabled() override {
        // Goes through the closing animation; Hide itself is called only when that has finished.
        Listen(_popup.Close->OnClick, &XpView::AnimateHide);
        // Only sends the request. The view changes when OnLevelRewardsClaimed brings the result.
        Listen(_buttonClaim->OnClick, LevelServices::ClaimLevelRewards);
        Listen(LevelManager::OnLevelRewardsClaimed, &XpView::OnLevelRewardsClaimed);
    }

    void WhenAddedToScene() override {
        _rewardDisplayer->Hide();
        // The cards and the bar must be filled before the animation starts to reveal them.
        Fill();
        AnimateShow();
    }

    // Stops the sequences and the scrolling, whose callbacks work on this view and could otherwise
    // still run after it has closed.
    void WhenDisabled() override { Tween::Kill(this); }

    void Fill() {
        const LevelManager& levels = *LevelManager::Instance();
        // Fill runs again after each claim, and the old cards would otherwise stay in front of the
        // new ones.
        _scroll->Content()->DestroyChildren();
        for (const LevelPtr& level : levels.Levels())
            kit::Build(*_scroll->Content(), kit::Widget<LevelListItem>(level));
        _emptyNote->SetActive(levels.Levels().empty());

        const UserManager& user = *UserManager::Instance();
        const LevelPtr& current = user.CurrentLevel();
        // Without a current level the bar has nothing to show and is hidden as a whole, while the
        // list above it is still filled.
        _bottomBar->SetActive(current != nullptr);
        if (!current) return;
        _textCurrentLevel->SetText(Localisation::Get(current->Name));
        _textLevelNumber->SetText(std::to_string(current->Id));
        _progress->SetStartValue(current->MinXp);
        // The goal is never less than what the player has: with 5200 points and a NextXp of 5000,
        // the bar is given 5200 of 5200.
        _progress->SetValues(user.Xp(), std::max(user.Xp(), current->NextXp));
        // Rewards are credited on their own; the button only stands there while something waits for it.
        _buttonClaim->SetInteractable(levels.HasUnclaimedLevelRewards());
        _buttonClaim->Object()->SetActive(levels.HasUnclaimedLevelRewards());
    }

    void AnimateShow() {
        // The same view can be opened again after a close, which left this set.
        _isHiding = false;
        Tween::Sequence(this)
            .Append(Tween::Fade(_popup.Backdrop, 1, StepDuration).From(0))
            .Join(Tween::Fade(_popup.Frame, 1, StepDuration).From(0))
            .Append(Tween::Scale(_popup.TitlePlate, 1, StepDuration).From(0).Ease(Ease::OutBack))
            .Append(Tween::Fade(_levelList, 1, StepDuration).From(0))
            .Append(Tween::Fade(_bottomBar, 1, StepDuration).From(0))
            .OnComplete([this] { ScrollToLevelOfInterest(); });
    }

    void AnimateHide() {
        // The exchange sets the flag and returns its old value, so a second press during the 2s of
        // closing does nothing and does not start the sequence over.
        if (std::exchange(_isHiding, true)) return;
        // The view may be closed while it is still appearing or scrolling; those tweens would work
        // against the closing ones.
        Tween::Kill(this);
        Tween::Sequence(this)
            .Append(Tween::Fade(_bottomBar, 0, StepDuration).Ease(Ease::InQuad))
            .Append(Tween::Fade(_levelList, 0, StepDuration).Ease(Ease::InQuad))
            .Append(Tween::Scale(_popup.TitlePlate, 0, StepDuration).Ease(Ease::InBack))
            .Append(Tween::Fade(_popup.Backdrop, 0, StepDuration).Ease(Ease::InQuad))
            .Join(Tween::Fade(_popup.Frame, 0, StepDuration).Ease(Ease::InQuad))
            .OnComplete([this] { Hide(); });
    }

    void ScrollToLevelOfInterest() {
        const LevelManager& levels = *LevelManager::Instance();
        const LevelPtr& current = UserManager::Instance()->CurrentLevel();
        if (!current) return;
        // The first unclaimed reward comes before the player's own level. The check also guards
        // front(), which must not be called on an empty list.
        const int id = levels.HasUnclaimedLevelRewards() ? levels.UnclaimedLevelRewards().front().LevelId : current->Id;
        const auto row = std::ranges::find(levels.Levels(), id, &Level::Id);
        // The id may belong to a level that is not in the list; the row then stays where it is.
        if (row == levels.Levels().end()) return;

        // Each card takes 270 + 22 = 292, and the padding before the first equals one gap. The
        // middle of the first card is at 292 - 135 = 157, that of the third at 3 * 292 - 135 =
        // 741.
        const float middle = (row - levels.Levels().begin() + 1) * (CardSize.x + CardGap) - CardSize.x / 2;
        // Puts the card in the middle of the visible part, as far as the ends allow. In a row 1000
        // wide, the third card asks for 741 - 500 = 241, while the first asks for -343 and gets 0.
        const float target = std::clamp(middle - _scroll->Object()->Size().x / 2, 0.0f, _scroll->MaxScroll());
        Tween::Value(this, _scroll->ScrollPosition(), target, StepDuration, [this](float position) {
            _scroll->SetScrollPosition(position);
        }).Ease(Ease::OutCirc);
    }

    void OnLevelRewardsClaimed(const std::vector<LevelReward>& claimed) {
        // Redrawn first, so that the claimed cards and the button already show the new state when
        // the rewards are presented.
        Fill();
        // Several levels can be claimed at once, and their rewards are added up by currency.
        // Claims of 500 chips, 2 keys and 700 chips become one reward of 1200 chips and one of 2
        // keys; a currency with nothing in it is left out.
        std::int64_t chips = 0, keys = 0;
        for (const LevelReward& reward : claimed) {
            if (reward.IsChip()) chips += reward.Reward;
            if (reward.IsKey()) keys += reward.Reward;
        }
        std::vector<GenericReward> rewards;
        if (chips > 0) rewards.push_back(GenericReward::CreateChipReward(chips));
        if (keys > 0) rewards.push_back(GenericReward::CreateKeyReward(keys));
        ViewManager::Instance()->RewardAdded(std::move(rewards));
    }

    kit::PopupParts _popup;
    ScrollView* _scroll = nullptr;
    SceneObject* _emptyNote = nullptr;
    CanvasGroup *_levelList = nullptr, *_bottomBar = nullptr;
    Text *_textCurrentLevel = nullptr, *_textLevelNumber = nullptr;
    ProgressBar* _progress = nullptr;
    Button* _buttonClaim = nullptr;
    RewardDisplayer* _rewardDisplayer = nullptr;
    // True from the first press on close until the view is shown again.
    bool _isHiding = false;
};

const ViewRegistration<XpView> Registration(ViewKey::Xp);

}  // namespace
}  // namespace velmora
