#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::svg {

/// Blurs premultiplied 32-bit pixels in place, by these deviations in pixels across and down: three box blurs along
/// each axis, as near a Gaussian as the eye can tell.
void GaussianBlur(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride, double deviationX,
                  double deviationY);

}  // namespace velmora::svg
