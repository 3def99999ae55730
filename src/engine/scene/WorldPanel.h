#pragma once

#include "engine/scene/Modifiers.h"

namespace velmora {

/// A piece of the world that is laid out in finer units, so that interface layouts and styles can stand in it. It owns
/// its object's scale: animate the parent or a child.
class WorldPanel : public SortingGroup {
public:
    /// `unit` is the length of one of its units in the world.
    WorldPanel(float unit, int order) : SortingGroup(order), _unit(unit) {}

    float Unit() const { return _unit; }

protected:
    void Build(SceneObject& root) override { root.SetScale(_unit); }

private:
    float _unit;
};

}  // namespace velmora
