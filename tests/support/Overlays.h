#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/SceneObject.h"

namespace velmora {

struct ShownOverlay {
    std::string Name;
    /// Screen pixels.
    Rect Area;
    const SceneObject* Body;
};

/// The body of every popup that passes over the game and is up and seen: the toasts and the friends' cards.
std::vector<ShownOverlay> ShownPassingOver();

}  // namespace velmora
