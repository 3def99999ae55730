#include "engine/draw/svg/Gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmora::svg {

namespace {

/// Steps along the gradient: more than a large picture has pixels across one, so no band shows.
constexpr int Steps = 2048;
/// Smaller than this, a gradient costs cairo little, less than a picture of its own would.
constexpr double FewestPixels = 64 * 64;
/// 16 MB at most beside the painting; a larger picture is painted in bands, each of which works out its own rows.
constexpr double MostPixels = 2048.0 * 2048;

/// Nearer than this, two stops change colour too fast for the steps: over two levels between one and the next.
constexpr float CloseStops = 1.0f / 32;

using Ramp = std::array<std::uint32_t, Steps + 1>;

/// Premultiplied pixels along the gradient, padded at its ends. Alpha and colour are each interpolated, and the colour
/// then multiplied by the alpha, as cairo does its own.
void FillRamp(Ramp& ramp, std::span<const GradientStop> stops, float opacity) {
    const auto channel = [](std::uint32_t colour, int shift) { return static_cast<float>(colour >> shift & 255); };
    std::size_t next = 0;
    for (int step = 0; step <= Steps; ++step) {
        const float at = static_cast<float>(step) / Steps;
        while (next < stops.size() && stops[next].Offset <= at) ++next;
        const GradientStop& left = stops[next == 0 ? 0 : next - 1];
        const GradientStop& right = stops[std::min(next, stops.size() - 1)];
        const float span = right.Offset - left.Offset;
        const float mix = span > 0 ? std::clamp((at - left.Offset) / span, 0.f, 1.f) : 0.f;
        const auto lerp = [&](float a, float b) { return a + (b - a) * mix; };
        const float alpha =
            lerp(channel(left.Colour, 0) * left.Opacity, channel(right.Colour, 0) * right.Opacity) * opacity;
        std::uint32_t pixel = static_cast<std::uint32_t>(alpha + 0.5f) << 24;
        for (const int shift : {24, 16, 8}) {
            const float value = lerp(channel(left.Colour, shift), channel(right.Colour, shift)) / 255 * alpha;
            pixel |= static_cast<std::uint32_t>(value + 0.5f) << (shift - 8);
        }
        ramp[step] = pixel;
    }
}

}  // namespace

bool SetWorkedOutGradient(cairo_t* cairo, const GradientShape& shape, std::span<const GradientStop> stops,
                          float opacity, const cairo_matrix_t& toGradient, double reach) {
    if (stops.size() < 2) return false;
    // Each pixel takes the nearest step of the ramp, so stops too close for its steps to follow, a hard edge above
    // all, are left to cairo, which works out each pixel's own place.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const bool differ = stops[i].Colour != stops[i - 1].Colour || stops[i].Opacity != stops[i - 1].Opacity;
        if (differ && stops[i].Offset - stops[i - 1].Offset < CloseStops) return false;
    }
    const double dx = shape.X2 - shape.X1, dy = shape.Y2 - shape.Y1;
    const double length = shape.IsRadial ? shape.X2 : dx * dx + dy * dy;
    if (!(length > 0) || !std::isfinite(length)) return false;

    // What the path may touch, in pixels, of the clip. The path is kept in pixels, whatever the matrix.
    double x1, y1, x2, y2;
    cairo_path_extents(cairo, &x1, &y1, &x2, &y2);
    if (!(x1 <= x2 && y1 <= y2)) return false;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto& [x, y] : {std::pair{x1 - reach, y1 - reach},
                               {x2 + reach, y1 - reach},
                               {x1 - reach, y2 + reach},
                               {x2 + reach, y2 + reach}}) {
        double deviceX = x, deviceY = y;
        cairo_user_to_device(cairo, &deviceX, &deviceY);
        left = std::min(left, deviceX), right = std::max(right, deviceX);
        top = std::min(top, deviceY), bottom = std::max(bottom, deviceY);
    }
    cairo_matrix_t toDevice;
    cairo_get_matrix(cairo, &toDevice);
    cairo_identity_matrix(cairo);
    double clipLeft, clipTop, clipRight, clipBottom;
    cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
    cairo_set_matrix(cairo, &toDevice);
    left = std::floor(std::max(left, clipLeft)), top = std::floor(std::max(top, clipTop));
    right = std::ceil(std::min(right, clipRight)), bottom = std::ceil(std::min(bottom, clipBottom));
    if (!(left < right && top < bottom)) return false;
    const double pixels = (right - left) * (bottom - top);
    if (!(pixels >= FewestPixels && pixels <= MostPixels)) return false;

    cairo_matrix_t fromDevice = toDevice, m;
    if (cairo_matrix_invert(&fromDevice) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_multiply(&m, &fromDevice, &toGradient);

    const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    // Every pixel is written, so they are not cleared first as cairo's own surfaces are.
    const int stride = width * 4;
    auto* data = new unsigned char[static_cast<std::size_t>(stride) * height];
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    static const cairo_user_data_key_t owned{};
    if (cairo_surface_set_user_data(surface, &owned, data, [](void* pixels) {
            delete[] static_cast<unsigned char*>(pixels);
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        delete[] data;
        return false;
    }
    static thread_local Ramp ramp;
    FillRamp(ramp, stops, opacity);
    std::vector<float> along(static_cast<std::size_t>(width));
    const auto acrossX = static_cast<float>(m.xx), acrossY = static_cast<float>(m.yx);
    for (int row = 0; row < height; ++row) {
        // The gradient at each pixel's centre; one pixel across moves it by the matrix's first column.
        const double px = left + 0.5, py = top + row + 0.5;
        const auto startX = static_cast<float>(m.xx * px + m.xy * py + m.x0 - shape.X1);
        const auto startY = static_cast<float>(m.yx * px + m.yy * py + m.y0 - shape.Y1);
        if (shape.IsRadial) {
            const auto scale = static_cast<float>(Steps / shape.X2);
            for (int x = 0; x < width; ++x) {
                const float gx = startX + acrossX * x, gy = startY + acrossY * x;
                along[x] = std::sqrt(gx * gx + gy * gy) * scale;
            }
        } else {
            const auto ux = static_cast<float>(dx * Steps / length), uy = static_cast<float>(dy * Steps / length);
            for (int x = 0; x < width; ++x) along[x] = (startX + acrossX * x) * ux + (startY + acrossY * x) * uy;
        }
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        // A matrix that is nearly flat may give a place that is no number, which takes the first step.
        for (int x = 0; x < width; ++x) {
            const float at = along[x] + 0.5f;
            out[x] = ramp[at > 0 ? static_cast<std::size_t>(std::min(at, static_cast<float>(Steps))) : 0];
        }
    }
    cairo_surface_mark_dirty(surface);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    // User space to the picture's pixels: to the device, then to the corner it starts at.
    cairo_matrix_t toPixels, shift;
    cairo_matrix_init_translate(&shift, -left, -top);
    cairo_matrix_multiply(&toPixels, &toDevice, &shift);
    cairo_pattern_set_matrix(pattern, &toPixels);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cairo, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

}  // namespace velmora::svg
