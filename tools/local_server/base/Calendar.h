#pragma once

#include "engine/base/Clock.h"

namespace velmora::server {

/// Equal stretches of time, numbered from the first Monday of 1970 at midnight UTC.
struct Period {
    static constexpr DateTime FirstMonday{std::chrono::days(4)};

    TimeSpan Length;

    int Current() const { return static_cast<int>((Clock::UtcNow() - FirstMonday) / Length); }
    DateTime StartOf(int number) const { return FirstMonday + number * Length; }
    DateTime EndOf(int number) const { return StartOf(number + 1); }
    TimeSpan Left() const { return EndOf(Current()) - Clock::UtcNow(); }
};

inline constexpr Period Day{std::chrono::days(1)};
inline constexpr Period Week{std::chrono::weeks(1)};

}  // namespace velmora::server
