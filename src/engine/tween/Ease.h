#pragma once

namespace velmora {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The curve's value at `t` from 0 to 1; exactly 0 and 1 at the ends.
double Evaluate(Ease ease, double t);
/// How far past either end the curve strays, as a share of the way: 0 for most, about 0.1 for Back. What a tween
/// scales with it is drawn that much larger than where it starts or ends, at the most.
double Swing(Ease ease);

}  // namespace velmora
