#pragma once

#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Cancellation.h"
#include "engine/base/Clock.h"
#include "engine/base/Trackable.h"

namespace velmora {

template <class T = void>
class Task;
class Wait;

namespace detail {

class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    void Begin(std::coroutine_handle<> frame, const Trackable* owner);
    /// Called as the coroutine suspends; false when it was cancelled while running and is now gone.
    bool Suspend();
    void Resume();
    void Finish();
    void Cancel();
    void AddWaiter(TaskState& waiter);
    void RethrowIfFailed();
    bool IsDone() const { return !_frame; }

    std::any Value;
    std::exception_ptr Error;
    bool ErrorWasSeen = false;

private:
    std::coroutine_handle<> _frame;
    std::vector<std::shared_ptr<TaskState>> _waiters;
    bool _running = true;
    bool _cancelRequested = false;
};

template <class Argument>
const Trackable* AsOwner(const Argument& argument) {
    if constexpr (std::is_convertible_v<const Argument*, const Trackable*>) {
        return &argument;
    } else if constexpr (std::is_convertible_v<const Argument&, const Trackable*>) {
        return argument;
    } else {
        return nullptr;
    }
}

struct PromiseBase {
    struct Finisher {
        TaskState* State;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept { State->Finish(); }
        void await_resume() const noexcept {}
    };

    PromiseBase() = default;
    template <class First, class... Rest>
    explicit PromiseBase(const First& first, const Rest&...) : Owner(AsOwner(first)) {}

    std::suspend_never initial_suspend() const noexcept { return {}; }
    Finisher final_suspend() const noexcept { return {State.get()}; }
    void unhandled_exception() const { State->Error = std::current_exception(); }

    const Trackable* Owner = nullptr;
    std::shared_ptr<TaskState> State = std::make_shared<TaskState>();
};

template <class T>
struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;
    Task<T> get_return_object();
    void return_value(T value) const { State->Value = std::move(value); }
};

template <>
struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    Task<void> get_return_object();
    void return_void() const {}
};

Task<std::any> RunOnWorker(std::function<std::any()> work);

}  // namespace detail

/// A routine that starts at once, runs on the main thread and need not be awaited.
///
/// It belongs to its first argument: `this` for a member of a Trackable, or a leading object or component pointer.
/// When that owner is destroyed the task stops where it waits, and whoever awaits it gets OperationCanceled. A failure
/// that nobody awaits is logged. Take arguments by value, and never make a capturing lambda a coroutine.
template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;

    /// A task that is already done.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {}

    bool IsRunning() const { return _state && !_state->IsDone(); }
    /// Stops the routine where it waits. Tasks and tweens that it started go on.
    void Cancel() const {
        if (_state) _state->Cancel();
    }

    bool await_ready() const { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        _state->AddWaiter(*waiter.promise().State);
    }
    T await_resume() const {
        if (_state) _state->RethrowIfFailed();
        if constexpr (std::is_same_v<T, std::any>) {
            return _state ? _state->Value : T{};
        } else if constexpr (!std::is_void_v<T>) {
            return std::any_cast<T>(_state ? _state->Value : std::any{});
        }
    }

private:
    std::shared_ptr<detail::TaskState> _state;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    State->Begin(std::coroutine_handle<Promise>::from_promise(*this), Owner);
    return Task<T>(State);
}

/// Something to co_await, looked at once a frame.
class [[nodiscard]] Wait {
public:
    Wait(std::function<bool()> isOver, CancellationToken cancel) : _isOver(std::move(isOver)), _cancel(cancel) {}

    bool await_ready();
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Enlist(*waiter.promise().State);
    }
    void await_resume() const;

private:
    void Enlist(detail::TaskState& task);

    std::function<bool()> _isOver;
    CancellationToken _cancel;
    std::exception_ptr _error;
};

Wait Delay(Seconds duration, CancellationToken cancel = {});
Wait DelayUnscaled(Seconds duration, CancellationToken cancel = {});
Wait NextFrame(CancellationToken cancel = {});
Wait WaitUntil(std::function<bool()> condition, CancellationToken cancel = {});
Task<> WhenAll(std::vector<Task<>> tasks);

/// Runs `work` on another thread and comes back with its result. It must own all that it reads: capture by value.
template <class Work>
Task<std::invoke_result_t<Work&>> OnWorker(Work work) {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        co_await detail::RunOnWorker([work = std::move(work)]() mutable { return work(), std::any{}; });
    } else {
        co_return std::any_cast<Result>(
            co_await detail::RunOnWorker([work = std::move(work)]() mutable { return std::any(work()); }));
    }
}

/// The frame loop's side of tasks.
class Scheduler {
public:
    /// Resumes the tasks whose wait is over, and logs the failures that nobody awaited.
    static void Update();
    /// Blocks until every worker has finished, which makes a run on the virtual clock repeatable.
    static void WaitForWorkers();
    static void Shutdown();
};

}  // namespace velmora
