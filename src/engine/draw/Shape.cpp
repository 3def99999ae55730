/*
 * Paints rounded rectangles with their shadow, lip, gradient, gloss and border through cairo, and
 * draws them at whatever width is asked by stretching one column of the picture. Shape::Draw asks
 * its raster for a picture no wider than the two ends need, and Paint makes it from copies of the
 * style and the fit, so the job does not lean on the Shape. Draw works back from the finished
 * picture where its ends lie, so it must count margins and whole pixels just as Paint does. A
 * changed style, or a changed width of a narrow shape, invalidates the raster.
 */
#include "engine/draw/Shape.h"

#include <numbers>

#include "engine/draw/Cairo.h"

namespace velmora {
namespace {

/// Room around the body, in pixels, for the shadow and for a soft edge when turned.
int MarginOf(const ShapeStyle& style, float scale) {
    // A blur of 8 and a drop of 4 at scale 2 give 1 + 24 = 25 pixels on each side.
    return 1 + static_cast<int>(std::ceil((style.ShadowBlur + style.ShadowDrop) * scale));
}

void FillGradient(cairo_t* cairo, double top, double height, Color from, Color to) {
    const Owned<cairo_pattern_t, cairo_pattern_destroy> gradient(cairo_pattern_create_linear(0, top, 0, top + height));
    cairo_pattern_add_color_stop_rgba(gradient.get(), 0, from.R, from.G, from.B, from.A);
    cairo_pattern_add_color_stop_rgba(gradient.get(), 1, to.R, to.G, to.B, to.A);
    cairo_set_source(cairo, gradient.get());
    cairo_fill(cairo);
}

// Rings that grow darker toward the body stand in for a blur, at a fraction of its cost.
void PaintShadow(cairo_t* cairo, const ShapeStyle& style, float scale, double width, double height, double radius) {
    const double blur = style.ShadowBlur * scale;
    const double drop = style.ShadowDrop * scale;
    const int rings = std::clamp(static_cast<int>(blur * 1.5), 1, 20);
    cairo_save(cairo);
    // Each ring replaces what lies under it instead of adding to it, so the alpha at a point is
    // that of the innermost ring there.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    for (int ring = 1; ring <= rings; ++ring) {
        const float depth = static_cast<float>(ring) / rings;
        // The spread runs from just under the blur down to minus half of it: a blur of 8 pixels
        // makes 12 rings, from 7 outside the body to 4 inside.
        const double spread = blur * (1 - 1.5 * depth);
        AddRoundedRect(cairo, -spread, drop - spread, width + 2 * spread, height + 2 * spread, radius + spread);
        SetSource(cairo, style.Shadow.WithAlpha(style.Shadow.A * glm::smoothstep(0.0f, 1.0f, depth)));
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}

Bitmap Paint(const ShapeStyle& style, Vec2 size, float scale) {
    const int margin = MarginOf(style, scale);
    const int width = WholePixels(size.x * scale);
    const int height = WholePixels(size.y * scale);
    // An oversized radius such as ShapeStyle::Round ends here at half the shorter side, which
    // gives a pill or a circle.
    const double radius = std::min<double>(style.Radius * scale, std::min(width, height) / 2.0);
    const double face = height - style.LipHeight * scale;

    Bitmap bitmap(width + 2 * margin, height + 2 * margin);
    const auto owner = DrawOn(bitmap);
    cairo_t* cairo = owner.get();
    cairo_translate(cairo, margin, margin);
    if (style.Shadow.A > 0) PaintShadow(cairo, style, scale, width, height, radius);
    if (style.LipHeight > 0) {
        // The lip is the face's own outline moved down by the lip's height, so only its lower edge
        // shows once the face is painted over it.
        AddRoundedRect(cairo, 0, height - face, width, face, radius);
        SetSource(cairo, style.Lip);
        cairo_fill(cairo);
    }
    AddRoundedRect(cairo, 0, 0, width, face, radius);
    FillGradient(cairo, 0, face, style.Top, style.Bottom);
    if (style.Gloss > 0) {
        const double inset = std::min(radius * 0.25, face * 0.06);
        AddRoundedRect(cairo, inset, inset, width - 2 * inset, face * 0.46, radius - inset);
        FillGradient(cairo, inset, face * 0.46, Color::White.WithAlpha(style.Gloss),
                     Color::White.WithAlpha(style.Gloss * 0.4f));
    }
    if (style.BorderWidth > 0) {
        const double line = std::max(1.0f, style.BorderWidth * scale);
        // Cairo strokes half of the line on each side of the path, so the path runs half a line
        // inside the face and the border does not spill out.
        AddRoundedRect(cairo, line / 2, line / 2, width - line, face - line, radius - line / 2);
        SetSource(cairo, style.Border);
        cairo_set_line_width(cairo, line);
        cairo_stroke(cairo);
    }
    return bitmap;
}

}  // namespace

void AddRoundedRect(cairo_t* cairo, double x, double y, double width, double height, double radius) {
    if (width <= 0 || height <= 0) return;
    constexpr double Quarter = std::numbers::pi / 2;
    radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + width - radius, y + radius, radius, -Quarter, 0);
    cairo_arc(cairo, x + width - radius, y + height - radius, radius, 0, Quarter);
    cairo_arc(cairo, x + radius, y + height - radius, radius, Quarter, 2 * Quarter);
    cairo_arc(cairo, x + radius, y + radius, radius, 2 * Quarter, 3 * Quarter);
    cairo_close_path(cairo);
}

void Shape::SetStyle(const ShapeStyle& style) {
    if (std::exchange(_style, style) != style) _raster.Invalidate();
}

void Shape::Draw(const Painter& painter) {
    const Rect& bounds = painter.Bounds;
    if (bounds.IsEmpty()) return;
    // Equal to a style with only a top colour means square corners and one flat colour, which
    // needs no texture.
    if (_style == ShapeStyle{_style.Top}) return painter.Quad(nullptr, bounds, {}, _style.Top);

    // Only the two ends are rasterised; the column between them is stretched.
    const float end = std::max(std::min(_style.Radius, bounds.Size.y / 2), _style.BorderWidth) + _style.ShadowBlur;
    // With radius 12, blur 8 and a resting scale of 1, a 400 wide shape has ends of 20 and is
    // painted 46 wide.
    const Vec2 size{std::min(bounds.Size.x, 2 * end + 6 / painter.RestingPixelScale), bounds.Size.y};
    // Narrower than that, the whole shape is painted, so a new width is a new picture: a bar filling up shows each
    // painting as it comes rather than one stretched. Grown out of narrow, it shows the narrow one cut at its middle,
    // each end as it was painted, until its ends come.
    const float narrow = size.x < bounds.Size.x ? 0 : size.x;
    if (std::exchange(_narrowWidth, narrow) != narrow) _raster.Invalidate();
    const Texture* texture = _raster.Get(
        painter, size,
        [&](const Raster::Fit& fit) {
            const std::string_view style(reinterpret_cast<const char*>(&_style), sizeof _style);
            return fmt::format("shape {} {} {:.4g} {}", WholePixels(fit.Size.x * fit.PixelScale),
                               WholePixels(fit.Size.y * fit.PixelScale), fit.PixelScale, style);
        },
        [&](const Raster::Fit& fit) {
            return [style = _style, fit] { return Paint(style, fit.Size, fit.PixelScale); };
        });
    if (!texture) return;

    const float scale = _raster.Made().PixelScale;
    const float margins = 2.0f * MarginOf(_style, scale);
    const float texels = WholePixels(_raster.Made().Size.x * scale) + margins;
    const float endTexels = std::floor((texels - 1) / 2);
    // The size is counted at the scale the picture was made at, margins included, so the shadow
    // falls outside the bounds.
    const Vec2 whole = Vec2(WholePixels(bounds.Size.x * scale), WholePixels(bounds.Size.y * scale)) + margins;
    painter.Sliced(texture, painter.Snap(Rect::Around(bounds.Centre(), whole / scale)), {endTexels / scale, 0},
                   {endTexels / texels, 0});
}

}  // namespace velmora
