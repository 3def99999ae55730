#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Geometry.h"
#include "engine/base/Task.h"

namespace velmora {

class SceneObject;

/// A behaviour on a scene object, added with SceneObject::Add.
///
///     added             Build
///     first activation  WhenAwake, WhenEnabled; before the next frame WhenStarted, WhenAddedToScene
///     later activations WhenEnabled, WhenAddedToScene
///     deactivation      WhenDisabled
///     destruction       WhenDisabled if enabled, then WhenDestroyed
///
/// A failure in a hook is logged and goes no further.
class Component : public Trackable {
public:
    SceneObject* Object() const { return _object; }

    /// These three act on the component's object.
    void SetActive(bool active) const;
    bool IsActive() const;
    void Destroy() const;
    /// While its object is held back from view.
    bool IsFrozen() const override;

    /// Switches this component alone.
    void SetEnabled(bool enabled);
    /// Switched on, and on an object that is active in the scene.
    bool IsEnabled() const { return _live; }
    bool IsInitialized() const { return _started; }

    /// Subscribes until this component is disabled; called while it is not enabled (in Build or WhenAwake), until it
    /// is destroyed. The listener is a callable or a method of this component, with all the event's arguments or none.
    template <class... Args, class Listener>
    void Listen(Event<Args...>& event, Listener listener) {
        Keep(event.Subscribe(Bind(std::move(listener))), !_live);
    }
    template <class... Args, class Listener>
    void ListenUntilDestroyed(Event<Args...>& event, Listener listener) {
        Keep(event.Subscribe(Bind(std::move(listener))), true);
    }

    /// Runs `work` after that much game time, unless the task is cancelled or this component destroyed.
    Task<> After(Seconds delay, std::function<void()> work);

protected:
    /// Creates the component's parts under its own object. Runs once, as it is added.
    virtual void Build(SceneObject& /*root*/) {}
    virtual void WhenAwake() {}
    virtual void WhenEnabled() {}
    virtual void WhenStarted() {}
    virtual void WhenAddedToScene() {}
    virtual void WhenDisabled() {}
    /// Runs only for a component that woke, and not when the program quits.
    virtual void WhenDestroyed() {}

    /// Every frame while enabled. An override must not call these.
    virtual void Update() { _hasUpdate = false; }
    virtual void LateUpdate() { _hasLateUpdate = false; }

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}

    /// The size that this component would like its object to have, given that much width.
    virtual std::optional<Vec2> Measure(float /*availableWidth*/) { return std::nullopt; }
    /// Places the object's children, for a layout group.
    virtual void Arrange(const Rect& /*rect*/) {}

    /// What the component is to drawing and hit testing.
    enum class Role : std::uint8_t { None, Graphic, Collider, CanvasGroup, Highlight, Clip, SortingGroup, Canvas };
    Role _role = Role::None;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Layout;
    friend class DrawList;

    template <class Listener>
    static Listener Bind(Listener listener) {
        return listener;
    }
    template <class Self, class Result, class... Parameters>
    auto Bind(Result (Self::*method)(Parameters...)) {
        return [self = static_cast<Self*>(this), method](Parameters... args) { (self->*method)(args...); };
    }
    template <class Self, class Result, class... Parameters>
    auto Bind(Result (Self::*method)(Parameters...) const) {
        return [self = static_cast<Self*>(this), method](Parameters... args) { (self->*method)(args...); };
    }

    void Keep(Subscription subscription, bool untilDestroyed);
    void Call(void (Component::*hook)());
    void WakeIfDue();
    void RefreshLive();
    void StartIfDue();

    SceneObject* _object = nullptr;
    std::vector<Subscription> _whileEnabled;
    std::vector<Subscription> _untilDestroyed;
    bool _enabled = true;
    bool _built = false;
    bool _awake = false;
    bool _live = false;
    bool _started = false;
    bool _scheduled = false;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
};

}  // namespace velmora
