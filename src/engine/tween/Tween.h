#pragma once

#include <unordered_set>

#include "engine/base/Geometry.h"
#include "engine/base/Task.h"
#include "engine/tween/Ease.h"

namespace velmora {

class CanvasGroup;
class Graphic;
class SceneObject;
class Text;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo, Incremental };

/// A handle to an animation, which starts by itself and dies with its target.
///
///     co_await Tween::Scale(banner, 1.0f, 0.4s).From(0).Ease(Ease::OutBack).Until(cancel);
///
/// The start value is read when the delay is over, and the ease is OutQuad (a sequence's, which bends the time of its
/// whole timeline, is Linear). Awaiting ends when the tween completes or
/// is killed, and throws OperationCanceled when its token fires or its target is destroyed. A default handle is a
/// tween that is already over.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;

    static Tween Move(SceneObject* target, Vec2 position, Seconds duration);
    static Tween MoveX(SceneObject* target, float x, Seconds duration);
    static Tween MoveY(SceneObject* target, float y, Seconds duration);
    static Tween MoveLocal(SceneObject* target, Vec2 localPosition, Seconds duration);
    static Tween MoveWorld(SceneObject* target, Vec2 worldPosition, Seconds duration);
    /// To a world position, in arcs of that height.
    static Tween Jump(SceneObject* target, Vec2 worldPosition, float height, int jumps, Seconds duration);
    static Tween Scale(SceneObject* target, float scale, Seconds duration);
    static Tween Scale(SceneObject* target, Vec2 scale, Seconds duration);
    static Tween Resize(SceneObject* target, Vec2 size, Seconds duration);
    /// To exactly that angle, however many turns away it is.
    static Tween Rotate(SceneObject* target, float degrees, Seconds duration);
    static Tween RotateShortest(SceneObject* target, float degrees, Seconds duration);
    static Tween RotateY(SceneObject* target, float degrees, Seconds duration);

    /// Shakes and punches die away and end where they began.
    static Tween ShakePosition(SceneObject* target, Vec2 strength, Seconds duration, int vibrato = 10);
    static Tween ShakeRotation(SceneObject* target, float degrees, Seconds duration, int vibrato = 10);
    static Tween ShakeScale(SceneObject* target, float strength, Seconds duration, int vibrato = 10);
    static Tween PunchPosition(SceneObject* target, Vec2 punch, Seconds duration, int vibrato = 10);
    static Tween PunchRotation(SceneObject* target, float degrees, Seconds duration, int vibrato = 10);
    static Tween PunchScale(SceneObject* target, float punch, Seconds duration, int vibrato = 10);

    static Tween Fade(CanvasGroup* target, float alpha, Seconds duration);
    static Tween Fade(Graphic* target, float alpha, Seconds duration);
    static Tween Tint(Graphic* target, Color color, Seconds duration);
    /// Sets the text and reveals it letter by letter.
    static Tween Typewriter(Text* target, std::string text, Seconds duration);

    static Tween Value(const Trackable* target, float from, float to, Seconds duration, std::function<void(float)> set);
    /// Ends on exactly `to`, however large.
    static Tween Amount(const Trackable* target, std::int64_t from, std::int64_t to, Seconds duration,
                        std::function<void(std::int64_t)> set);

    /// An empty timeline, filled with the five operations below. A step's own settings come before adding it.
    static Tween Sequence(const Trackable* target);
    Tween Append(Tween step) const;
    /// Starts together with the step appended last.
    Tween Join(Tween step) const;
    Tween Insert(Seconds at, Tween step) const;
    Tween AppendInterval(Seconds pause) const;
    Tween AppendCallback(std::function<void()> callback) const;
    Tween InsertCallback(Seconds at, std::function<void()> callback) const;

    /// Puts the target at this start value at once.
    Tween From(float value) const;
    Tween From(Vec2 value) const;
    Tween From(Color value) const;
    /// The end value is a change, added to the start value.
    Tween Relative() const;
    Tween Ease(velmora::Ease ease) const;
    Tween Delay(Seconds delay) const;
    /// Each leg of a yoyo counts as one.
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    Tween Unscaled() const;
    Tween Id(int id) const;
    Tween Until(CancellationToken cancel) const;
    /// Also dies with `owner`: for a callback that captures something the target may outlive.
    Tween BoundTo(const Trackable* owner) const;
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    /// Not called for a tween that is killed.
    Tween OnComplete(std::function<void()> callback) const;

    bool IsPlaying() const;
    void Kill() const;
    /// Jumps to the end, callbacks included.
    void Complete() const;
    Wait operator co_await() const;

    /// The target is exactly what the tween was made with: an object's moves, but not its CanvasGroup's fades.
    static void Kill(const Trackable* target);
    static void Complete(const Trackable* target);
    static bool IsTweening(const Trackable* target);
    /// Where the moves running on it take it, axis by axis, from `position`: where it rests. A move that loops for
    /// ever, or comes back to where it began, leaves it where it is.
    static Vec2 RestingPosition(const SceneObject* target, Vec2 position);
    /// The scale that the last scale tween running on it ends at, if one does: beyond the overshoot of a spring.
    static std::optional<Vec2> RestingScale(const SceneObject* target);
    /// The alpha that the last fade running on the group ends at, if one does.
    static std::optional<float> RestingAlpha(const CanvasGroup* target);
    /// What tweens are taking somewhere they stop: the targets of those running but for the ones that loop for ever,
    /// a pulse, and their steps.
    static std::unordered_set<const Trackable*> SettlingTargets();
    static void KillId(int id);
    static void CompleteId(int id);
    static void KillAll();

    /// The frame loop's step.
    static void UpdateAll();

private:
    friend struct detail::TweenState;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::TweenState> _state;
};

}  // namespace velmora
