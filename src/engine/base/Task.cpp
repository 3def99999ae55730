/*
 * Runs coroutines on the frame loop. A task registers with its owner as it starts; at a co_await
 * that must wait, it joins either the sleepers, polled by Scheduler::Update, or the waiters of
 * another task, resumed by that task's Finish. Its frame goes when it ends or is cancelled, while
 * the shared TaskState keeps the result or error. Nothing here is locked, so all but a worker's
 * own function belongs on one thread.
 */
#include "engine/base/Task.h"

#include <future>

#include "engine/base/Log.h"

namespace velmora {
namespace {

using detail::TaskState;

struct Sleeper {
    std::shared_ptr<TaskState> task;
    Wait* wait;  // Lives in the task's frame; null when the task only has to be resumed.
};

struct SchedulerState {
    std::vector<Sleeper> sleepers;
    std::vector<std::shared_ptr<TaskState>> failed;
    std::vector<std::shared_future<std::any>> workers;
    Trackable ownerOfTheOwnerless;
};

SchedulerState& State() {
    static auto* state = new SchedulerState;  // Never freed: static owners may end after it.
    return *state;
}

bool IsReady(const std::shared_future<std::any>& job) {
    return job.wait_for(0s) == std::future_status::ready;
}

Wait DelayOn(Seconds (*clock)(), Seconds duration, CancellationToken cancel) {
    constexpr Seconds Rounding{1e-6};
    // Ending a microsecond early keeps a clock sum that rounds just short of the end from costing
    // another frame.
    const Seconds end = clock() + duration - Rounding;
    const auto frame = Clock::FrameCount();
    // Always a later frame, so that a loop around a zero delay cannot hang the game.
    return {[=] { return Clock::FrameCount() > frame && clock() >= end; }, cancel};
}

void LogUnseenFailures() {
    for (const auto& task : std::exchange(State().failed, {})) {
        if (task->ErrorWasSeen) continue;
        try {
            task->RethrowIfFailed();
        } catch (const OperationCanceled&) {
        } catch (...) {
            Log::CurrentException("Task");
        }
    }
}

}  // namespace

void Trackable::CancelTasks() const {
    // The list is emptied first, since destroying a frame runs destructors that may start or
    // cancel tasks here.
    for (const auto& task : std::exchange(_tasks, {})) task->Cancel();
}

void Trackable::EndLife() {
    // Weak handles expire before the frames' destructors run.
    _life.reset();
    CancelTasks();
}

namespace detail {

void TaskState::Begin(std::coroutine_handle<> frame, const Trackable* owner) {
    _frame = frame;
    auto& tasks = (owner ? *owner : State().ownerOfTheOwnerless)._tasks;
    std::erase_if(tasks, [](const auto& task) { return task->IsDone(); });
    tasks.push_back(shared_from_this());
}

bool TaskState::Suspend() {
    _running = false;
    // A running frame cannot be destroyed, so a cancellation from within takes effect here.
    if (!_cancelRequested) return true;
    Cancel();
    return false;
}

void TaskState::Resume() {
    // A waiter cancelled meanwhile is still in the other task's list.
    if (IsDone()) return;
    _running = true;
    _frame.resume();
}

void TaskState::Finish() {
    // The frame holds a reference to this state; without `self`, destroying it could free this
    // object midway.
    const auto self = shared_from_this();
    std::exchange(_frame, nullptr).destroy();
    // Queued before the waiters resume, but logged only at the end of Update, when a waiter has
    // had its chance to see the error.
    if (Error) State().failed.push_back(self);
    for (const auto& waiter : std::exchange(_waiters, {})) waiter->Resume();
}

void TaskState::Cancel() {
    if (IsDone()) return;
    if (_running) {
        _cancelRequested = true;
        return;
    }
    const auto self = shared_from_this();
    std::exchange(_frame, nullptr).destroy();
    Error = std::make_exception_ptr(OperationCanceled());
    // Not at once: the waiters' own owners may be going in the same sweep.
    for (auto& waiter : std::exchange(_waiters, {})) State().sleepers.push_back({std::move(waiter), nullptr});
}

void TaskState::AddWaiter(TaskState& waiter) {
    if (waiter.Suspend()) _waiters.push_back(waiter.shared_from_this());
}

void TaskState::RethrowIfFailed() {
    if (!Error) return;
    ErrorWasSeen = true;
    std::rethrow_exception(Error);
}

Task<void> Promise<void>::get_return_object() {
    State->Begin(std::coroutine_handle<Promise>::from_promise(*this), Owner);
    return Task<void>(State);
}

Task<std::any> RunOnWorker(std::function<std::any()> work) {
    const auto job = std::async(std::launch::async, std::move(work)).share();
    std::erase_if(State().workers, IsReady);
    // The last future of a std::async job blocks as it goes; this copy lets a cancelled task drop
    // its frame without waiting.
    State().workers.push_back(job);
    co_await NextFrame();
    co_await WaitUntil([&job] { return IsReady(job); });
    co_return job.get();
}

}  // namespace detail

bool Wait::await_ready() {
    try {
        _cancel.ThrowIfCancellationRequested();
        return _isOver();
    } catch (...) {
        // Counts as over, so that await_resume throws it inside the coroutine rather than in
        // Update.
        _error = std::current_exception();
        return true;
    }
}

void Wait::await_resume() const {
    if (_error) std::rethrow_exception(_error);
}

void Wait::Enlist(TaskState& task) {
    // After a false answer the frame is gone, and this Wait with it.
    if (task.Suspend()) State().sleepers.push_back({task.shared_from_this(), this});
}

Wait Delay(Seconds duration, CancellationToken cancel) {
    return DelayOn(Clock::Time, duration, cancel);
}
Wait DelayUnscaled(Seconds duration, CancellationToken cancel) {
    return DelayOn(Clock::UnscaledTime, duration, cancel);
}
Wait NextFrame(CancellationToken cancel) {
    return DelayUnscaled(0s, cancel);
}
Wait WaitUntil(std::function<bool()> condition, CancellationToken cancel) {
    return {std::move(condition), cancel};
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // The tasks are already running, so awaiting them in turn takes as long as the slowest. The
    // first failure in list order ends this; the others run on.
    for (const auto& task : tasks) co_await task;
}

void Scheduler::Update() {
    auto& sleepers = State().sleepers;
    std::vector<Sleeper> stillAsleep;
    for (auto& sleeper : std::exchange(sleepers, {})) {
        // Must precede any use of `wait`, which points into a frame that is destroyed once the
        // task is done.
        if (sleeper.task->IsDone()) continue;
        if (!sleeper.wait || sleeper.wait->await_ready()) {
            sleeper.task->Resume();
        } else {
            stillAsleep.push_back(std::move(sleeper));
        }
    }
    // Resumed tasks have added new sleepers meanwhile; older ones go ahead. From A, B, C, where B
    // wakes and sleeps again, comes A, C, B.
    sleepers.insert(sleepers.begin(), stillAsleep.begin(), stillAsleep.end());
    LogUnseenFailures();
}

void Scheduler::WaitForWorkers() {
    for (const auto& job : std::exchange(State().workers, {})) job.wait();
}

void Scheduler::Shutdown() {
    State().ownerOfTheOwnerless.CancelTasks();
    // Comes after cancelling, which moves waiters into this list.
    State().sleepers.clear();
    LogUnseenFailures();
    WaitForWorkers();
}

}  // namespace velmora
