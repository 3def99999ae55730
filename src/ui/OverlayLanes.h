#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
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

    /// Sets `holder`'s width for the lane: the lane's, from `narrowest` (the least that its content fits) up to
    /// `widest`, in canvas units. Answers the scale that makes it fit a lane narrower than that; 1 while it is closed.
    static float Fit(OverlayLane lane, SceneObject& holder, float widest, float narrowest);
    /// Stands `holder`, whose parent is unscaled in a canvas, in the lane for `rider`: under the riders that asked
    /// before it, at its scaled size. Answers false and leaves it where it is when the lane is closed or holds no room
    /// for it yet.
    static bool Place(OverlayLane lane, const void* rider, SceneObject& holder);
    /// Whether `rider` would find room now, for a holder of that height in canvas units.
    static bool HasRoom(OverlayLane lane, const void* rider, float height, const SceneObject& inside);
    static void Leave(const void* rider);
    /// Whether `rider` stands in, or waits for, some lane.
    static bool Rides(const void* rider);
};

/// Stands its object in a lane from Ride until Leave, asking for room every frame; fitted to the lane's width, and
/// scaled down where the lane is narrower than its content. It stays where it is while it waits for room, or while
/// the lane is closed, so that its owner can keep it out of sight meanwhile or give it a place of its own.
class LaneRider : public Component {
public:
    /// In canvas units: the width that it takes where there is room, and the least that its content fits.
    LaneRider(OverlayLane lane, float widest, float narrowest) : _lane(lane), _widest(widest), _narrowest(narrowest) {}

    void Ride();
    void Leave();
    bool IsRiding() const { return _isRiding; }
    /// Stands in its lane in this frame.
    bool IsPlaced() const { return _isPlaced; }
    bool IsLaneOpen() const { return OverlayLanes::IsOpen(_lane); }

protected:
    void LateUpdate() override;
    void WhenDisabled() override { Leave(); }

private:
    OverlayLane _lane;
    float _widest;
    float _narrowest;
    bool _isRiding = false;
    bool _isPlaced = false;
};

}  // namespace velmora
