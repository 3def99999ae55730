#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

/// The one scene tree and its steps of the frame.
class Scene {
public:
    static SceneObject* Root();

    /// The first component of that type, active or not. It walks the whole tree: not for every frame.
    template <class T>
    static T* Find() {
        return Root()->GetInChildren<T>();
    }
    /// The active objects with that tag.
    static std::vector<SceneObject*> FindWithTag(std::string_view tag);

    /// One frame without input or drawing: posted work, starts, updates, tweens, tasks, late updates, destruction.
    static void Step();
    /// How many steps have been taken.
    static std::uint64_t Steps();

    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool isPaused);
    /// Tells every component, disables the tree from its newest branch to its oldest, then frees it.
    static void Quit();
    static bool HasQuit();

private:
    friend class Component;
    friend class SceneObject;

    static void Schedule(Component& component);
    static void Doom(SceneObject& object);
    static void StartNewComponents();
    static void DestroyDoomed();
    static void Free(SceneObject& object);
    static void ForEachAwake(const std::function<void(Component&)>& visit);
};

}  // namespace velmora
