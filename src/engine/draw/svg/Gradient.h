#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

namespace velmora::svg {

/// A gradient's stop: where it stands along it, and its colour as 0xRRGGBBAA with the stop's opacity apart.
struct GradientStop {
    float Offset;
    std::uint32_t Colour;
    float Opacity;
};

/// A linear gradient from (X1, Y1) to (X2, Y2), or a radial one about (X1, Y1) out to the radius X2, with the
/// focus at its centre; in the gradient's own space.
struct GradientShape {
    bool IsRadial;
    double X1, Y1, X2, Y2;
};

/// Sets the source to the gradient, worked out ahead for every pixel of the clip that the current path may touch,
/// `reach` further out in user space for a stroke; `toGradient` takes user space into the gradient's. Cairo works a
/// gradient out again for each pixel it composites, several times slower, which a large painting feels. False when it
/// is not worth it or cannot be done; the caller sets cairo's own gradient then.
bool SetWorkedOutGradient(cairo_t* cairo, const GradientShape& shape, std::span<const GradientStop> stops,
                          float opacity, const cairo_matrix_t& toGradient, double reach);

}  // namespace velmora::svg
