#include "screens/table/TableLanes.h"

#include "engine/scene/Camera.h"
#include "screens/rack/TableGeometry.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

/// A pile's frame reaches a little past its slot; the stack's counter hangs past its outer edge.
constexpr Vec2 PileFrame{1.7f, 2.45f};
constexpr float CounterReach = 0.45f;
/// From a seat's centre to its inner edge: its league badge and the dealer's key stand beside the picture.
constexpr float SeatReach = 2.3f;
/// Felt left bare around a lane, in world units.
constexpr float Clearance = 0.15f;

Rect ToScreen(Vec2 min, Vec2 max) {
    const Vec2 a = Camera::ToScreen(min), b = Camera::ToScreen(max);
    return {glm::min(a, b), glm::abs(b - a)};
}

/// From the side seat's inner edge to the middle tile's outer edge, and between that side's piles. `side` is -1 for
/// the left, 1 for the right.
Rect BandArea(float side, int seat, int upperPile, int lowerPile, Vec2 middle) {
    const TableGeometry table = TableGeometry::Current();
    const float seatEdge = std::abs(table.Seat(seat).x) - SeatReach - Clearance;
    const float middleEdge = std::abs(middle.x) + TableGeometry::TileSize.x / 2 + CounterReach + Clearance;
    const float top = table.Pile(upperPile).y - PileFrame.y / 2 - Clearance;
    const float bottom = table.Pile(lowerPile).y + PileFrame.y / 2 + Clearance;
    if (seatEdge <= middleEdge || top <= bottom) return {};
    return ToScreen({side * middleEdge, bottom}, {side * seatEdge, top});
}

}  // namespace

Rect TableLanes::MessagesArea() {
    const TableGeometry table = TableGeometry::Current();
    return BandArea(-1, 3, 2, 3, table.Stack());
}

Rect TableLanes::CardsArea() {
    const TableGeometry table = TableGeometry::Current();
    return BandArea(1, 1, 1, 0, table.Indicator());
}

void TableLanes::WhenEnabled() {
    OverlayLanes::Open(OverlayLane::Messages, &TableLanes::MessagesArea, this);
    OverlayLanes::Open(OverlayLane::Cards, &TableLanes::CardsArea, this);
}

void TableLanes::WhenDisabled() {
    OverlayLanes::Close(OverlayLane::Messages, this);
    OverlayLanes::Close(OverlayLane::Cards, this);
}

}  // namespace velmora
