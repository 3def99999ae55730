#include "engine/tween/Ease.h"

#include <algorithm>
#include <numbers>

namespace velmora {
namespace {

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

double BounceOut(double t) {
    constexpr double Steepness = 7.5625;
    constexpr double Span = 2.75;
    const auto arc = [t](double centre, double floor) { return Steepness * std::pow(t - centre / Span, 2) + floor; };
    if (t < 1 / Span) return arc(0, 0);
    if (t < 2 / Span) return arc(1.5, 0.75);
    if (t < 2.5 / Span) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}

/// As half of an InOut curve, Back swings further and Elastic slower, to make up for the halved size.
double EaseIn(Family family, double t, bool isHalf = false) {
    const double overshoot = isHalf ? 2.5949095 : 1.70158;
    const double period = isHalf ? 4.5 : 3;
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * std::numbers::pi / 2);
        case Family::Quad: return std::pow(t, 2);
        case Family::Cubic: return std::pow(t, 3);
        case Family::Quart: return std::pow(t, 4);
        case Family::Quint: return std::pow(t, 5);
        case Family::Expo: return std::exp2(10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
        case Family::Elastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10 - period / 4) * 2 * std::numbers::pi / period);
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

double Evaluate(Ease ease, double t) {
    if (t <= 0 || t >= 1 || ease == Ease::Linear) return std::clamp(t, 0.0, 1.0);
    // After Linear, each family has its In, Out and InOut in that order.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0: return EaseIn(family, t);
        case 1: return 1 - EaseIn(family, 1 - t);
        default: return t < 0.5 ? EaseIn(family, 2 * t, true) / 2 : 1 - EaseIn(family, 2 - 2 * t, true) / 2;
    }
}

double Swing(Ease ease) {
    // Fine enough for the few curves that stray, whose swings are smooth.
    constexpr int Steps = 1000;
    double swing = 0;
    for (int step = 1; step < Steps; ++step) {
        const double value = Evaluate(ease, static_cast<double>(step) / Steps);
        swing = std::max({swing, value - 1, -value});
    }
    return swing;
}

}  // namespace velmora
