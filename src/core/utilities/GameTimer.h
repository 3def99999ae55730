#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/Event.h"

namespace velmora {

/// A countdown in real time. Ticks, progress and completion are raised on the timer's own thread, so subscribe before
/// running it, and hand work on the scene to MainThreadQueue.
class GameTimer {
public:
    explicit GameTimer(double intervalMilliseconds);

    double DurationInSeconds() const { return _durationInSeconds; }
    void SetDurationInSeconds(double seconds) { _durationInSeconds = seconds; }
    void Run();
    void Reset();

    /// The milliseconds counted so far.
    Event<double> OnTick;
    Event<double> OnProgress;
    Event<> OnComplete;
    Event<> OnStart;
    Event<> OnReset;

private:
    void Restart(bool running);
    void Work(const std::stop_token& stop);
    void Tick(std::unique_lock<std::mutex>& lock);

    double _interval;
    std::atomic<double> _durationInSeconds = 0;
    std::mutex _mutex;
    std::condition_variable_any _changed;
    double _currentCount = 0;
    bool _running = false;
    bool _restarted = false;
    /// Last, so that it is joined before anything that it uses is destroyed.
    std::jthread _worker;
};

}  // namespace velmora
