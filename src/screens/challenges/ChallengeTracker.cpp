/*
 * Collects challenge progress as it is reported and plays it back at the start of a round, one
 * challenge at a time. Each entry waits for room in the message lane, slides in with the old
 * progress, moves to the new one and, if the goal is reached, slides in again as completed. A
 * single coroutine drives the queue and the widgets, and disabling the component cancels it and
 * gives the lane back.
 */
#include <deque>

#include "core/sound/SoundManager.h"
#include "engine/scene/Modifiers.h"
#include "model/challenges/ChallengeManager.h"
#include "model/table/GameManager.h"
#include "screens/table/TablePlaces.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"
#include "ui/animation/AnimationHelpers.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

using AnimationHelpers::Appear;
using AnimationHelpers::Disappear;

constexpr Seconds DelayClose = 3000ms;
constexpr Seconds DelayBetweenProgresses = 2000ms;
constexpr Seconds DelayBeforeCompletion = 2000ms;
constexpr Seconds TrackerFade = 0.25s;
constexpr Seconds TooltipFade = 0.5s;
/// Beside the trophy, where it stands when the table lends no lane for messages.
constexpr Vec2 TooltipPosition{112, 22};
constexpr Vec2 TooltipSize{380, 88};
/// The least width at which the scenario and the fraction stay readable; a narrower lane scales it down.
constexpr float NarrowestTooltip = 300;
/// It slides out of the trophy's side by this much.
constexpr float TooltipSlide = 40;

// The challenge as it stood after the change, with the progress it had before, so that the bar can
// start from the old value.
struct ChallengeTrackerQueueItem {
    // The type is qualified because the member bears the same name and hides it within the struct.
    velmora::ChallengeData ChallengeData;
    std::int64_t PreviousProgress = 0;
};

/// Replays, once the next hand has been dealt, what the last one did for the player's challenges.
class ChallengeTracker : public Component {
    void Build(SceneObject& root) override {
        const kit::Node tooltip =
            kit::Column{kit::Label(_textName, theme::Strong.Sized(27)).Wide().Height(36),
                        kit::Progress(_progressBar, ProgressBar::Caption::Fraction).Wide().Height(34)};
        // The pill stands in the table's lane for messages, clear of the piles beside the trophy.
        const kit::Node pill =
            kit::Box{tooltip.Gap(2)
                         .Pad({18, 0})
                         .Background(theme::Panel)
                         .Wide()
                         .Height(TooltipSize.y)
                         .Name("challenge_pill")
                         .Bind(_tooltip)}
                .Size(TooltipSize)
                .At(Anchor::Left, TooltipPosition)
                .Then([this](SceneObject& holder) {
                    // The rider sits on the outer holder, while SlideIn moves and fades the inner
                    // tooltip, so placing the pill in the lane and sliding it in don't overwrite
                    // each other's position.
                    _pill = holder.Add<LaneRider>(OverlayLane::Messages, TooltipSize.x, NarrowestTooltip);
                });
        kit::BuildOn(root, kit::Box{kit::Glow(200, theme::color::TealLight).Bind(_iconGlow),
                                    kit::Glow(190).With<VibratingBounce>().Bind(_completedGlow),
                                    kit::Picture("challenges/board", 96).Name("challenges").OnTap([] {
                                        ViewManager::Instance()->Show(ViewKey::Challenges);
                                    }),
                                    pill}
                               .Size(104, 130)
                               .Bind(_tracker));
    }

    void WhenEnabled() override {
        Listen(ChallengeManager::OnChallengeProgressed,
               [this](const ChallengeData& challenge, std::int64_t before) { _queue.push_back({challenge, before}); });
        Listen(ChallengeManager::OnChallengesUpdated, &ChallengeTracker::OnChallengesUpdated);
        Listen(GameManager::OnRoundStared, &ChallengeTracker::OnRoundStared);
    }

    // Starts out invisible and with nothing to replay: progress queued before the component was
    // added again is dropped.
    void WhenAddedToScene() override {
        for (CanvasGroup* part : {_tracker, _tooltip, _iconGlow}) {
            // Killed before the alpha is set, or a fade still running would go on and overwrite
            // the zero.
            Tween::Kill(part);
            part->SetAlpha(0);
        }
        _completedGlow->SetActive(ChallengeManager::Instance()->HasCompletedChallenges());
        _queue.clear();
    }

    void WhenDisabled() override {
        _replay.Cancel();
        // A cancelled replay never reaches its own Leave, so the lane has to be given back here.
        _pill->Leave();
    }

    void OnChallengesUpdated() const {
        const bool hasCompleted = ChallengeManager::Instance()->HasCompletedChallenges();
        _completedGlow->SetActive(hasCompleted);
        if (hasCompleted) {
            Appear(_tracker, 1, TrackerFade);
        } else if (!_replay.IsRunning()) {
            // A running replay is left to fade the tracker itself; fading it here would hide the
            // entry being shown.
            Disappear(_tracker, 0, TrackerFade);
        }
    }

    void OnRoundStared() {
        // A second replay would take entries from the same queue and fight over the same widgets.
        // Progress that arrives during a replay is picked up by the loop already running.
        if (!_queue.empty() && !_replay.IsRunning()) _replay = Replay();
    }

    Task<> Replay() {
        while (!_queue.empty()) {
            // Copies the entry before it is popped; a reference would dangle after pop_front, and
            // the values are needed across the waits below.
            const auto [challenge, before] = _queue.front();
            _queue.pop_front();

            // Comes before anything is shown or sounded, so a full lane delays the entry without a
            // trace of it on screen.
            co_await FindRoom();
            Appear(_tracker, 1, TrackerFade);
            Appear(_iconGlow, 1, TooltipFade);
            SoundManager::Play(SoundKey::ChallengeProgress);
            co_await SlideIn(challenge.ScenarioWithGoal(), before, challenge.Goal);
            // The fraction is capped at the goal. With 3 before, 7 now and a goal of 5, the bar
            // goes from 3/5 to 5/5, and 7 >= 5 then leads to the completion below.
            _progressBar->SetValues(std::min(challenge.CurrentProgress, challenge.Goal), challenge.Goal);

            if (challenge.CurrentProgress >= challenge.Goal) {
                co_await Delay(DelayBeforeCompletion);
                // Starts again with no text and an empty bar, so that the caption can be typed out
                // and the bar filled from zero.
                co_await SlideIn("", 0, challenge.Goal);
                Tween::Typewriter(_textName, Localised("TAMAMLANDI!"), 1s);
                _progressBar->SetValues(challenge.Goal, challenge.Goal);
                _completedGlow->SetActive(true);
            }

            co_await _pill->InSight(DelayClose);
            Disappear(_iconGlow, 0, TooltipFade);
            // Awaited before leaving the lane, so the pill gives up its place only when it can no
            // longer be seen.
            co_await Disappear(_tooltip, 0, TooltipFade);
            _pill->Leave();
            co_await Disappear(_tracker, 0, TrackerFade);
            if (!_queue.empty()) co_await Delay(DelayBetweenProgresses);
        }
    }

    /// Over when the tooltip is opaque.
    Tween SlideIn(std::string name, std::int64_t progress, std::int64_t goal) const {
        _textName->SetText(std::move(name));
        _progressBar->SetValues(progress, goal, false);
        Tween::Kill(_tooltip->Object());
        Tween::MoveX(_tooltip->Object(), 0, 1s).From(-TooltipSlide).Ease(Ease::OutExpo);
        // Returns the fade, which takes 0.5 seconds, and not the slide, which takes 1: whoever
        // awaits it continues while the tooltip is still easing into place.
        return Appear(_tooltip, 1, TooltipFade);
    }

    /// Waits, out of sight, for room in the lane; beside the trophy when no lane is lent.
    Task<> FindRoom() {
        _pill->Ride();
        // An open lane without room is waited for with no time limit; the wait ends when a place
        // is found, the lane closes or the replay is cancelled.
        co_await WaitUntil([this] { return _pill->IsPlaced() || !_pill->IsLaneOpen(); });
        if (!_pill->IsPlaced()) {
            _pill->Leave();
            _pill->Object()->Pin(Anchor::Left, TooltipPosition);
            // The lane may have scaled or narrowed the pill, so scale and width are restored along
            // with its place beside the trophy.
            _pill->Object()->SetScale(1);
            _pill->Object()->SetWidth(TooltipSize.x);
        }
    }

    CanvasGroup *_tracker = nullptr, *_tooltip = nullptr, *_iconGlow = nullptr;
    SceneObject* _completedGlow = nullptr;
    LaneRider* _pill = nullptr;
    Text* _textName = nullptr;
    ProgressBar* _progressBar = nullptr;
    std::deque<ChallengeTrackerQueueItem> _queue;
    Task<> _replay;
};

// Innermost, since it is mostly invisible and its tooltip opens inward.
const TableAttachment Registration(TablePlace::LeftSide, 90, [] { return kit::Widget<ChallengeTracker>(); });

}  // namespace
}  // namespace velmora
