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

/// Writes `text` over `duration`, its characters settling from the left while the digits after them roll. The digits
/// are read as one number, which the rolling ones never take past the one the text ends on.
Tween DOScramble(Text* target, std::string text, Seconds duration);
/// That text once a share of its characters, from 0 to 1, stands.
std::string Scrambled(std::string text, float settled);

}  // namespace velmora::Helpers
