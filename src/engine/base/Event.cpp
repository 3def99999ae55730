/*
 * Tracks listeners through shared slots whose live flag decides whether they are called;
 * subscriptions hold them weakly.
 */
#include "engine/base/Event.h"

namespace velmora {
namespace detail {

EventSlots::~EventSlots() {
    // A raising still in progress works on its own copy of the list, and this makes it skip the
    // remaining listeners.
    for (auto& slot : _slots) slot->live = false;
}

bool EventSlots::HasListeners() const {
    return std::ranges::any_of(_slots, [](const auto& slot) { return slot->live; });
}

void EventSlots::Add(std::shared_ptr<EventSlot> slot) {
    // Ending a subscription only marks its slot, so dead ones are swept out here.
    std::erase_if(_slots, [](const auto& old) { return !old->live; });
    _slots.push_back(std::move(slot));
}

void EventSlots::CallEach(const std::function<void(EventSlot&)>& call, bool guarded) const {
    const auto slots = _slots;  // A listener may change the list, or destroy this event.
    for (const auto& slot : slots) {
        if (!slot->live) continue;
        if (guarded) {
            Guarded("Event listener", [&] { call(*slot); });
        } else {
            call(*slot);
        }
    }
}

}  // namespace detail

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    End();
    _slot = std::move(other._slot);
    return *this;
}

void Subscription::End() {
    // The lock fails once the event and its slots are gone.
    if (auto slot = _slot.lock()) slot->live = false;
    _slot.reset();
}

}  // namespace velmora
