/*
 * Builds the side panel that lists the player's challenges, and the rows within it. Fill takes all
 * challenges from the manager, sorts them, splits them into daily and weekly and has each section
 * rebuild its rows, both on opening and on every update. A row is never changed in place: it keeps
 * a copy of its challenge and is replaced by the next fill. Claiming goes from the row's button to
 * ChallengeServices, and the manager's events bring back the reward and the new list.
 */
#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"
#include "model/challenges/ChallengeServices.h"
#include "model/table/GameManager.h"
#include "screens/challenges/ChallengeItem.h"
#include "screens/table/TableView.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/animation/LeftScreenAnimation.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

constexpr float PanelWidth = 740;
constexpr Vec2 RowSize{676, 122};

// Lists only the rewards above zero: 5000 chips and no tokens give a single line. The size is
// fixed, so the reward boxes line up whatever they hold.
kit::Node Rewards(const ChallengeData& challenge) {
    constexpr TextStyle Style = theme::Amount.Sized(29);
    std::vector<kit::Node> amounts;
    if (challenge.RewardChips > 0) {
        amounts.push_back(kit::Row{kit::Picture("common/chip", 34),
                                   kit::Label(Helpers::ToCurrencyWithK(challenge.RewardChips), Style)}
                              .Gap(8));
    }
    if (challenge.RewardTokens > 0) amounts.push_back(kit::Amount(challenge.RewardTokens, CurrencyType::Key, Style));
    return kit::Column{}.Children(std::move(amounts)).Gap(6).Background(theme::Well.Rounded(16)).Size(140, 98);
}

/// A slower slide than the other side panels'.
class ChallengesAnimation : public LeftScreenAnimation {
public:
    explicit ChallengesAnimation(Parts parts) : LeftScreenAnimation(parts, {0.5s, Ease::OutQuint, Ease::InQuint}) {}
};

/// The daily or the weekly rows, under their countdown.
class ChallengeSection : public Component {
public:
    explicit ChallengeSection(Localised title) : _title(std::move(title)) {}

    // Replaces all the rows of the section. With an empty list the "all done" note takes their
    // place.
    void Fill(const std::vector<ChallengeData>& challenges, DateTime refreshesAt) const {
        _countdown->SetReadyAt(refreshesAt);
        _emptyNote->SetActive(challenges.empty());
        // The note is a child of the same container and is switched on and off at each fill, so it
        // is passed along to be spared; destroying it would leave _emptyNote dangling.
        _container->DestroyChildren(_emptyNote);
        for (const ChallengeData& challenge : challenges) {
            // The row takes its own copy of the challenge, so it doesn't depend on the caller's
            // list, which is gone after the fill.
            kit::Build(*_container,
                       kit::Widget<ChallengeItem>(challenge).Name(fmt::format("challenge_{}", challenge.Id)));
        }
    }

private:
    void Build(SceneObject& root) override {
        const kit::Node heading =
            kit::Row{kit::Label(_title, theme::Amount.Sized(34)), kit::Spacer(),
                     kit::Icon("update", 32, theme::color::Muted), kit::Countdown(_countdown, theme::Caption)};
        const kit::Node allDone = kit::Row{kit::Icon("check_circle", 48, theme::color::Good),
                                           kit::Label(Localised("Challenges.AllDone"), theme::Caption)};
        kit::BuildOn(
            root,
            kit::Column{
                heading.Gap(8).Pad({8, 0}).Width(RowSize.x),
                kit::Column{allDone.Gap(14).Background(theme::Well).Size(RowSize).Bind(_emptyNote)}.Gap(10).Bind(
                    _container)}
                .Gap(8));
    }

    Localised _title;
    CountdownText* _countdown = nullptr;
    SceneObject *_container = nullptr, *_emptyNote = nullptr;
};

/// The side panel of the player's challenges.
class ChallengesView : public View {
    void Build(SceneObject& root) override {
        // Collects the pieces the animation works on. They are bound as the nodes are built, so
        // the animation is added last, once the background, content and buttons are all known.
        LeftScreenAnimation::Parts parts;
        const kit::Node words = kit::Column{
            kit::Label(Localised("Challenges.Title"), theme::Title),
            kit::Paragraph(Localised("Challenges.Hint"), theme::Small).Wide().Align(Anchor::Left).Bind(_hint)};
        const kit::Node heading =
            kit::Row{kit::Picture("challenges/board", 100), words.Gap(0).Align(Anchor::Left).Grow(),
                     kit::CloseButton(parts.ButtonClose)};
        kit::Build(root, kit::Scrim().Bind(parts.Background).Tappable(parts.ButtonModal).Name("backdrop"));
        // Only possible after the backdrop has been built, since that is what binds ButtonModal.
        parts.ButtonModal->SetFeedback(false);
        kit::Build(root, kit::Column{heading.Gap(14).Pad({14, 0}).Wide(),
                                     kit::Scroll({kit::Widget(_daily, Localised("Challenges.Daily")),
                                                  kit::Widget(_weekly, Localised("Challenges.Weekly"))})
                                         .Gap(18)
                                         .Wide()
                                         .Grow()}
                             .Gap(14)
                             .Pad({16, 24})
                             .Background(theme::PopupPanel.Rounded(0))
                             .Width(PanelWidth)
                             .At(Anchor::Left)
                             .Tall(-4)
                             .Blocking()
                             .Bind(parts.Content));
        _animation = root.Add<ChallengesAnimation>(parts);
    }

    void WhenEnabled() override {
        Listen(ChallengeManager::OnChallengeRewardClaimed, &ChallengesView::OnChallengeRewardClaimed);
        Listen(ChallengeManager::OnChallengesUpdated, &ChallengesView::Fill);
        // The panel gives way to the table, both when one is joined and when its view is added.
        Listen(GameManager::OnJoinedTable, [this] { _animation->AnimateHide(); });
        Listen(TableView::OnTableViewAdded, [this] { _animation->AnimateHide(); });
    }

    void WhenAddedToScene() override {
        // The hint is hidden at the table, under the same condition that makes OnClickPlay ignore
        // a tap on a row.
        _hint->SetActive(!ViewManager::Instance()->IsOpen(ViewKey::Table));
        Fill();
        // Whatever was unseen is on screen by now, so it is marked only after the fill.
        ChallengeManager::Instance()->MarkChallengesSeen();
    }

    void Fill() const {
        const ChallengeManager& manager = *ChallengeManager::Instance();
        std::vector<ChallengeData> all = manager.AllChallenges();
        // Completed challenges come first, since false sorts before true, and ids decide within
        // each group. Ids 1 (open), 2 (completed) and 3 (completed) come out as 2, 3, 1.
        std::ranges::sort(all, {}, [](const ChallengeData& one) { return std::pair(!one.IsCompleted, one.Id); });
        std::vector<ChallengeData> daily, weekly;
        // Splitting after the sort keeps that order in both lists.
        for (const ChallengeData& challenge : all) (challenge.IsDaily ? daily : weekly).push_back(challenge);
        _daily->Fill(daily, manager.DailyRefreshesAt());
        _weekly->Fill(weekly, manager.WeeklyRefreshesAt());
    }

    // The row has gone already, with the refill that the removal caused.
    void OnChallengeRewardClaimed(int /*id*/, std::int64_t chips, std::int64_t tokens, std::int64_t points) const {
        // The zero stands in the place for gems, which challenges don't award.
        ViewManager::Instance()->RewardAdded(chips, 0, tokens, points);
    }

    ChallengesAnimation* _animation = nullptr;
    SceneObject* _hint = nullptr;
    ChallengeSection *_daily = nullptr, *_weekly = nullptr;
};

const ViewRegistration<ChallengesView> Registration(ViewKey::Challenges);

}  // namespace

void ChallengeItem::Build(SceneObject& root) {
    const bool isCompleted = _challenge.IsCompleted;
    // Stays null on a completed row, which has a claim button where the others have a bar.
    ProgressBar* bar = nullptr;
    const kit::Node status = isCompleted ? kit::Button(Localised("Challenges.Claim"), theme::Gold.Sized(27).Rounded(18))
                                               .Name("claim")
                                               .Size(250, 58)
                                               .OnTap([this] { ChallengeServices::ClaimReward(_challenge.Id); })
                                         : kit::Progress(bar, ProgressBar::Caption::Fraction).Width(250);
    // Text and status share the row's free width; the reward box beside them keeps its own size.
    const kit::Node task = kit::Column{
        kit::Label(_challenge.ScenarioWithGoal(), theme::Strong).Wide().Align(Anchor::Left),
        kit::Row{status, kit::Label(_challenge.BetLimitationText(), theme::Small).Align(Anchor::Left).Grow()}
            .Gap(14)
            .Wide()};
    kit::BuildOn(root, kit::Row{task.Gap(isCompleted ? 4 : 10).Grow(), Rewards(_challenge)}
                           .Gap(12)
                           .Pad({22, 0, 12, 0})
                           .Background(isCompleted ? theme::ChosenCard : theme::Card)
                           .Size(RowSize)
                           .OnTap([this] { OnClickPlay(); }));
    // The bar exists only once BuildOn has run, so its values are set last. Progress past the goal
    // is capped: 12 of 10 is shown as 10/10.
    if (bar) bar->SetValues(std::min(_challenge.CurrentProgress, _challenge.Goal), _challenge.Goal);
}

// Raises the event only while no table is open; at the table a tap on the row does nothing, though
// the claim button still works.
void ChallengeItem::OnClickPlay() const {
    if (!ViewManager::Instance()->IsOpen(ViewKey::Table)) OnPlayChallenge.Raise(_challenge);
}

}  // namespace velmora
