#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/draw/Renderer.h"

/// What the parts of the renderer share: the driver, and the frame being drawn.
namespace velmora::render {

extern SDL_Renderer* driver;
/// Counts the frames drawn; a texture drawn in the present one is in use.
extern std::int64_t drawnFrames;
/// How long a picture painted for a probe is kept from the idle sweeps before it is first drawn, on the unscaled
/// clock: the three seconds an opening is taken to come to rest.
constexpr Seconds LongestAwait = 3s;
/// A capture waits for every picture.
extern bool capturing;
/// Of the walk being drawn, and of the branch being probed.
extern Renderer::Flaws flaws, probed;
/// Of the walk: graphics that a tween grows beyond what their pictures serve, which a frame after a resize waits for.
extern int outgrown;
/// Of the hold: graphics of openings still on their way whose pictures at rest are not yet painted for the window's
/// new size, which a frame after a resize waits for too.
extern int unpaintedAtRest;

/// Whether anything is held back for its pictures, which the player is then waiting for.
bool IsHolding();

inline bool IsNear(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance * std::max(a, b);
}

}  // namespace velmora::render
