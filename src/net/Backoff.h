#pragma once

#include "engine/base/Clock.h"

namespace velmora {

/// Spaces the connections that follow one the server let up and then lost before a login or a resumption succeeded on
/// it: the restart into a held session that the server keeps failing, and a server that hangs up at each resumption
/// had nothing else to space them. After the first such loss the next connection waits 1 s, doubling to a minute; each
/// wait is shortened by up to a fifth at random, so that clients that failed together do not come back together. A
/// refused connection is no such loss: the login sequence and the reconnect screen keep their own pace for those.
/// Times are on the unscaled game clock.
class Backoff {
public:
    static constexpr Seconds First = 1s;
    static constexpr Seconds Longest = 60s;

    /// The earliest moment for the next connection.
    Seconds NextAttempt() const { return _next; }
    /// A connection that came up was lost now, with no session on it.
    void Lost(Seconds now);
    /// After a login or a resumption, or when the player asks: the next connection goes at once.
    void Reset() {
        _losses = 0;
        _next = {};
    }

private:
    int _losses = 0;
    Seconds _next{};
};

}  // namespace velmora
