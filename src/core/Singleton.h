#pragma once

#include <atomic>
#include <mutex>
#include <typeinfo>

#include "engine/scene/Scene.h"

namespace velmora {

namespace detail {
/// An inactive object named after the type, to carry a manager that the scene did not have.
SceneObject* NewSingletonObject(const std::type_info& type);
void WarnSingletonIsGone(const std::type_info& type);
}  // namespace detail

/// The base of the managers: the one instance is the one in the scene, or is made on first use.
template <class T>
class MonoSingleton : public Component {
public:
    /// Null, with a warning, once the instance is destroyed or the program has quit.
    static T* Instance() {
        if (_shuttingDown || Scene::HasQuit()) {
            detail::WarnSingletonIsGone(typeid(T));
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto* object = detail::NewSingletonObject(typeid(T));
            object->template Add<T>();
            object->SetActive(true);
        }
        return static_cast<T*>(_instance);
    }

protected:
    MonoSingleton() {
        std::lock_guard lock(_lock);
        if (!_instance) _instance = this;
    }
    ~MonoSingleton() override {
        if (_instance == this) _shuttingDown = true;
    }

private:
    static inline std::atomic<bool> _shuttingDown = false;
    static inline std::recursive_mutex _lock;
    static inline MonoSingleton* _instance = nullptr;
};

/// A component that is reachable through its type from the moment it is added; the latest one wins.
template <class T>
class StaticInstance : public Component {
public:
    static T* Instance() { return static_cast<T*>(_instance); }

protected:
    explicit StaticInstance(bool replacesAnother = true) {
        if (replacesAnother || !_instance) _instance = this;
    }
    ~StaticInstance() override {
        if (IsTheInstance()) _instance = nullptr;
    }
    bool IsTheInstance() const { return _instance == this; }

private:
    static inline StaticInstance* _instance = nullptr;
};

/// The first one wins, and a second destroys its own object. An override of WhenAwake calls this one first.
template <class T>
class Singleton : public StaticInstance<T> {
protected:
    Singleton() : StaticInstance<T>(false) {}
    void WhenAwake() override {
        if (!this->IsTheInstance()) this->Destroy();
    }
};

/// The game never replaces its scene, so every singleton is persistent.
template <class T>
using PersistentSingleton = Singleton<T>;

}  // namespace velmora
