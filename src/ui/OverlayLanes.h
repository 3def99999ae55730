#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace velmora {

class CanvasGroup;

/// The two lanes that a page may lend to what passes over it: short messages, and cards that ask for an answer.
enum class OverlayLane { Messages, Cards };

/// How a rider waits for room. One that must be read at once goes before all that can wait: the lane makes room for
/// it by taking them down to a smaller size, and past that they give it their place and are out of sight meanwhile.
/// Of those that must be read at once, the newest goes first, since those before it have their time back once it
/// has gone; but one whose time runs out whether it is seen or not (an offer good for a few seconds) keeps its place
/// once up, and goes before them all.
enum class LaneClaim { Waits, AtOnce, Keeps };

/// What a box over a popup may lie over where the popup leaves no room beside what it draws: only where it draws
/// nothing, for what arrives unasked, or its pictures too, for what answers the player's doing there.
enum class OverPopup { Nothing, Pictures };

/// Room that a page lends to what passes over it, so that nothing laid over it hides what the player must see there,
/// nor another overlay. The page opens its lanes while it is up, and protects the places in them that the player
/// needs at times (the ending's ribbon, say): a lane is then the roomiest stretch of it that they leave. An overlay
/// that finds its lane open stands in it, under those that took room before it; where there is no room left, the
/// lane takes them all down to a smaller size, and past that the newcomer waits until some is given back.
///
/// Riders ask every frame while they are shown or waiting, and one that stops asking gives its room back.
class OverlayLanes {
public:
    /// In screen pixels, measured anew on every call; empty while there is no room.
    using Area = std::function<Rect()>;

    /// A page closes only the lanes that it opened, so that the next page may open its own before it closes.
    static void Open(OverlayLane lane, Area area, const void* page);
    /// Lends both lanes one floor, which they divide as what the page protects leaves room: the cards take its
    /// tallest stretch, two columns of `column` (reference units) wide or one where that leaves room beside them, and
    /// the messages the tallest of the rest a column wide, else a narrower one; where nothing is left, they stand
    /// together in the cards' room.
    static void OpenShared(Area floor, float column, const void* page);
    static void Close(OverlayLane lane, const void* page);
    /// Keeps every lane clear of `area` from now until Unprotect.
    static void Protect(const void* owner, Area area);
    static void Unprotect(const void* owner);
    /// Lent by a page, though what it protects may leave no room in it for now.
    static bool IsOpen(OverlayLane lane);
    /// The width that a rider may take, in the units of `inside`'s canvas; none while the lane is closed.
    static std::optional<float> Width(OverlayLane lane, const SceneObject& inside);

    /// Sets `holder`'s width for the lane: the lane's, from `narrowest` (the least that its content fits) up to
    /// `widest`, in canvas units. Answers the scale that makes it fit a lane narrower than that; 1 while it is closed.
    static float Fit(OverlayLane lane, SceneObject& holder, float widest, float narrowest);
    /// Stands `holder`, whose parent is unscaled in a canvas, in the lane for `rider`: under the riders whose turn
    /// comes before its own, at its scaled size, which the lane may take down further to make room and sets on the
    /// holder. Answers false and leaves it where it is when the lane is closed or holds no room for it now.
    static bool Place(OverlayLane lane, const void* rider, SceneObject& holder, LaneClaim claim = LaneClaim::Waits);
    /// Whether `rider` would find room now, for a holder of that height in canvas units.
    static bool HasRoom(OverlayLane lane, const void* rider, float height, const SceneObject& inside);
    /// Whether a holder of that size, in the units of `inside`'s canvas, fits the lane's room by itself at a size that
    /// still reads; one that does not is taken down further to fit, so that it never lies over what the lane keeps
    /// clear. True while the lane is closed.
    static bool FitsAlone(OverlayLane lane, Vec2 size, const SceneObject& inside);
    static void Leave(const void* rider);
    /// Whether `rider` stands in, or waits for, some lane.
    static bool Rides(const void* rider);
    /// Whether some rider stands in, or waits for, that lane; and whether one found no room there when it last asked,
    /// so that a page may lend more for as long as they ride.
    static bool IsRidden(OverlayLane lane);
    static bool IsWaitedFor(OverlayLane lane);

    /// Where a box of one of `sizes` (screen pixels, the first that fits) stands clear of all that `branch` draws at
    /// rest, as near as it can to `wanted`: for what passes over a popup, which lends it all the room around what it
    /// shows. Where that leaves no room, inside a frame that covers most of the window, clear of what else it draws.
    /// With `over` at Pictures, past that, clear of the branch's words and controls, over its pictures but not across
    /// a panel's edge; and at last clear of words and controls alone. It looks within each of `within` in turn, then
    /// in the whole window; none where it finds no room, and the box then waits.
    /// It keeps clear of what else stands over the popup too, as `StandsBeside` says, but for `owner`'s own.
    static std::optional<Rect> ClearOf(SceneObject& branch, const std::vector<Vec2>& sizes, Vec2 wanted, OverPopup over,
                                       std::vector<Rect> within = {}, const void* owner = nullptr);
    /// Where `owner` stands over a popup in this frame (screen pixels), fading in or out included: what looks for room
    /// there after it keeps clear of it until it stops saying so.
    static void StandsBeside(const void* owner, Rect place);
    /// The room that the lane has now, in screen pixels: the roomiest stretch that what its page protects leaves.
    static Rect Room(OverlayLane lane);
};

/// Keeps what passes over the page clear of its object while that is shown.
class ProtectedPlace : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

/// Stands its object in a lane from Ride until Leave, asking for room every frame; fitted to the lane's width, and
/// scaled down where the lane is narrower than its content. It stays where it is while it waits for room, or while
/// the lane is closed, so that its owner can keep it out of sight meanwhile or give it a place of its own; once shown,
/// it is out of sight while the lane has no room for it.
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
    /// Waits until it has been in sight for `time`: its time stops while the lane has no room for it.
    Task<> InSight(Seconds time);

protected:
    void LateUpdate() override;
    void WhenDisabled() override { Leave(); }

private:
    OverlayLane _lane;
    float _widest;
    float _narrowest;
    bool _isRiding = false;
    bool _isPlaced = false;
    CanvasGroup* _veil = nullptr;
};

}  // namespace velmora
