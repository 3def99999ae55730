/*
 * Runs tweens from first frame to last: a shared list holds their states, and once a frame each
 * tween in it that is alive, not frozen and not a step of a sequence has its clock moved on and is
 * sought to the new time. Seeking turns a time into a cycle, an eased progress and then a value
 * for the setter. Steps of a sequence are in the same list but marked nested, and move when their
 * sequence seeks them, to any depth. Ended tweens stay listed until the sweep that closes an
 * update, so readers of the list check the status.
 */
#include "engine/base/Log.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenState.h"

namespace velmora {
namespace {

using detail::TweenState;
using Status = TweenState::Status;

// In seconds. Summed frame times drift a little, so a time this close to a delay or an end counts
// as having reached it.
constexpr double Rounding = 1e-6;

// In the order the tweens were made, which the resting queries rely on. The list shares ownership,
// so a tween plays on after its handle is dropped.
std::vector<std::shared_ptr<TweenState>> playing;

void Notify(const std::function<void()>& callback) {
    if (callback) Guarded("Tween callback", callback);
}

// A seek that Guarded reports as failed ends the tween, so that it does not fail again on every
// frame.
void Advance(TweenState& tween, double time) {
    tween.elapsed = time;
    if (!Guarded("Tween", [&] { tween.Seek(time); })) tween.End(Status::Ended);
}

void CompleteNow(TweenState& tween) {
    if (!tween.CheckAlive()) return;
    // A tween that loops for ever has no end to jump to and just stops where it is.
    if (tween.loops != Tween::Forever) Advance(tween, tween.TotalLength());
    // A tween of its own has already ended inside the seek, and this does nothing; a step of a
    // sequence stays Playing at its end and needs it.
    tween.End(Status::Ended);
}

// Collects before acting: callers end or complete what is found, and the callbacks that run then
// may change `playing`.
std::vector<std::shared_ptr<TweenState>> Matching(const std::function<bool(TweenState&)>& matches) {
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : playing) {
        if (matches(*tween) && tween->CheckAlive()) found.push_back(tween);
    }
    return found;
}

/// A tween waits while its target does, held back for its pictures say; and a sequence while any of its steps still
/// to play does, so that its steps keep their time together and a part held does not grow, unseen, to its end.
bool IsFrozen(const TweenState& tween) {
    // A step's target may be gone while its sequence lives on; the step is then cancelled as it is next played.
    if (std::ranges::any_of(tween.lives, [](const auto& life) { return life.expired(); })) return false;
    // The target is a plain pointer, so it may be followed only after the check of the lives
    // above.
    if (tween.target && tween.target->IsFrozen()) return true;
    return std::ranges::any_of(tween.steps, [](const TweenState::Step& step) {
        return !step.tween->atEnd && step.tween->status == Status::Playing && IsFrozen(*step.tween);
    });
}

// Only addresses are compared. Should a new object stand where a dead one stood, the life check in
// `Matching` drops the dead one's tweens.
auto WithTarget(const Trackable* target) {
    return Matching([=](TweenState& tween) { return tween.target == target; });
}

auto WithId(int id) {
    return Matching([=](TweenState& tween) { return tween.id == id; });
}

}  // namespace

namespace detail {

// A negative duration becomes 0. The set-up runs before the state is listed, so whatever it calls
// does not find the tween in `playing` yet.
Tween TweenState::Create(const Trackable* target, Seconds duration, const std::function<void(TweenState&)>& setUp) {
    if (!target) throw std::invalid_argument("a tween needs a target");
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->lives.push_back(target->Life());
    state->duration = std::max(duration.count(), 0.0);
    if (setUp) setUp(*state);
    playing.push_back(state);
    return Tween(std::move(state));
}

// Not a mere query: here an expired life or a fired token is noticed, and the tween is cancelled.
// Nothing announces them, so every path that touches the target has to come through here first.
bool TweenState::CheckAlive() {
    if (status != Status::Playing) return false;
    const bool orphaned = std::ranges::any_of(lives, [](const auto& life) { return life.expired(); });
    if (orphaned || cancel.IsCancellationRequested()) End(Status::Cancelled);
    return status == Status::Playing;
}

// The status changes before any callback, so a call back into this returns at once and
// `LargestAim` no longer counts the tween. Steps that are over already keep their own status.
void TweenState::End(Status how) {
    if (status != Status::Playing) return;
    status = how;
    // Emptied before it is called, so that it runs once.
    if (onEnded) std::exchange(onEnded, nullptr)();
    for (const auto& step : steps) step.tween->End(how);
}

// `also` counts a tween that is still being set up and not yet listed; once listed it is met
// twice, which a maximum does not mind. With nothing playing the answer is 0.
float TweenState::LargestAim(const Trackable* target, const TweenState* also) {
    float largest = also && also->status == Status::Playing ? std::max(also->aim, 0.0f) : 0;
    for (const auto& tween : playing) {
        if (tween->target == target && tween->status == Status::Playing) largest = std::max(largest, tween->aim);
    }
    return largest;
}

// The delay is waited out once, not in each loop: delay 1, duration 2 and 3 loops make 7 seconds.
// For ever is a huge finite length, since its count of -1 would give a negative one.
double TweenState::TotalLength() const {
    constexpr double Endless = 1e12;
    return delay + (loops == Tween::Forever ? Endless : duration * loops);
}

// `time` counts from the tween's start, delay included; before the delay is over nothing happens.
void TweenState::Seek(double time) {
    if (time < delay - Rounding || !CheckAlive()) return;
    // Once in a tween's life: rewinding does not clear `started`, so later loops keep the first
    // start value. A value given beforehand is kept as well. Relative ends become absolute here: a
    // change of 5 from 10 makes `to` 15.
    if (!std::exchange(started, true)) {
        if (get && !from) from = get();
        if (relative && from) to += *from;
        if (onBegin && from) onBegin(*from);
        Notify(onStart);
    }

    const bool finished = time >= TotalLength() - Rounding;
    time = std::max(time - delay, 0.0);
    // At the very end the last cycle is held rather than a new one begun: 3 loops of 2 seconds at
    // 6 seconds are cycle 2 at local time 2, not cycle 3 at 0. Midway, 2.5 seconds is cycle 1 at
    // 0.5, which a yoyo turns into 1.5.
    const int cycle = finished ? loops - 1 : duration > 0 ? static_cast<int>(time / duration) : 0;
    double local = finished ? duration : time - cycle * duration;
    const bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    if (backward) local = duration - local;

    // Without a duration there is nothing to divide by, so it stands at the end at once, or at the
    // start if its last leg runs back.
    const double progress = Evaluate(ease, duration > 0 ? local / duration : backward ? 0 : 1);
    // A sequence's ease bends the time of its timeline.
    if (!steps.empty()) PlaySteps(cycle, ease == Ease::Linear ? local : progress * duration);
    // An incremental loop adds the cycles behind it: halfway through cycle 2 is 2.5 times the way.
    Show(progress + (loopType == LoopType::Incremental ? cycle : 0));
    // A setter or a step's callback may have killed the tween; it then gets no further callbacks.
    if (status != Status::Playing) return;
    Notify(onUpdate);

    // Completion is reported on arrival only. A rewind clears `atEnd`, so a step completes anew in
    // the next loop.
    const bool justFinished = finished && !atEnd;
    atEnd = finished;
    if (!justFinished) return;
    // Ended before `onComplete`, which thus sees it as over. A step must stay Playing, or its
    // sequence could not replay it.
    if (!nested) End(Status::Ended);
    Notify(onComplete);
}

void TweenState::Show(double progress) {
    if (status != Status::Playing) return;
    progress += increments;
    // Progress is not clamped, so Back and Elastic carry the value beyond its ends. At exactly 1
    // the setter gets `to` itself, free of rounding. A sequence has neither function and shows
    // nothing of its own.
    if (apply) {
        apply(*this, progress);
    } else if (set) {
        set(progress == 1 ? to : *from + (to - *from) * static_cast<float>(progress));
    }
}

// A new cycle first plays the old one out, so steps that a long frame skipped still reach their
// end and call back. With a duration of 1, going from 0.9 to 1.1 plays to 1, rewinds, then plays
// to 0.1.
void TweenState::PlaySteps(int cycle, double time) {
    const auto isBackward = [this](int which) { return loopType == LoopType::Yoyo && which % 2 == 1; };
    if (cycle != lastCycle) {
        isBackward(lastCycle) ? PlayStepsBackward(0) : PlayStepsForward(duration);
        // Each step goes on from where it ended, rather than from where it began.
        if (loopType == LoopType::Incremental) {
            // Before the rewind, which then shows each step where the last cycle left it, and
            // which also resets `lastCycle`.
            for (const auto& step : steps) step.tween->AddIncrements(cycle - lastCycle);
        }
        if (loopType != LoopType::Yoyo) Rewind();
        lastCycle = cycle;
    }
    isBackward(cycle) ? PlayStepsBackward(time) : PlayStepsForward(time);
}

// Runs in order of start, so the later of two steps on one value has the last word. A step at its
// end is passed over, or it would overwrite those after it.
void TweenState::PlayStepsForward(double time) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step step = steps[i];  // A callback may add steps.
        if (!step.tween->atEnd && time >= step.at - Rounding) step.tween->Seek(time - step.at);
    }
}

// Runs from the last step to the first, so the earliest leaves its value. For a step at 1 lasting
// 2: time 3.5 leaves it resting at its end, time 2 seeks it to 1, and time 0.5 rewinds it.
void TweenState::PlayStepsBackward(double time) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        auto& tween = *step->tween;
        const double local = time - step->at;
        if (!tween.started || local >= tween.TotalLength()) continue;
        local > tween.delay ? tween.Seek(local) : tween.Rewind();
    }
}

void TweenState::AddIncrements(int times) {
    // How far one whole play carries the value: a yoyo that returns carries it nowhere.
    const int perPlay = loopType == LoopType::Incremental ? loops : loopType == LoopType::Yoyo ? loops % 2 : 1;
    // Only plain tweens hold a value to shift; a sequence passes the count on, multiplied by its
    // own loops. An incremental step of 3 loops, carried on by 2 cycles, moves 6 ways.
    if (steps.empty()) increments += times * perPlay;
    for (const auto& step : steps) step.tween->AddIncrements(times * perPlay);
}

// Goes back to the start value without notifying anyone. A tween not yet started has no start
// value and is left alone.
void TweenState::Rewind() {
    if (!started || !CheckAlive()) return;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Rewind();
    Show(0);
    atEnd = false;
    lastCycle = 0;
}

}  // namespace detail

// Has no length until steps are added.
Tween Tween::Sequence(const Trackable* target) {
    return TweenState::Create(target, 0s, [](TweenState& sequence) { sequence.ease = Ease::Linear; });
}

Tween Tween::Insert(Seconds at, Tween step) const {
    if (!_state || !step._state) return *this;
    // The step remains in `playing`, and this mark keeps the update from driving it a second time.
    step._state->nested = true;
    auto& steps = _state->steps;
    // Sorted by start; among equal starts the one added last comes last, and so prevails.
    steps.insert(std::ranges::upper_bound(steps, at.count(), {}, &TweenState::Step::at), {at.count(), step._state});
    // The step's length is read here once, so a delay or loops given to it later would not stretch
    // the timeline.
    _state->duration = std::max(_state->duration, at.count() + step._state->TotalLength());
    return *this;
}

// After a step of 1 second, appending one of 2 puts it at 1 and makes the length 3; joining one of
// 4 puts that at 1 too and makes it 5, where the next append begins.
Tween Tween::Append(Tween step) const {
    if (_state) _state->lastAppendedAt = _state->duration;
    return Join(std::move(step));
}

Tween Tween::Join(Tween step) const {
    return _state ? Insert(Seconds(_state->lastAppendedAt), step) : *this;
}

Tween Tween::AppendInterval(Seconds pause) const {
    // The exchange yields the old length, so a step joined after a pause starts with the pause.
    if (_state) _state->lastAppendedAt = std::exchange(_state->duration, _state->duration + pause.count());
    return *this;
}

// The callback is an empty sequence that completes the moment it is reached. It is called again in
// each restarted loop, but not by a yoyo's way back, which only rewinds it.
Tween Tween::AppendCallback(std::function<void()> callback) const {
    return _state ? Append(Sequence(_state->target).OnComplete(std::move(callback))) : *this;
}

Tween Tween::InsertCallback(Seconds at, std::function<void()> callback) const {
    return _state ? Insert(at, Sequence(_state->target).OnComplete(std::move(callback))) : *this;
}

// Fills all four places, as the kind of value is not known here; the setter takes those it needs.
Tween Tween::From(float value) const {
    return From(Color{value, value, value, value});
}
Tween Tween::From(Vec2 value) const {
    return From(Color{value.x, value.y, 0, 0});
}

Tween Tween::From(Color value) const {
    // Sequences and `Amount` have no plain setter and ignore a start value.
    if (!_state || !_state->set) return *this;
    _state->from = glm::vec4{value.R, value.G, value.B, value.A};
    _state->set(*_state->from);
    if (_state->onFrom) _state->onFrom(*_state->from);
    return *this;
}

Tween Tween::Relative() const {
    if (_state) _state->relative = true;
    return *this;
}

Tween Tween::Ease(velmora::Ease ease) const {
    if (_state) _state->ease = ease;
    return *this;
}

Tween Tween::Delay(Seconds delay) const {
    if (_state) _state->delay = delay.count();
    return *this;
}

Tween Tween::Loops(int count, LoopType type) const {
    if (!_state) return *this;
    // A negative count means for ever, and 0 plays once.
    _state->loops = count < 0 ? Forever : std::max(count, 1);
    _state->loopType = type;
    return *this;
}

Tween Tween::Unscaled() const {
    if (_state) _state->unscaled = true;
    return *this;
}

Tween Tween::Id(int id) const {
    if (_state) _state->id = id;
    return *this;
}

Tween Tween::Until(CancellationToken cancel) const {
    if (_state) _state->cancel = std::move(cancel);
    return *this;
}

Tween Tween::BoundTo(const Trackable* owner) const {
    if (_state) _state->lives.push_back(owner->Life());
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (_state) _state->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (_state) _state->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsPlaying() const {
    return _state && _state->CheckAlive();
}

// Leaves the value where it stands. It ends as Ended, not Cancelled, so whoever awaits it goes on
// without an exception.
void Tween::Kill() const {
    if (_state) _state->End(Status::Ended);
}

void Tween::Complete() const {
    if (const auto state = _state) CompleteNow(*state);  // A copy: a callback may replace this handle.
}

Wait Tween::operator co_await() const {
    return WaitUntil([state = _state] {
        if (!state) return true;
        // A finished step stays Playing until its sequence ends, so its own end is what is
        // awaited.
        if (state->CheckAlive()) return state->nested && state->atEnd;
        if (state->status == Status::Cancelled) throw OperationCanceled();
        return true;
    });
}

void Tween::Kill(const Trackable* target) {
    for (const auto& tween : WithTarget(target)) tween->End(Status::Ended);
}

void Tween::Complete(const Trackable* target) {
    for (const auto& tween : WithTarget(target)) CompleteNow(*tween);
}

bool Tween::IsTweening(const Trackable* target) {
    return !WithTarget(target).empty();
}

Vec2 Tween::RestingPosition(const SceneObject* target, Vec2 position) {
    const Vec2 now = position;
    // The last made goes last, as the later step of a sequence does.
    for (const auto& tween : playing) {
        if (tween->target != static_cast<const Trackable*>(target) || !tween->moves || tween->status != Status::Playing)
            continue;
        // A yoyo of an even number of legs ends where it began.
        if (tween->loops == Forever || (tween->loopType == LoopType::Yoyo && tween->loops % 2 == 0)) continue;
        for (int axis = 0; axis < 2; ++axis) {
            // Bit 1 stands for x and bit 2 for y, so 3 is both.
            if (!(tween->moves & (1 << axis))) continue;
            // Moves along one axis keep their value in the first place.
            const float to = tween->moves == 3 ? tween->to[axis] : tween->to.x;
            // Until it starts, a relative move holds a distance: from 10 a change of 5 rests at
            // 15. Once started, `to` is already 15.
            position[axis] = tween->relative && !tween->started ? now[axis] + to : to;
        }
    }
    return position;
}

namespace {

/// The tweens that never end: those that loop for ever, and the steps of such a sequence.
std::unordered_set<const TweenState*> Endless() {
    std::unordered_set<const TweenState*> endless;
    const std::function<void(const TweenState&)> add = [&](const TweenState& tween) {
        endless.insert(&tween);
        for (const auto& step : tween.steps) add(*step.tween);
    };
    for (const auto& tween : playing) {
        if (tween->loops == Tween::Forever && !endless.contains(tween.get())) add(*tween);
    }
    return endless;
}

/// Where the last tween of that kind running on the target leaves it, as `RestingPosition` finds.
std::optional<glm::vec4> RestingValue(const Trackable* target, TweenState::Leaves leaves) {
    std::optional<glm::vec4> value;
    std::optional<std::unordered_set<const TweenState*>> endless;
    for (const auto& tween : playing) {
        if (tween->target != target || tween->leaves != leaves || tween->status != Status::Playing) continue;
        if (tween->loopType == LoopType::Yoyo && tween->loops % 2 == 0) continue;
        // Its end is still a bare change, which says nothing of where it will stop.
        if (tween->relative && !tween->started) continue;
        // Built only once there is a candidate, since it walks all the tweens.
        if (!endless) endless = Endless();
        if (endless->contains(tween.get())) continue;
        value = tween->to;
    }
    return value;
}

}  // namespace

// Lives are not checked here, so the pointers are for comparing, not for following.
std::unordered_set<const Trackable*> Tween::SettlingTargets() {
    const auto endless = Endless();
    std::unordered_set<const Trackable*> targets;
    for (const auto& tween : playing) {
        if (tween->status == Status::Playing && !endless.contains(tween.get())) targets.insert(tween->target);
    }
    return targets;
}

std::optional<Vec2> Tween::RestingScale(const SceneObject* target) {
    const auto value = RestingValue(target, TweenState::Leaves::Scale);
    return value ? std::optional(Vec2{value->x, value->y}) : std::nullopt;
}

std::optional<float> Tween::RestingAlpha(const CanvasGroup* target) {
    const auto value = RestingValue(target, TweenState::Leaves::Alpha);
    return value ? std::optional(value->x) : std::nullopt;
}

void Tween::KillId(int id) {
    for (const auto& tween : WithId(id)) tween->End(Status::Ended);
}

void Tween::CompleteId(int id) {
    for (const auto& tween : WithId(id)) CompleteNow(*tween);
}

void Tween::KillAll() {
    // The list is emptied first: `onEnded` callbacks read it, and a tween made meanwhile goes into
    // the new one.
    for (const auto& tween : std::exchange(playing, {})) tween->End(Status::Ended);
}

void Tween::UpdateAll() {
    // Walks a copy, as callbacks may make tweens; those get their first step in the next update.
    for (const auto& tween : std::vector(playing)) {
        // A frozen tween's clock stands still, so it later resumes where it stopped.
        if (tween->nested || !tween->CheckAlive() || IsFrozen(*tween)) continue;
        // Only the outermost tween's choice of clock counts; steps follow their sequence's time.
        Advance(*tween, tween->elapsed + (tween->unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()));
    }
    std::erase_if(playing, [](const auto& tween) { return tween->status != Status::Playing; });
}

}  // namespace velmora
