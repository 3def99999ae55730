/*
 * Plays a list of steps as one sequence in which each step has its own start time, so steps can
 * overlap. Show puts the parts at their starting values and switches them on; Hide starts from
 * whatever value a part has and switches it off when its step ends. A step without its target is
 * logged and skipped, and an empty list gives an empty tween.
 */
#include "ui/animation/PageAnimation.h"

namespace velmora {
namespace {

bool IsScale(const AnimationStep& step) {
    return step.Type == AnimationType::Scale;
}

SceneObject* TargetOf(const AnimationStep& step) {
    if (IsScale(step) && !step.Transform) Log::Error("Empty transform sent for scale animation");
    if (!IsScale(step) && !step.Group) Log::Error("Empty canvas group sent for fade animation");
    return IsScale(step) ? step.Transform : step.Group ? step.Group->Object() : nullptr;
}

Tween Animate(const AnimationStep& step, Ease scaleEase, Ease fadeEase) {
    if (IsScale(step)) {
        Tween::Kill(step.Transform);
        return Tween::Scale(step.Transform, step.ToValue, step.Duration).Ease(scaleEase);
    }
    Tween::Kill(step.Group);
    return Tween::Fade(step.Group, step.ToValue, step.Duration).Ease(fadeEase);
}

Seconds StartOf(const AnimationStep& step) {
    // Index 2 with a delay of 0.25s starts at 2.25s. Lengths of other steps do not count: a 1.5s
    // step at index 0 is still running when index 1 begins.
    return Seconds(step.Index) + step.Delay;
}

}  // namespace

bool PageAnimation::ResetStep(const AnimationStep& step) {
    if (!TargetOf(step)) return false;
    IsScale(step) ? step.Transform->SetScale(step.FromValue) : step.Group->SetAlpha(step.FromValue);
    return true;
}

Tween PageAnimation::Show() {
    if (_showSteps.empty()) {
        Log::Error("Animation steps are empty.");
        return {};
    }
    const Tween sequence = Tween::Sequence(this);
    for (const auto& step : _showSteps) {
        // Applied while the sequence is being built, not at the step's turn, so a late part waits
        // at its starting value.
        if (!ResetStep(step)) continue;
        TargetOf(step)->SetActive(true);
        sequence.Insert(StartOf(step), Animate(step, Ease::OutBack, Ease::OutQuad).OnComplete([this, step] {
            if (IsScale(step)) OnAnimationStepComplete.Raise(step);
        }));
    }
    return sequence;
}

Tween PageAnimation::Hide() {
    if (_hideSteps.empty()) {
        Log::Error("Animation steps are empty at Hide.");
        return {};
    }
    const Tween sequence = Tween::Sequence(this);
    for (const auto& step : _hideSteps) {
        auto* target = TargetOf(step);
        if (!target) continue;
        sequence.Insert(StartOf(step),
                        Animate(step, Ease::InBack, Ease::InQuad).OnComplete([target] { target->SetActive(false); }));
    }
    return sequence;
}

}  // namespace velmora
