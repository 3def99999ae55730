#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

namespace velmora {

namespace detail {
class TaskState;
}

/// Something that tasks, tweens and weak handles can belong to: every scene object and component, and any plain
/// class that has coroutine members or hands out callbacks.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { EndLife(); }

    /// Expires when this is destroyed.
    std::weak_ptr<const void> Life() const { return _life; }

    /// Wraps a callback that captures `this`, so that it does nothing once this is gone.
    template <class Callback>
    auto IfAlive(Callback callback) const {
        return [life = Life(), callback = std::move(callback)](auto&&... args) {
            if (!life.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

    /// Stops every task that belongs to this, where it waits.
    void CancelTasks() const;
    /// While true, the tweens of this wait, and so do its frame steps if it is a component.
    virtual bool IsFrozen() const { return false; }

protected:
    void EndLife();

private:
    friend class detail::TaskState;

    std::shared_ptr<const void> _life = std::make_shared<char>();
    mutable std::vector<std::shared_ptr<detail::TaskState>> _tasks;
};

/// A pointer that turns null when its target is destroyed. Following a null one throws.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : _target(target) {
        if (target) _life = target->Life();
    }

    T* Get() const { return _life.expired() ? nullptr : _target; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (_life.expired()) throw std::logic_error("the object is gone");
        return _target;
    }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace velmora
