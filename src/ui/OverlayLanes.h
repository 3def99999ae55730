#pragma once

#include <functional>
#include <optional>

#include "engine/scene/SceneObject.h"

namespace velmora {

/// The two lanes that a page may lend to what passes over it: short messages, and cards that ask for an answer.
enum class OverlayLane { Messages, Cards };

/// Room that a page lends to what passes over it, so that nothing laid over it hides what the player must see there,
/// nor another overlay. The page opens its lanes while it is up. An overlay that finds its lane open stands in it,
/// under those that took room before it; one that finds no room left waits until some is given back.
///
/// Riders ask every frame while they are shown or waiting, and one that stops asking gives its room back.
class OverlayLanes {
public:
    /// In screen pixels, measured anew on every call; empty while there is no room.
    using Area = std::function<Rect()>;

    static void Open(OverlayLane lane, Area area);
    static void Close(OverlayLane lane);
    static bool IsOpen(OverlayLane lane);
    /// The width that a rider may take, in the units of `inside`'s canvas; none while the lane is closed.
    static std::optional<float> Width(OverlayLane lane, const SceneObject& inside);

    /// Stands `holder`, an unscaled object pinned in a canvas, in the lane for `rider`: under the riders that asked
    /// before it. Answers false and leaves it where it is when the lane is closed or holds no room for it yet.
    static bool Place(OverlayLane lane, const void* rider, SceneObject& holder);
    /// Whether `rider` would find room now, for a holder of that height in canvas units.
    static bool HasRoom(OverlayLane lane, const void* rider, float height, const SceneObject& inside);
    static void Leave(const void* rider);
    /// Whether `rider` stands in, or waits for, some lane.
    static bool Rides(const void* rider);
};

}  // namespace velmora
