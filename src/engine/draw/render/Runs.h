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
/// Draws the frame on screen again, scaled to the window's present size: what the window shows while a new size
/// waits for its pictures, rather than the frame before cut or with bare edges. False where no frame was shown yet.
bool ShowOnScreenScaled();
/// As the renderer closes, with the textures the frame on screen held.
void ForgetOnScreen();

}  // namespace velmora::render
