#pragma once

#include <cstdint>

#include "engine/scene/Modifiers.h"

/// A frame's geometry, gathered as it is walked and handed to the driver at its end.
namespace velmora::render {

/// Counts the walks, so that a texture knows whether the present one draws with it.
extern std::int64_t walks;
/// Counts the vertices handed to the driver.
extern std::int64_t verticesSubmitted;

/// Clears the screen for a new walk.
void BeginWalk();
/// What is drawn next is cut to that rectangle of the screen, and to a disc where the radius is above 0.
void SetClip(const Rect& clip);
void SetClipDisc(Vec2 centre, float radius);
/// Hands the walk's geometry to the driver.
void Submit();
/// Forgets the walk's geometry unsent, so that the frame before stays on screen; false, with nothing dropped, where
/// part of the walk has gone to the driver already (a texture it drew with went in the middle of it).
bool DropWalk();

}  // namespace velmora::render
