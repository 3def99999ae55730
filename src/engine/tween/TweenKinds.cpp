/*
 * Makes the ready-made kinds of tween: each factory fills a state with a way to read the start
 * value, a setter, an end value and, where the path is not a straight one, an `apply` that draws
 * it. Values of every kind but whole amounts travel as a vec4, widened on the way in and narrowed
 * for the setter, so one interpolation serves them all. Getters and setters hold the plain target
 * pointer and rely on the life check made before a tween is played. Scale tweens also keep their
 * target's scale goal up to date.
 */
#include <numbers>

#include "engine/base/Random.h"
#include "engine/draw/Text.h"
#include "engine/scene/Modifiers.h"
#include "engine/tween/TweenState.h"

namespace velmora {
namespace {

using detail::TweenState;
using glm::vec4;

constexpr float Pi = std::numbers::pi_v<float>;

// A number fills all four places and is read back from the first; a Vec2 leaves the last two at 0,
// where they stay.
vec4 Widen(float value) {
    return vec4{value};
}
vec4 Widen(Vec2 value) {
    return {value.x, value.y, 0, 0};
}
vec4 Widen(Color value) {
    return {value.R, value.G, value.B, value.A};
}

/// Turns back into whichever kind of value a setter takes.
struct Narrow {
    vec4 value;
    operator float() const { return value.x; }
    operator Vec2() const { return {value.x, value.y}; }
    operator Color() const { return {value.x, value.y, value.z, value.w}; }
};

using Apply = std::function<void(TweenState&, double)>;

// The sign only mirrors, so {-2, 1} counts as 2.
float Largest(Vec2 scale) {
    return std::max(std::abs(scale.x), std::abs(scale.y));
}

/// Pictures of what a tween scales are painted for the largest it will be (`SceneObject::ScaleGoal`): the largest
/// that any scale tween still playing on it aims at, so that the steps of a sequence that grows something and then
/// shrinks it away leave it painted for the largest, not for where the last step made ends. Answers how to aim the
/// tween anew, as it learns where it starts; its `onFrom` does so.
std::function<void(float)> AimScale(TweenState& tween, SceneObject* target, float largest) {
    // Weak, because a tween whose target was destroyed still ends, and `onEnded` then runs with no
    // object to tell.
    const Weak<SceneObject> weak(target);
    // The state owns these callbacks, so they never outlive it.
    TweenState* self = &tween;
    // Takes the maximum over all the target's tweens afresh, so when the largest ends the goal
    // falls to the next. This tween is passed along because during set-up it is not listed yet.
    const auto regoal = [weak, self] {
        if (SceneObject* object = weak) object->SetScaleGoal(TweenState::LargestAim(object, self));
    };
    const auto aim = [self, regoal](float to) {
        // Stored first, as the maximum reads it back from the state.
        self->aim = to;
        regoal();
    };
    aim(largest);
    tween.onFrom = [aim](vec4 to) { aim(to.x); };
    // Ended, it is no longer among those playing.
    tween.onEnded = regoal;
    return aim;
}

// Builds a tween from a property's getter and setter. Without an `apply` the value runs straight
// from start to end.
template <class Target, class T>
Tween Property(Target* target, T (Target::*get)() const, void (Target::*set)(T), T to, Seconds duration,
               Apply apply = nullptr) {
    // The set-up runs inside `Create`, after its null check, so it may borrow the arguments by
    // reference and move from them. The functions it stores outlive this call and hold copies.
    return TweenState::Create(target, duration, [&](TweenState& tween) {
        tween.get = [=] { return Widen((target->*get)()); };
        // The conversion is named outright, so the setter's own type decides which one is taken.
        tween.set = [=](vec4 value) { (target->*set)(Narrow{value}.operator T()); };
        tween.to = Widen(to);
        tween.apply = std::move(apply);
    });
}

Tween MoveAlong(int axis, SceneObject* target, float to, Seconds duration) {
    return TweenState::Create(target, duration, [&](TweenState& tween) {
        tween.get = [=] { return Widen(target->Position()[axis]); };
        tween.set = [=](vec4 value) {
            // Reads the whole position each time and changes one axis, so that `MoveX` and `MoveY`
            // can run on an object together.
            Vec2 position = target->Position();
            position[axis] = value.x;
            target->SetPosition(position);
        };
        tween.to = Widen(to);
        // Axis 0 gives 1 and axis 1 gives 2, the bits that `RestingPosition` tests.
        tween.moves = 1 << axis;
    });
}

/// Swings around the start value by `to`, `vibrato` times a second; a shake's two axes go their own ways.
Apply Wobble(Seconds duration, int vibrato, bool shake) {
    // Each swing is half a wave: half a second at 10 makes 5. Very short wobbles still get 2, one
    // to each side.
    const float swings = std::max(2.0f, std::round(static_cast<float>(duration.count()) * vibrato));
    // Drawn once for each tween, so the path stays smooth. At 1 both axes swing in step.
    const float detune = shake ? Random::Range(1.2f, 1.6f) : 1;
    return [=](TweenState& tween, double progress) {
        const auto t = static_cast<float>(progress);
        const vec4 wave{std::sin(t * swings * Pi), std::sin(t * swings * Pi * detune), 0, 0};
        // Here `to` is a strength, not a destination. The sine is 0 at the start and the last
        // factor 0 at the end, so it begins and ends on the start value. With strength 10 and 5
        // swings, progress 0.1 is the first peak, 10 * 1 * 0.9 = 9 away.
        tween.set(*tween.from + tween.to * wave * (1 - t));
    };
}

// Linear, since the wobble dies away by itself; an ease would crowd its swings together.
Tween WobblePosition(SceneObject* target, Vec2 by, Seconds duration, Apply wobble) {
    return Property(target, &SceneObject::Position, &SceneObject::SetPosition, by, duration, wobble).Ease(Ease::Linear);
}

Tween WobbleRotation(SceneObject* target, float by, Seconds duration, Apply wobble) {
    return Property(target, &SceneObject::Rotation, &SceneObject::SetRotation, by, duration, wobble).Ease(Ease::Linear);
}

Tween WobbleScale(SceneObject* target, float by, Seconds duration, Apply wobble) {
    return TweenState::Create(target, duration,
                              [&](TweenState& tween) {
                                  tween.get = [=] { return Widen(target->Scale()); };
                                  tween.set = [=](vec4 value) { target->SetScale(Narrow{value}.operator Vec2()); };
                                  tween.to = Widen(Vec2{by});
                                  tween.apply = std::move(wobble);
                                  // The furthest it can swell: a scale of 1 shaken by 0.2 is
                                  // painted for 1.2.
                                  AimScale(tween, target, Largest(target->Scale()) + std::abs(by));
                              })
        .Ease(Ease::Linear);
}

}  // namespace

Tween Tween::Move(SceneObject* target, Vec2 position, Seconds duration) {
    Tween move = Property(target, &SceneObject::Position, &SceneObject::SetPosition, position, duration);
    // Both axes. Only moves marked so count for `RestingPosition`; local moves, world moves and
    // jumps do not.
    move._state->moves = 3;
    return move;
}

Tween Tween::MoveX(SceneObject* target, float x, Seconds duration) {
    return MoveAlong(0, target, x, duration);
}
Tween Tween::MoveY(SceneObject* target, float y, Seconds duration) {
    return MoveAlong(1, target, y, duration);
}

Tween Tween::MoveLocal(SceneObject* target, Vec2 localPosition, Seconds duration) {
    return Property(target, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, localPosition, duration);
}

Tween Tween::MoveWorld(SceneObject* target, Vec2 worldPosition, Seconds duration) {
    return Property(target, &SceneObject::WorldPosition, &SceneObject::SetWorldPosition, worldPosition, duration);
}

Tween Tween::Jump(SceneObject* target, Vec2 worldPosition, float height, int jumps, Seconds duration) {
    const auto hop = [=](TweenState& tween, double progress) {
        const auto t = static_cast<float>(progress);
        // The fraction starts again with each hop, and 4 * arc * (1 - arc) peaks at 1 in its
        // middle. With height 50 and 2 jumps, progress 0.25 gives arc 0.5 and the full 50. At the
        // end the fraction is 0, so it lands on the target.
        const float arc = glm::fract(t * jumps);
        tween.set(glm::mix(*tween.from, tween.to, t) + vec4{0, 4 * height * arc * (1 - arc), 0, 0});
    };
    return Property(target, &SceneObject::WorldPosition, &SceneObject::SetWorldPosition, worldPosition, duration, hop)
        .Ease(velmora::Ease::Linear);
}

Tween Tween::Scale(SceneObject* target, float scale, Seconds duration) {
    return Scale(target, Vec2{scale}, duration);
}

Tween Tween::Scale(SceneObject* target, Vec2 scale, Seconds duration) {
    return TweenState::Create(target, duration, [&](TweenState& tween) {
        tween.get = [=] { return Widen(target->Scale()); };
        tween.set = [=](vec4 value) { target->SetScale(Narrow{value}.operator Vec2()); };
        tween.to = Widen(scale);
        tween.leaves = TweenState::Leaves::Scale;
        // It starts from where the object is, unless it is told otherwise, or where an earlier step leaves it.
        const float to = Largest(scale);
        // Until the start value is known, the present scale stands in for it, so that shrinking
        // from 3 to 1 is painted for 3.
        const auto aim = AimScale(tween, target, std::max(to, Largest(target->Scale())));
        // Replaces the simpler one that `AimScale` has just set, so it must come after. Told to
        // start from 0 on its way to 1, an object now at 3 is aimed at 1.
        tween.onFrom = [aim, to](vec4 from) { aim(std::max(to, Largest({from.x, from.y}))); };
        // Growing from nothing, it comes into view as what is switched on does, and waits for its pictures.
        tween.onBegin = [weak = Weak<SceneObject>(target), aim, to](vec4 from) {
            // Runs when the delay is over, when an earlier step may have left another scale; the
            // goal is settled before the object comes into view.
            aim(std::max(to, Largest({from.x, from.y})));
            if (SceneObject* object = weak; object && to > 0 && Largest({from.x, from.y}) == 0) object->ComeIntoView();
        };
    });
}

Tween Tween::Resize(SceneObject* target, Vec2 size, Seconds duration) {
    return Property(target, &SceneObject::Size, &SceneObject::SetSize, size, duration);
}

Tween Tween::Rotate(SceneObject* target, float degrees, Seconds duration) {
    return Property(target, &SceneObject::Rotation, &SceneObject::SetRotation, degrees, duration);
}

Tween Tween::RotateShortest(SceneObject* target, float degrees, Seconds duration) {
    const auto turn = [](TweenState& tween, double progress) {
        // Counts back from the end, so it arrives at exactly the angle asked for. From 350 to 10
        // the remainder is 20: it starts at -10, which looks the same as 350, and turns 20 degrees
        // rather than 340.
        tween.set(tween.to - std::remainder(tween.to.x - tween.from->x, 360.0f) * static_cast<float>(1 - progress));
    };
    return Property(target, &SceneObject::Rotation, &SceneObject::SetRotation, degrees, duration, turn);
}

Tween Tween::RotateY(SceneObject* target, float degrees, Seconds duration) {
    return Property(target, &SceneObject::RotationY, &SceneObject::SetRotationY, degrees, duration);
}

Tween Tween::ShakePosition(SceneObject* target, Vec2 strength, Seconds duration, int vibrato) {
    return WobblePosition(target, strength, duration, Wobble(duration, vibrato, true));
}

Tween Tween::ShakeRotation(SceneObject* target, float degrees, Seconds duration, int vibrato) {
    return WobbleRotation(target, degrees, duration, Wobble(duration, vibrato, true));
}

Tween Tween::ShakeScale(SceneObject* target, float strength, Seconds duration, int vibrato) {
    // The strength is the same on both axes, but their detuned swings pull width and height apart.
    return WobbleScale(target, strength, duration, Wobble(duration, vibrato, true));
}

Tween Tween::PunchPosition(SceneObject* target, Vec2 punch, Seconds duration, int vibrato) {
    // Undetuned, both axes peak together, so the target swings along the straight line of `punch`.
    return WobblePosition(target, punch, duration, Wobble(duration, vibrato, false));
}

Tween Tween::PunchRotation(SceneObject* target, float degrees, Seconds duration, int vibrato) {
    return WobbleRotation(target, degrees, duration, Wobble(duration, vibrato, false));
}

Tween Tween::PunchScale(SceneObject* target, float punch, Seconds duration, int vibrato) {
    return WobbleScale(target, punch, duration, Wobble(duration, vibrato, false));
}

Tween Tween::Fade(CanvasGroup* target, float alpha, Seconds duration) {
    Tween fade = Property(target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
    // Lets `RestingAlpha` find it. A Graphic's fade is not marked.
    fade._state->leaves = TweenState::Leaves::Alpha;
    return fade;
}

Tween Tween::Fade(Graphic* target, float alpha, Seconds duration) {
    return Property(target, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

Tween Tween::Tint(Graphic* target, Color color, Seconds duration) {
    return Property(target, &Graphic::Tint, &Graphic::SetTint, color, duration);
}

Tween Tween::Typewriter(Text* target, std::string text, Seconds duration) {
    target->SetText(std::move(text));
    // Hidden at once rather than at the first update, or the whole text could show before it.
    target->SetReveal(0);
    return Value(target, 0, 1, duration, [target](float part) { target->SetReveal(part); }).Ease(velmora::Ease::Linear);
}

// The start value is given, so no getter is needed. `set` is first called when the tween is
// played, not here.
Tween Tween::Value(const Trackable* target, float from, float to, Seconds duration, std::function<void(float)> set) {
    return TweenState::Create(target, duration, [&](TweenState& tween) {
        tween.set = [set = std::move(set)](vec4 value) { set(value.x); };
        tween.from = Widen(from);
        tween.to = Widen(to);
    });
}

// Goes round the vec4, whose floats hold every whole number only up to 16,777,216.
Tween Tween::Amount(const Trackable* target, std::int64_t from, std::int64_t to, Seconds duration,
                    std::function<void(std::int64_t)> set) {
    return TweenState::Create(target, duration, [&](TweenState& tween) {
        tween.apply = [=](TweenState&, double progress) {
            // Also cuts off an ease that shoots past the end.
            if (progress >= 1) return set(to);
            // Widened before subtracting, so that the distance between far ends cannot overflow.
            // The clamp holds the start when an ease dips below 0, and the cast drops fractions: a
            // third of the way from 0 to 100 is 33.
            const long double amount = from + (static_cast<long double>(to) - from) * progress;
            set(static_cast<std::int64_t>(std::clamp<long double>(amount, std::min(from, to), std::max(from, to))));
        };
    });
}

}  // namespace velmora
