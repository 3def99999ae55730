#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace velmora::detail {

/// A running tween or sequence. Only the tween sources include this.
struct TweenState {
    enum class Status { Playing, Ended, Cancelled };
    struct Step {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    /// Registers a new tween, lets `setUp` fill it in, and hands out its handle.
    static Tween Create(const Trackable* target, Seconds duration, const std::function<void(TweenState&)>& setUp);

    bool CheckAlive();
    double TotalLength() const;
    void Seek(double time);
    void Show(double progress);
    void PlaySteps(int cycle, double time);
    void PlayStepsForward(double time);
    void PlayStepsBackward(double time);
    void Rewind();
    /// For a step of an incremental sequence: that many more whole plays lie behind it.
    void AddIncrements(int times);
    void End(Status how);
    /// The largest of the scales that the scale tweens still playing on the target aim at, `also` among them though
    /// not yet registered: the goal its pictures are painted for, 0 if none.
    static float LargestAim(const Trackable* target, const TweenState* also = nullptr);

    const Trackable* target = nullptr;
    std::vector<std::weak_ptr<const void>> lives;
    CancellationToken cancel;
    std::optional<int> id;

    // A tween of a property has `get` and `set`; any tween may have `apply`, which takes the eased progress.
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
    std::function<void(TweenState&, double)> apply;
    std::optional<glm::vec4> from;
    glm::vec4 to{};
    bool relative = false;
    /// The axes of the object's position that it moves, as bits: 1 for x, 2 for y.
    int moves = 0;
    /// What of its target it leaves at `to` when it ends, for where things rest meanwhile; a wobble leaves nothing.
    enum class Leaves { Nothing, Scale, Alpha };
    Leaves leaves = Leaves::Nothing;
    /// Of a scale tween: the largest scale it takes its target to; below 0 for any other.
    float aim = -1;
    /// Runs once when it ends, however it ends.
    std::function<void()> onEnded;
    /// Hears the value it starts from, when one is given.
    std::function<void(glm::vec4)> onFrom;
    /// Hears the value it starts from as it begins, after its delay.
    std::function<void(glm::vec4)> onBegin;

    std::vector<Step> steps;
    double lastAppendedAt = 0;
    int lastCycle = 0;
    int increments = 0;

    std::function<void()> onStart, onUpdate, onComplete;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Status status = Status::Playing;
    bool unscaled = false;
    bool nested = false;
    bool started = false;
    bool atEnd = false;
};

}  // namespace velmora::detail
