#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace velmora {

/// The stretches of `area` that none of `taken` reaches, each as tall and as wide as the others let it be. The area
/// itself where nothing reaches it; nothing where it is all taken.
std::vector<Rect> FreeStretches(const Rect& area, const std::vector<Rect>& taken);

/// Of the free stretches, the tallest that is at least `leastWidth` wide, or else the widest; empty when there is none.
Rect RoomyStretch(const Rect& area, const std::vector<Rect>& taken, float leastWidth);

/// Where a box of `size` lies inside `bounds`, at least `gap` from everything in `taken`, with its centre as near to
/// `wanted` as the room allows; none where it fits nowhere.
std::optional<Rect> ClearSpot(Vec2 size, Vec2 wanted, const Rect& bounds, const std::vector<Rect>& taken, float gap);

}  // namespace velmora
