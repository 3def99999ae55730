#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace velmora {

namespace detail {

struct EventSlot {
    bool live = true;
};

/// The part of an event that does not depend on its arguments.
class EventSlots {
public:
    EventSlots() = default;
    EventSlots(const EventSlots&) = delete;
    EventSlots& operator=(const EventSlots&) = delete;
    ~EventSlots();

    bool HasListeners() const;

protected:
    void Add(std::shared_ptr<EventSlot> slot);
    void CallEach(const std::function<void(EventSlot&)>& call, bool guarded) const;

private:
    std::vector<std::shared_ptr<EventSlot>> _slots;
};

}  // namespace detail

/// Keeps a listener subscribed for as long as it lives. Components use Listen instead of holding one.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::EventSlot> slot) : _slot(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { End(); }

    void End();
    /// Leaves the listener subscribed for the event's whole life.
    void Detach() { _slot.reset(); }

private:
    std::weak_ptr<detail::EventSlot> _slot;
};

/// Listeners run in the order they subscribed. While an event is being raised they may come and go, and the event
/// itself may be destroyed: one that left is not called, one that joined waits for the next raising.
template <class... Args>
class Event : public detail::EventSlots {
public:
    /// The listener takes all of the event's arguments, or none.
    template <class Listener>
    Subscription Subscribe(Listener listener) {
        auto slot = std::make_shared<Slot>();
        if constexpr (std::is_invocable_v<Listener&, const Args&...>) {
            slot->call = std::move(listener);
        } else {
            slot->call = [listener = std::move(listener)](const Args&...) mutable { listener(); };
        }
        Add(slot);
        return Subscription(slot);
    }

    /// A listener's failure is logged and the others still run.
    void Raise(const Args&... args) const {
        CallEach([&](detail::EventSlot& slot) { static_cast<Slot&>(slot).call(args...); }, true);
    }

    /// A listener's failure ends the raising and reaches the caller.
    void RaiseUnguarded(const Args&... args) const {
        CallEach([&](detail::EventSlot& slot) { static_cast<Slot&>(slot).call(args...); }, false);
    }

private:
    struct Slot : detail::EventSlot {
        std::function<void(const Args&...)> call;
    };
};

}  // namespace velmora
