/*
 * Adds the league's parts to the game table: a rank button, a promotion celebration, an automatic
 * leaderboard and a badge at the seats. LeagueManager events that arrive during a game are stored
 * as pending by the button and the tracker, and EndingAnimation::OnAnimationEnded releases them. A
 * promotion goes to the overlay, which calls back into the button to show the new values, and a
 * plain rank change is animated on the button itself. The tracker opens the leaderboard
 * separately, on a delay that it shares with the overlay.
 */
#include "core/Counters.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Modifiers.h"
#include "model/account/UserManager.h"
#include "model/leagues/LeagueManager.h"
#include "screens/ending/EndingAnimation.h"
#include "screens/leagues/LeagueWidgets.h"
#include "screens/rewards/RewardParts.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TablePlaces.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds Quick = 0.25s;
constexpr Seconds ResizeDuration = 0.5s;
// Used by both the overlay and LeagueProgressTracker, which start from the same ending event.
// Changing it in one place alone would open the leaderboard before or after the celebration moves
// aside.
constexpr Seconds LeaderboardDelay = 1s;
constexpr Vec2 ShrunkSize{100, 44};
constexpr Vec2 GrownSize{160, 44};

/// The celebration of an instant promotion, over the whole table.
class LeaguePromotionOverlay : public StaticInstance<LeaguePromotionOverlay> {
public:
    /// `onRevealed` runs as the fanfare sounds.
    void Play(DivisionPtr division, std::function<void()> onRevealed) {
        constexpr float BesideTheLeaderboard = 450;
        Tween::Kill(this);
        SceneObject* badge = _badge->Object();
        _badge->SetLeagueDivision(std::move(division));
        // A finished run leaves the rays at scale 0, the stage moved aside and the shade
        // transparent, and a killed run can stop anywhere between. Everything the sequence changes
        // is therefore put back before it plays again.
        for (SceneObject* part : {badge, _rays}) part->SetScale(1);
        _stage->SetPosition({});
        _shade->SetAlpha(1);
        _overlay->SetActive(true);
        // Appended steps follow one another, while the two inserts are placed at 1s from the
        // start. The fanfare sounds at 0.25s, the badge settles by 1.4s, the rays shrink from 2.4s
        // to 3.4s, and the overlay is gone at 3.65s. The stage slides and the shade clears between
        // 1s and 1.25s, while the badge is still settling.
        Tween::Sequence(this)
            .Append(Tween::Fade(_overlay, 1, Quick).From(0))
            .AppendCallback([] { SoundManager::Play(SoundKey::LeagueInstantPromote); })
            .AppendCallback(std::move(onRevealed))
            .Append(Tween::Scale(badge, 1.25f, 0.15s))
            .Append(Tween::Scale(badge, 1, 1s).Ease(Ease::InBack))
            .AppendInterval(1s)
            .Append(Tween::Scale(_rays, 0, 1s))
            .Append(Tween::Fade(_overlay, 0, Quick))
            .Insert(LeaderboardDelay, Tween::MoveX(_stage, BesideTheLeaderboard, Quick))
            .Insert(LeaderboardDelay, Tween::Fade(_shade, 0, Quick))
            .OnComplete([this] { _overlay->SetActive(false); });
    }

private:
    // Over every screen: the leaderboard opens meanwhile, and brings the dark ground from then on.
    void WhenAwake() override {
        const kit::Node stage =
            kit::Box{kit::Box{kit::Rays(1000)}.Bind(_rays), kit::Widget(_badge, 440.0f, true),
                     kit::Label(Localised("League.InstantPromotion"), theme::Display).Offset({0, 310})};
        kit::Build(
            *ViewManager::Instance()->Overlay(),
            kit::Box{kit::Plate({theme::color::Scrim}).Fill().Bind(_shade), stage.Bind(_stage)}.Fill().Hidden().Bind(
                _overlay));
    }

    void WhenDisabled() override {
        Tween::Kill(this);
        // The nodes hang under the view manager's overlay and not under this component, so they
        // have to be hidden explicitly. Killing the sequence may otherwise leave them on screen
        // half faded.
        _overlay->SetActive(false);
    }

    CanvasGroup *_overlay = nullptr, *_shade = nullptr;
    SceneObject *_stage = nullptr, *_rays = nullptr;
    LeagueBadge* _badge = nullptr;
};

/// The player's division and rank. What a game changes is held back until its ending has been shown.
class TableLeagueButton : public Component {
    void Build(SceneObject& root) override {
        const auto arrow = [](const char* sprite) {
            return kit::Picture(sprite, 38).At(Anchor::Right, {-28, 0}).Pivot(Anchor::Centre);
        };
        const kit::Node rank =
            kit::Box{kit::Label(_textRank, theme::Amount.Sized(30)), arrow("leagues/arrow_up").Bind(_greenArrow),
                     arrow("leagues/arrow_down").Bind(_redArrow)};
        kit::BuildOn(root,
                     kit::Box{kit::Widget(_badge, 104.0f).At(Anchor::Top),
                              rank.Background(theme::Pill).Size(ShrunkSize).At(Anchor::Bottom).Bind(_rankContainer)}
                         .Size(124, 130)
                         .OnTap(OnClickButton));
    }

    void WhenEnabled() override {
        // A later update replaces an earlier one, so a single change is played at the ending. None
        // is stored as well and leads to a plain refresh without animation.
        Listen(LeagueManager::OnLeagueProgressUpdated,
               [this](ProgressChangeDirection direction) { _pendingDirection = direction; });
        Listen(LeagueManager::OnInstantPromoted,
               [this](const DivisionPtr&, const DivisionPtr& next) { _pendingPromotion = next; });
        Listen(EndingAnimation::OnAnimationEnded, &TableLeagueButton::PlayPending);
    }

    void WhenAddedToScene() override {
        // WhenDisabled may have killed an animation midway, leaving the button enlarged or an
        // arrow visible.
        ResetAnimation();
        ShowValues(ProgressChangeDirection::None);
    }

    void WhenDisabled() override {
        _pendingPromotion = nullptr;
        _pendingDirection.reset();
        Tween::Kill(this);
    }

    static void OnClickButton() {
        if (!LeagueManager::Instance()->NotAttempted())
            return ViewManager::Instance()->Show(ViewKey::LeagueLeaderboard);
        ViewManager::Instance()->Alert(Localised("Velmora Lig"),
                                       Localised("Velmora Lig'e katılmak için en az 1 oyun oynamalısın."));
    }

    void ResetAnimation() {
        Tween::Kill(this);
        Object()->SetScale(1);
        _greenArrow->SetScale(0);
        _redArrow->SetScale(0);
        _rankContainer->SetSize(ShrunkSize);
    }

    void PlayPending() {
        // The exchange empties the field as it reads it, so a later ending does not replay the
        // same promotion. The new values wait for the overlay's callback, which keeps the badge
        // from changing before the fanfare.
        if (const DivisionPtr division = std::exchange(_pendingPromotion, nullptr)) {
            LeaguePromotionOverlay::Instance()->Play(division, [this] { ShowValues(ProgressChangeDirection::None); });
        } else if (const auto direction = std::exchange(_pendingDirection, std::nullopt)) {
            ShowValues(*direction);
        }
    }

    void ShowValues(ProgressChangeDirection direction) {
        const LeagueManager& leagues = *LeagueManager::Instance();
        _badge->SetLeagueDivision(leagues.Division());
        if (direction != ProgressChangeDirection::None) {
            // The text is left to the counter, which runs from the previous rank to the new one.
            // Every direction here other than Downgrade counts as a climb.
            return AnimateRankChange(leagues.PrevRank(), leagues.Rank(),
                                     direction != ProgressChangeDirection::Downgrade);
        }
        _textRank->SetText(leagues.NotAttempted() ? "?" : std::to_string(leagues.Rank()));
    }

    void AnimateRankChange(int from, int to, bool isClimb) {
        // Has to come before the new sequence is created, since it kills the tweens held under
        // this component.
        ResetAnimation();
        SceneObject* arrow = isClimb ? _greenArrow : _redArrow;
        // A join runs alongside the step appended before it. The pill grows until 0.5s, the digits
        // count until 1.5s with the arrow appearing beside them, the arrow leaves from 2s, the
        // pill shrinks from 2.25s, and the button is back at its normal scale at 3s.
        Tween::Sequence(this)
            .Append(Tween::Resize(_rankContainer, GrownSize, ResizeDuration).Ease(Ease::OutBack))
            .Join(Tween::Scale(Object(), 1.25f, Quick))
            .AppendCallback([isClimb] {
                if (isClimb) SoundManager::Play(SoundKey::MoveDeadwoodCenter);
            })
            .Append(Helpers::DOCounter(_textRank, from, to, 1s))
            .Join(Tween::Scale(arrow, 1, Quick).Ease(isClimb ? Ease::OutQuad : Ease::OutBack))
            .AppendInterval(500ms)
            .Append(Tween::Scale(arrow, 0, Quick).Ease(Ease::InBack))
            .Append(Tween::Resize(_rankContainer, ShrunkSize, ResizeDuration))
            .Append(Tween::Scale(Object(), 1, Quick));
    }

    LeagueBadge* _badge = nullptr;
    Text* _textRank = nullptr;
    SceneObject *_rankContainer = nullptr, *_greenArrow = nullptr, *_redArrow = nullptr;
    DivisionPtr _pendingPromotion;
    std::optional<ProgressChangeDirection> _pendingDirection;
};

/// Keeps the button, with the row that it leads, clear of a notch.
class TableLeagueButtonAdjuster : public Component {
    void WhenStarted() override {
        SceneObject* row = Object()->Parent();
        const Vec2 minLeft = row->Position();
        // The row can move right but not left: at x 20 with a safe area starting at 44 it goes to
        // 44, and with one starting at 0 it stays at 20.
        row->SetPosition({std::max(minLeft.x, Screen::SafeArea().Min.x), minLeft.y});
    }
};

/// Opens the leaderboard after a game that moved the player in it.
class LeagueProgressTracker : public Component {
    void WhenEnabled() override {
        Listen(LeagueManager::OnLeagueProgressUpdated, [this](ProgressChangeDirection direction) {
            // Skipping None keeps it from erasing a real move reported earlier in the same game.
            if (direction != ProgressChangeDirection::None) _pending = direction;
        });
        Listen(EndingAnimation::OnAnimationEnded, &LeagueProgressTracker::ShowPending);
    }

    void WhenDisabled() override {
        _pending.reset();
        // Without this the delayed task could still open the leaderboard after the table has been
        // left.
        _opening.Cancel();
    }

    void ShowPending() {
        const auto direction = std::exchange(_pending, std::nullopt);
        if (!direction) return;
        _opening = After(LeaderboardDelay,
                         [direction] { ViewManager::Instance()->Show(ViewKey::LeagueLeaderboard, *direction); });
    }

    std::optional<ProgressChangeDirection> _pending;
    Task<> _opening;
};

/// Keeps a seat's badge in step with whoever sits there.
class SeatLeagueBadge : public LeagueBadgeSprite {
public:
    explicit SeatLeagueBadge(AvatarSprite* seat) : _seat(seat) {}

private:
    void Build(SceneObject& root) override {
        // The base Build sets the image pointer that Refresh later draws through, so it runs
        // before the listeners are added.
        LeagueBadgeSprite::Build(root);
        Listen(_seat->OnPlayerChanged, &SeatLeagueBadge::Refresh);
        Listen(EndingAnimation::OnAnimationEnded, &SeatLeagueBadge::Refresh);
    }

    void Refresh() {
        const PlayerPtr& player = _seat->Player();
        SetActive(player != nullptr);
        if (!player) return;
        // A seat's record dates from sitting down, and the player may have gone up since.
        const DivisionPtr& mine = LeagueManager::Instance()->Division();
        // The live division is used for the local player's own seat, provided one is known. Other
        // seats, and the player's own without a division, use the id in the seat's record.
        SetLeagueDivisionId(mine && player->FbUid == UserManager::Instance()->FbUid() ? mine->Id
                                                                                      : player->LeagueDivisionId);
    }

    // Not owned. It is used without a null check, so it must be valid for as long as the badge can
    // refresh.
    AvatarSprite* _seat;
};

// The adjuster and tracker sit on the button's own object, so the parent that the adjuster moves
// is the row holding the button.
const TableAttachment RankButton(TablePlace::LeftSide, 10, [] {
    return kit::Widget<TableLeagueButton>()
        .Name("league")
        .With<TableLeagueButtonAdjuster>()
        .With<LeagueProgressTracker>();
});
// PlayPending calls the overlay's Instance() without a check, so the table needs this attachment
// whenever it has the rank button.
const TableAttachment Overlay(TablePlace::Layer, 20, [] { return kit::Widget<LeaguePromotionOverlay>(); });
// The badge starts hidden, and Refresh shows it once the seat has a player.
const SeatAttachment Badge(SeatPlace::League, [](AvatarSprite& seat) {
    return kit::Widget<SeatLeagueBadge>(&seat).Size(64, 64).Hidden();
});

}  // namespace
}  // namespace velmora
