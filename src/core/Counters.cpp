#include "core/Counters.h"

#include "engine/base/Clock.h"
#include "engine/draw/Text.h"

namespace velmora::Helpers {
namespace {

/// A label that changed every frame would need a new picture every frame, and nobody reads numbers faster than this.
constexpr Seconds ShownFor{0.05};

Tween Count(Text* target, std::int64_t from, std::int64_t to, Seconds duration,
            std::function<std::string(std::int64_t)> format) {
    auto shownAt = std::make_shared<Seconds>(Clock::UnscaledTime() - ShownFor);
    return Tween::Amount(target, from, to, duration, [=](std::int64_t value) {
        const Seconds now = Clock::UnscaledTime();
        if (value != from && value != to && now - *shownAt < ShownFor) return;
        *shownAt = now;
        target->SetText(format(value));
    });
}

}  // namespace

Tween DOCounter(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration,
                bool addThousandsSeparator, NumberCulture culture) {
    if (!addThousandsSeparator) culture = {.GroupSeparator = ""};
    return Count(target, fromValue, endValue, duration, [=](std::int64_t value) { return ToCurrency(value, culture); });
}

Tween DOCounterWithK(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration) {
    return Count(target, fromValue, endValue, duration, [](std::int64_t value) { return ToCurrencyWithK(value); });
}

Tween DOCounterWithM(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration) {
    return Count(target, fromValue, endValue, duration, [](std::int64_t value) { return ToCurrencyWithM(value); });
}

}  // namespace velmora::Helpers
