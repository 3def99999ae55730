/*
 * Counts time in fixed steps on a worker thread. Run and Reset change the shared flags under the
 * mutex and wake the worker, which calls Tick after each full interval. OnStart and OnReset are
 * raised on the caller's thread, the other events on the worker.
 */
#include "core/utilities/GameTimer.h"

namespace velmora {

GameTimer::GameTimer(double intervalMilliseconds) : _interval(intervalMilliseconds) {
    // Negated so that NaN is refused too.
    if (!(_interval > 0 && _interval <= std::numeric_limits<int>::max())) throw std::invalid_argument("interval");
    _worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
}

void GameTimer::Run() {
    Restart(true);
    OnStart.Raise();
}

void GameTimer::Reset() {
    Restart(false);
    OnReset.Raise();
}

void GameTimer::Restart(bool running) {
    std::lock_guard lock(_mutex);
    _currentCount = 0;
    _running = running;
    _restarted = true;
    _changed.notify_all();
}

void GameTimer::Work(const std::stop_token& stop) {
    const std::chrono::duration<double, std::milli> interval(_interval);
    std::unique_lock lock(_mutex);
    while (_changed.wait(lock, stop, [this] { return _running; }) && !stop.stop_requested()) {
        _restarted = false;
        // The wait returns true when Run or Reset cuts it short, and the started interval is then
        // dropped uncounted.
        if (!_changed.wait_for(lock, stop, interval, [this] { return _restarted; }) && !stop.stop_requested())
            Tick(lock);
    }
}

void GameTimer::Tick(std::unique_lock<std::mutex>& lock) {
    const double count = _currentCount += _interval;
    const double duration = _durationInSeconds * 1000;
    // With an interval of 100 and a duration of 1 second, steps 1 to 9 raise progress from 0.1 to
    // 0.9, and step 10 raises only completion. A duration of 0 completes at the first step, so the
    // division below never meets it.
    const bool complete = count >= duration;
    // Cleared before the lock is released, so a listener that calls Run from OnComplete is not
    // overruled.
    if (complete) _running = false;
    // Listeners may run or reset the timer.
    lock.unlock();
    if (complete) {
        Log::Info("Stopping timer.");
        OnComplete.Raise();
    } else {
        OnTick.Raise(count);
        OnProgress.Raise(count / duration);
    }
    lock.lock();
}

}  // namespace velmora
