/*
 * Shows the player's division, its standings and the way to promotion in a panel at the left, and
 * can replay a change of rank. Adding the view to the scene fills the labels and stores the
 * direction passed as parameter; the replay starts when the entrance animation reports its end,
 * since it reads cell positions from the screen. For a promotion the list scrolls beneath a
 * resting copy of the player's row, for a demotion the copy travels over a resting list. Both are
 * coroutines that finish by closing the panel, and disabling the view cancels them.
 */
#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Modifiers.h"
#include "model/leagues/LeagueManager.h"
#include "screens/leagues/LeagueLists.h"
#include "ui/View.h"
#include "ui/animation/LeftScreenAnimation.h"

namespace velmora {
namespace {

constexpr Seconds DurationChange = 1s;
constexpr Seconds GlowFade = 0.5s;
constexpr float PanelWidth = 900;
// The panel's side padding. The promote bar leaves out twice as much, which makes it 900 - 4 * 44
// = 724 wide.
constexpr float PanelMargin = 44;
constexpr Color PromoteColor = theme::color::GreenLight;
constexpr Color DemoteColor = theme::color::RedLight;

/// The caption under the zone bar.
class LeagueLeaderboardProgressBar : public Component {
    void Build(SceneObject& root) override { kit::BuildOn(root, kit::Label(_caption, theme::Caption)); }

    void WhenAddedToScene() override {
        const DivisionPtr& division = LeagueManager::Instance()->Division();
        if (!division) return;
        // The top division has nowhere to climb, so its caption speaks of demotion instead.
        // RequireDivision is evaluated in the other branch alone, where a higher tier is expected
        // to exist.
        _caption->SetText(division->IsMax
                              ? Localised("En üst ligdesin. Son {0} kişi alt lige düşer.", division->DemoteRegion)
                              : Localised("İlk {0} kişi {1} ligine çıkar.", division->PromoteRegion,
                                          RequireDivision(division->PromoteTier)->DisplayLabel()));
    }

    Text* _caption = nullptr;
};

/// The standings of the player's division. Shown with a ProgressChangeDirection, it plays that change and closes.
class LeagueLeaderboardView : public View {
    void Build(SceneObject& root) override {
        LeftScreenAnimation::Parts parts;
        const kit::Node heading =
            kit::Column{kit::Label(_textDivisionName, theme::Title, Localised("Velmora Lig")),
                        kit::Label(_textInstantPromote, theme::Amount.Sized(29)).Wide().Align(Anchor::Left)};
        kit::Build(root, kit::Scrim().Bind(parts.Background).Tappable(parts.ButtonModal).Name("backdrop"));
        parts.ButtonModal->SetFeedback(false);
        kit::Build(root,
                   kit::Column{kit::Row{kit::Widget(_badge, 150.0f), heading.Gap(4).Align(Anchor::Left).Grow(),
                                        kit::CloseButton(parts.ButtonClose)}
                                   .Wide(),
                               kit::Paragraph(_textSummary, theme::Body.Sized(29), Localised("League.Intro")).Wide(),
                               kit::Widget(_ranking).Wide().Grow(),
                               kit::Widget(_promoteBar, Vec2{PanelWidth - 4 * PanelMargin, 18}).Offset({0, -8}),
                               kit::Widget<LeagueLeaderboardProgressBar>()}
                       .Gap(20)
                       .Pad({PanelMargin, 30})
                       .Background(theme::PopupPanel.Rounded(0))
                       .Width(PanelWidth)
                       .At(Anchor::Left)
                       .Tall(-4)
                       .Blocking()
                       .Bind(parts.Content));
        const kit::Node light = kit::Picture(_glowPicture, "common/glow", 1500, 420);
        // The frame holds both the light and the copied row, so moving or scaling it carries the
        // two together, while the alpha of the outer group fades them along with the dark plate.
        kit::Build(root, kit::Box{kit::Plate({Color::Hex(0x030B14, 0.4f)}).Fill(),
                                  kit::Box{light, kit::Widget(_highlight).Fill()}.Bind(_highlightFrame)}
                             .Fill()
                             .Bind(_glow));
        _glowPicture->SetMode(Image::Mode::Stretch);
        _glowPicture->SetMaxPixels(128);
        _animation = root.Add<LeftScreenAnimation>(parts);
    }

    void WhenEnabled() override { Listen(_animation->OnShowComplete, &LeagueLeaderboardView::OnShowComplete); }

    void WhenDisabled() override {
        // A replay that has not started yet must not carry over to a later showing that was opened
        // without a direction.
        _direction = ProgressChangeDirection::None;
        // Cancelled before its tweens are killed, so that the end of a tween cannot lead the
        // coroutine on to its next step in a hidden view.
        _change.Cancel();
        Tween::Kill(this);
    }

    void WhenAddedToScene() override {
        // A replay that was cut short may have left the glow visible.
        _glow->SetAlpha(0);
        const LeagueManager& leagues = *LeagueManager::Instance();
        const DivisionPtr& division = leagues.Division();
        if (!division) return;
        _badge->SetLeagueDivision(division);
        _promoteBar->SetDivision(division);
        _textDivisionName->SetText(division->DisplayLabel());
        // Negative values count as zero on both sides: a target of 1,200,000 with a score of -500
        // leaves 1,200,000, and with 412,000 it leaves 788,000.
        const std::int64_t missing =
            std::max<std::int64_t>(division->PromoteChips, 0) - std::max<std::int64_t>(leagues.Score(), 0);
        _textInstantPromote->SetText(division->IsMax ? Localised("EN ÜST LİGDESİN!")
                                                     : Localised("LeagueLeaderboard.InstantPromotePointsLeft",
                                                                 Helpers::ToCurrencyWithM(missing)));
        _textSummary->SetText(DivisionSummary(*division));
        // In the top division a passed direction is ignored, so the panel opens as a plain ranking
        // and stays until it is closed.
        if (const auto* direction = Extras<ProgressChangeDirection>(); direction && !division->IsMax)
            _direction = *direction;
    }

    void OnShowComplete() {
        const LeagueManager& leagues = *LeagueManager::Instance();
        // The last rank but one, 29 among 30 players. It stands in for the previous rank after a
        // change of division, where PrevRank is not used.
        const int nearBottom = leagues.PlayersInDivision() - 1;
        // Taking the direction out while reading it makes one parameter play one replay.
        switch (std::exchange(_direction, ProgressChangeDirection::None)) {
            case ProgressChangeDirection::None: break;
            case ProgressChangeDirection::Upgrade:
                _change = AnimatePromotion(leagues.PrevRank(), leagues.Rank());
                break;
            case ProgressChangeDirection::Downgrade:
                _change = AnimateDemotion(leagues.PrevRank(), leagues.Rank());
                break;
            case ProgressChangeDirection::DivisionChange:
                // A climb needs a start below the present rank. With 30 players, rank 28 is shown
                // rising from 29, but ranks 29 and 30 have no room for it.
                if (leagues.Rank() < nearBottom) {
                    _change = AnimatePromotion(nearBottom, leagues.Rank());
                } else {
                    Log::Error(
                        "Player upgraded his division but promote from is invalid, {} <= {} where players in division "
                        "is {}",
                        nearBottom, leagues.Rank(), leagues.PlayersInDivision());
                }
        }
    }

    /// How many rows lower the player stood before.
    int RowsClimbed(int from, int to) const {
        // Positive for a climb and negative for a fall: 20 to 12 gives 8, 12 to 20 gives -8.
        // Subtracting in 64 bits cannot overflow, and limiting the result to the number of players
        // lets it fit an int again.
        const std::int64_t rows = LeagueManager::Instance()->PlayersInDivision();
        return static_cast<int>(std::clamp(std::int64_t{from} - to, -rows, rows));
    }

    Task<> AnimatePromotion(int from, int to) {
        if (Highlight(_ranking->FindMyIndex(), from, PromoteColor)) {
            SoundManager::Play(SoundKey::LeagueInstantPromote);
            co_await FadeGlow(1);
            // Not awaited, so the number counts while the list scrolls; both take DurationChange
            // and end together.
            _highlight->UpdateRank(from, to, DurationChange);
            // The list jumps to the rows around the old rank and scrolls back up, which makes the
            // resting copy seem to climb.
            co_await _ranking->ScrollToMe(RowsClimbed(from, to), DurationChange);
            co_await Settle();
        }
        // Reached without a replay too, when the player's row could not be highlighted.
        _animation->AnimateHide();
    }

    Task<> AnimateDemotion(int from, int to) {
        const int myIndex = _ranking->FindMyIndex();
        const SceneObject* myCell = _ranking->CellAt(myIndex);
        // RowsClimbed is negative here and leads back up to the old row: falling from rank 8 to 12
        // turns index 11 into 7. If either cell is out of sight, the replay is skipped and the
        // panel closes.
        if (myCell && Highlight(myIndex + RowsClimbed(from, to), from, DemoteColor)) {
            // Measured before the first wait, so the cell pointer, which belongs to a recycling
            // list, is not needed afterwards.
            const Vec2 destination = myCell->ScreenRect().Centre();
            co_await FadeGlow(1);
            _highlight->UpdateRank(from, to, DurationChange);
            co_await Tween::Sequence(this).Append(Tween::MoveWorld(_highlightFrame, destination, DurationChange));
            co_await Settle();
        }
        _animation->AnimateHide();
    }

    /// Lays the player's row over that cell; false when either is not there to see.
    bool Highlight(int index, int rank, Color color) {
        const SceneObject* cell = _ranking->CellAt(index);
        const LeagueRankingData* mine = _ranking->MyData();
        if (!cell || !mine) return false;
        _highlight->SetData(*mine);
        // Must follow SetData, which puts the present rank into the row; the replay starts from
        // the earlier one.
        _highlight->SetRankImmediate(rank);
        _glowPicture->SetTint(color);
        // Settle may have been stopped in mid-pulse, leaving another scale behind.
        _highlightFrame->SetScale(1);
        _highlightFrame->SetSize(cell->Size());
        _highlightFrame->SetScreenPosition(cell->ScreenRect().Centre());
        return true;
    }

    Tween FadeGlow(float alpha) const { return Tween::Sequence(this).Append(Tween::Fade(_glow, alpha, GlowFade)); }

    Tween Settle() const {
        // The row swells to 1.5 and back, 0.25s each way, then the glow fades for 0.5s and a pause
        // of 0.5s follows: 1.5s in all before the panel closes.
        return Tween::Sequence(this)
            .Append(Tween::Scale(_highlightFrame, 1.5f, 0.25s).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo))
            .Append(Tween::Fade(_glow, 0, GlowFade))
            .AppendInterval(0.5s);
    }

    LeftScreenAnimation* _animation = nullptr;
    LeagueBadge* _badge = nullptr;
    LeaguePromoteBar* _promoteBar = nullptr;
    LeagueRankingItemScrollerController* _ranking = nullptr;
    Text *_textDivisionName = nullptr, *_textInstantPromote = nullptr, *_textSummary = nullptr;
    CanvasGroup* _glow = nullptr;
    Image* _glowPicture = nullptr;
    SceneObject* _highlightFrame = nullptr;
    LeagueItemCellView* _highlight = nullptr;
    ProgressChangeDirection _direction = ProgressChangeDirection::None;
    Task<> _change;
};

const ViewRegistration<LeagueLeaderboardView> Registration(ViewKey::LeagueLeaderboard, SampleLeague);

}  // namespace
}  // namespace velmora
