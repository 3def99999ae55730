#include "core/Counters.h"

#include "engine/draw/Text.h"

namespace velmora::Helpers {

Tween DOCounter(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration,
                bool addThousandsSeparator, NumberCulture culture) {
    if (!addThousandsSeparator) culture = {.GroupSeparator = ""};
    return Tween::Amount(target, fromValue, endValue, duration,
                         [=](std::int64_t value) { target->SetText(ToCurrency(value, culture)); });
}

Tween DOCounterWithK(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration) {
    return Tween::Amount(target, fromValue, endValue, duration,
                         [=](std::int64_t value) { target->SetText(ToCurrencyWithK(value)); });
}

Tween DOCounterWithM(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration) {
    return Tween::Amount(target, fromValue, endValue, duration,
                         [=](std::int64_t value) { target->SetText(ToCurrencyWithM(value)); });
}

}  // namespace velmora::Helpers
