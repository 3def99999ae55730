/*
 * Runs the single tree of objects one step at a time. Scheduled components feed the start, update
 * and late-update passes, while a list of weak handles gathers objects to be destroyed near the
 * step's end. Components added by posted work, updates, tweens or tasks get their chance to start
 * before the next pass of hooks. Quitting has an order of its own and leaves the root standing
 * without children.
 */
#include "engine/scene/Scene.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Layout.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

SceneObject* root = nullptr;
bool hasQuit = false;
// Enabled components that have yet to start or that have frame steps. Hidden screens are not in it.
std::vector<Component*> scheduled;
std::vector<Weak<SceneObject>> doomed;
std::uint64_t steps = 0;

}  // namespace

SceneObject* Scene::Root() {
    if (!root) {
        root = new SceneObject;
        // With no size, in place of Auto, all the anchors of top-level objects fall on one point,
        // the root's origin.
        root->_size = {0, 0};
    }
    return root;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    const auto search = [&](const auto& self, SceneObject& object) -> void {
        // An inactive object ends the search of its branch, since nothing under it can be active.
        if (!object._active) return;
        if (object._tag == tag) found.push_back(&object);
        for (const auto& child : object._children) self(self, *child);
    };
    search(search, *Root());
    return found;
}

void Scene::Schedule(Component& component) {
    // The flag keeps a component in the list at most once, so that repeated calls cannot run its
    // hooks twice in a pass.
    if (!std::exchange(component._scheduled, true)) scheduled.push_back(&component);
}

void Scene::Doom(SceneObject& object) {
    doomed.emplace_back(&object);
}

// These loops go by index, because hooks add to the list as it is walked.
void Scene::StartNewComponents() {
    for (size_t i = 0; i < scheduled.size(); ++i) scheduled[i]->StartIfDue();
}

std::uint64_t Scene::Steps() {
    return steps;
}

void Scene::Step() {
    ++steps;
    const auto run = [](void (Component::*hook)(), bool Component::* wanted) {
        for (size_t i = 0; i < scheduled.size(); ++i) {
            auto& component = *scheduled[i];
            // These are read at each component's turn, so one that an earlier hook has just held
            // or made no longer live is skipped.
            if (component._live && component._started && component.*wanted && !component.IsFrozen())
                component.Call(hook);
        }
    };
    StartNewComponents();
    MainThreadQueue::Drain();
    StartNewComponents();
    run(&Component::Update, &Component::_hasUpdate);
    Tween::UpdateAll();
    Scheduler::Update();
    StartNewComponents();
    run(&Component::LateUpdate, &Component::_hasLateUpdate);
    DestroyDoomed();
    StartNewComponents();

    // The predicate also rewrites the flag, so that what leaves the list can be scheduled again. A
    // started component with neither frame hook leaves here, while a live one still waiting to
    // start stays.
    std::erase_if(scheduled, [](Component* component) {
        component->_scheduled =
            component->_live && (!component->_started || component->_hasUpdate || component->_hasLateUpdate);
        return !component->_scheduled;
    });
}

void Scene::DestroyDoomed() {
    while (!doomed.empty()) {
        // Taking the list first lets hooks doom more objects without disturbing this loop; the
        // outer loop then goes round again for those.
        for (const auto& handle : std::exchange(doomed, {})) {
            SceneObject* object = handle;
            // An object doomed along with its ancestor may already have been freed with it.
            if (!object) continue;
            object->SetActive(false);
            for (auto* component : object->ComponentsInChildren()) {
                if (component->_awake) component->Call(&Component::WhenDestroyed);
            }
            Free(*object);
        }
    }
}

// Needs an object with a parent, since Detach reads it. WhenDestroyed is not called from here:
// DestroyDoomed does that beforehand.
void Scene::Free(SceneObject& object) {
    // Tasks end while the whole branch still stands, since their locals may point into it.
    const auto endLives = [](const auto& self, SceneObject& branch) -> void {
        for (auto* component : branch.Components()) {
            component->_whileEnabled.clear();
            component->_untilDestroyed.clear();
            component->EndLife();
            // The list holds plain pointers, so one left behind would dangle in the next pass.
            if (component->_scheduled) std::erase(scheduled, component);
        }
        branch.EndLife();
        for (auto* child : branch.Children()) self(self, *child);
    };
    endLives(endLives, object);
    // Detach hands over ownership, and dropping its result deletes the whole branch.
    object.Detach();
}

void Scene::ForEachAwake(const std::function<void(Component&)>& visit) {
    for (auto* component : Root()->ComponentsInChildren()) {
        if (component->_awake && component->IsActive())
            Guarded(component->Object()->Name(), [&] { visit(*component); });
    }
}

void Scene::NotifyFocus(bool hasFocus) {
    ForEachAwake([=](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Scene::NotifyPause(bool isPaused) {
    ForEachAwake([=](Component& component) { component.OnApplicationPause(isPaused); });
}

void Scene::Quit() {
    if (hasQuit) return;
    ForEachAwake([](Component& component) { component.OnApplicationQuit(); });
    const auto branches = Root()->Children();
    for (auto branch = branches.rbegin(); branch != branches.rend(); ++branch) (*branch)->SetActive(false);

    // While the managers can still be reached: a task's locals may use them as they are destroyed.
    for (auto* component : Root()->ComponentsInChildren()) component->CancelTasks();
    Scheduler::Shutdown();
    Tween::KillAll();
    // Set before the branches are freed, so that destructors asking HasQuit already get true.
    hasQuit = true;
    while (root->ChildCount() > 0) Free(*root->_children.back());
    doomed.clear();
    MainThreadQueue::Clear();
}

bool Scene::HasQuit() {
    return hasQuit;
}

}  // namespace velmora
