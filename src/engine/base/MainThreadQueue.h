#pragma once

#include <functional>

namespace velmora {

/// How other threads reach the game: what they post runs at the start of the next frame, in order.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    /// Runs what has been posted so far; a failure is logged and the rest still runs.
    static void Drain();
    static void Clear();
};

}  // namespace velmora
