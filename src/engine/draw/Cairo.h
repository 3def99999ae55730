#pragma once

// Shared by the drawing sources and their tests, and included by nothing else.

#include <cairo.h>

#include "engine/base/Geometry.h"
#include "engine/draw/Bitmap.h"

namespace velmora {

template <auto Free>
struct FreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

inline Owned<cairo_surface_t, cairo_surface_destroy> SurfaceOf(const Bitmap& bitmap) {
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.Pixels.data()));
    return Owned<cairo_surface_t, cairo_surface_destroy>(cairo_image_surface_create_for_data(
        pixels, CAIRO_FORMAT_ARGB32, bitmap.Width, bitmap.Height, bitmap.Width * 4));
}

inline Owned<cairo_t, cairo_destroy> DrawOn(Bitmap& bitmap) {
    return Owned<cairo_t, cairo_destroy>(cairo_create(SurfaceOf(bitmap).get()));
}

/// Draws on the rows from `top` to `bottom` alone, in the whole bitmap's space.
inline Owned<cairo_t, cairo_destroy> DrawOnRows(Bitmap& bitmap, int top, int bottom) {
    auto* pixels = reinterpret_cast<unsigned char*>(bitmap.Pixels.data() + static_cast<size_t>(top) * bitmap.Width);
    const Owned<cairo_surface_t, cairo_surface_destroy> rows(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, bitmap.Width, bottom - top, bitmap.Width * 4));
    Owned<cairo_t, cairo_destroy> cairo(cairo_create(rows.get()));
    cairo_translate(cairo.get(), 0, -top);
    return cairo;
}

inline void SetSource(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.R, color.G, color.B, color.A);
}

/// Never 0, so that there is always a texture to make.
inline int WholePixels(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

/// The radius is cut down to what fits.
void AddRoundedRect(cairo_t* cairo, double x, double y, double width, double height, double radius);

}  // namespace velmora
