/*
 * Moves a component through its life: WakeIfDue, RefreshLive and StartIfDue each compare the flags
 * with what is due and do nothing if it was done. Hooks run through Call, which logs what they
 * throw.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"

namespace velmora {

void Component::SetActive(bool active) const {
    _object->SetActive(active);
}
bool Component::IsFrozen() const {
    return _object && _object->IsHeld();
}

bool Component::IsActive() const {
    return _object->IsActive();
}
void Component::Destroy() const {
    _object->Destroy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    Layout::Invalidate(*_object);
    RefreshLive();
}

Task<> Component::After(Seconds delay, std::function<void()> work) {
    co_await Delay(delay);
    work();
}

void Component::Keep(Subscription subscription, bool untilDestroyed) {
    (untilDestroyed ? _untilDestroyed : _whileEnabled).push_back(std::move(subscription));
}

void Component::Call(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::CurrentException(_object->Name());
    }
}

void Component::WakeIfDue() {
    if (_awake || !_built || !_object->IsActive()) return;
    _awake = true;
    Call(&Component::WhenAwake);
}

void Component::RefreshLive() {
    const bool live = _awake && _enabled && _object->IsActive();
    if (live == _live) return;
    // Set before the hooks run: Listen reads it, so a subscription made in WhenEnabled lasts only
    // until the component is disabled.
    _live = live;
    if (!live) {
        _whileEnabled.clear();
        Call(&Component::WhenDisabled);
        return;
    }
    Scene::Schedule(*this);
    Call(&Component::WhenEnabled);
    // WhenEnabled may have switched the component off again, so the flag is read anew. On the
    // first activation StartIfDue makes this call, after WhenStarted.
    if (_started && _live) Call(&Component::WhenAddedToScene);
}

void Component::StartIfDue() {
    if (_started || !_live) return;
    _started = true;
    Call(&Component::WhenStarted);
    if (_live) Call(&Component::WhenAddedToScene);
}

}  // namespace velmora
