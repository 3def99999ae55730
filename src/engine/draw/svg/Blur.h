#pragma once

#include <cstdint>

namespace velmora::svg {

/// Three box blurs, as near a Gaussian as the eye can tell, along one axis of premultiplied pixels.
void BoxBlur(std::uint8_t* pixels, int length, int lines, int step, int lineStep, double deviation);

}  // namespace velmora::svg
