#pragma once

#include "engine/scene/Modifiers.h"
#include "engine/tween/Tween.h"

namespace velmora {

enum class AnimationType { Fade, Scale };

struct AnimationStep {
    /// The target of a scale step, and of a fade step.
    SceneObject* Transform = nullptr;
    CanvasGroup* Group = nullptr;
    AnimationType Type = AnimationType::Fade;
    float FromValue = 0;
    float ToValue = 1;
    Seconds Duration = 0.5s;
    /// The step starts after this many whole seconds, and then its delay.
    int Index = 0;
    Seconds Delay = 0s;
};

/// Shows and hides a page's parts by two lists of fades and scales.
class PageAnimation : public Component {
public:
    PageAnimation(std::vector<AnimationStep> showSteps, std::vector<AnimationStep> hideSteps)
        : _showSteps(std::move(showSteps)), _hideSteps(std::move(hideSteps)) {}

    /// For the scale steps of a showing.
    Event<AnimationStep> OnAnimationStepComplete;

    Tween Show();
    Tween Hide();
    /// False, with an error logged, for a step without its target.
    static bool ResetStep(const AnimationStep& step);

private:
    std::vector<AnimationStep> _showSteps, _hideSteps;
};

}  // namespace velmora
