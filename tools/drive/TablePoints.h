#pragma once

#include "engine/base/Geometry.h"
#include "screens/rack/RackLayout.h"

namespace velmora {

class Istaka;

/// Where a finger goes to play, in window pixels.
namespace TablePoints {

/// Throws when the table is not on screen.
Istaka& Rack();
Vec2 Slot(IstakaCoord slot);
/// Throws when that tile is not on the rack.
Vec2 Tile(int id);
Vec2 Stack();
Vec2 LeftPile();
Vec2 OwnPile();

}  // namespace TablePoints

}  // namespace velmora
