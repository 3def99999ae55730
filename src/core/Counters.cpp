/*
 * Animates the text of a label, either counting between two amounts or rolling digits until a text
 * settles. The counters share Count and differ only in the format they give it, while DOScramble
 * draws each step through Scrambled.
 */
#include "core/Counters.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/draw/Text.h"

namespace velmora::Helpers {
namespace {

/// A label that changed every frame would need a new picture every frame, and nobody reads numbers faster than this.
constexpr Seconds ShownFor{0.05};

Tween Count(Text* target, std::int64_t from, std::int64_t to, Seconds duration,
            std::function<std::string(std::int64_t)> format) {
    // Starts one interval in the past so that the first value is not held back. The time is shared
    // because the callback's own captures are constant.
    auto shownAt = std::make_shared<Seconds>(Clock::UnscaledTime() - ShownFor);
    return Tween::Amount(target, from, to, duration, [=](std::int64_t value) {
        const Seconds now = Clock::UnscaledTime();
        // Both ends are exempt from the limit, or the label could stop short of its final amount.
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

std::string Scrambled(std::string text, float settled) {
    // The share is cut down to whole bytes: half of "1,250" is 2.5, so "1," stands and "250"
    // rolls.
    const auto first = static_cast<std::size_t>(std::clamp(settled, 0.0f, 1.0f) * static_cast<float>(text.size()));
    // While the rolled digits equal the text's own, the next may not pass its own either.
    bool atMost = true;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') continue;
        const int own = text[i] - '0';
        const int rolled = Random::Range(0, (atMost ? own : 9) + 1);
        // With "250" rolling, a first 2 limits the next digit to 5, while a first 1 frees the rest
        // to reach 9.
        atMost = atMost && rolled == own;
        text[i] = static_cast<char>('0' + rolled);
    }
    return text;
}

Tween DOScramble(Text* target, std::string text, Seconds duration) {
    return Tween::Value(target, 0, 1, duration, [target, text = std::move(text)](float settled) {
        // Every step rolls afresh from the full text, so no earlier roll carries over.
        target->SetText(settled >= 1 ? text : Scrambled(text, settled));
    });
}

}  // namespace velmora::Helpers
