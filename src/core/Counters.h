#pragma once

#include "core/Helpers.h"
#include "engine/tween/Tween.h"

/// Tweens that count a label from one amount to another. The label is their target, so killing its tweens stops them.
namespace velmora::Helpers {

/// Without a culture the separator is "," whatever the device's region.
Tween DOCounter(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration,
                bool addThousandsSeparator = true, NumberCulture culture = {});
Tween DOCounterWithK(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration);
Tween DOCounterWithM(Text* target, std::int64_t fromValue, std::int64_t endValue, Seconds duration);

}  // namespace velmora::Helpers
