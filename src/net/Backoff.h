#pragma once

#include "engine/base/Clock.h"

namespace velmora {

/// Spaces a run of automatic attempts against a server that keeps failing: the first goes at once, the next after
/// 1 s, doubling to a minute. Each wait is shortened by up to a fifth at random, so that clients that failed together
/// do not come back together. Times are on the unscaled game clock.
class Backoff {
public:
    static constexpr Seconds First = 1s;
    static constexpr Seconds Longest = 60s;

    /// The earliest moment for the next attempt.
    Seconds NextAttempt() const { return _next; }
    /// Counts an attempt made now.
    void Attempted(Seconds now);
    /// After a success: the next attempt goes at once, and the waits start short again.
    void Reset() {
        _attempts = 0;
        _next = {};
    }

private:
    int _attempts = 0;
    Seconds _next{};
};

}  // namespace velmora
