#pragma once

#include <cairo.h>

#include <numbers>

#include "engine/draw/svg/SvgDrawing.h"

/// What the parser makes of a picture and the painter reads: its nodes, styles and path operations.
namespace velmora::svg {

enum class Kind : std::uint8_t { Hidden, Group, Path, Text, Use, Linear, Radial, Stop, Clip, Mask, Filter, Blur };

struct PaintSpec {
    enum class Type : std::uint8_t { None, Colour, Reference, Current };
    Type type = Type::None;
    /// 0xRRGGBBAA, or the node referred to.
    std::uint32_t value = 0;

    bool operator==(const PaintSpec&) const = default;
};

enum Operation : std::uint8_t { MoveTo, LineTo, CurveTo, Close };

constexpr double Pi = std::numbers::pi;
/// Bounds the cost of a hostile picture whose references fan out.
constexpr int MostPaintedNodes = 50000;
constexpr int DeepestPainting = 64;
/// Pango keeps sizes in ints of 1/1024 pixel; larger sizes than this are not text anyone reads.
constexpr float LargestTextSize = 10000;

}  // namespace velmora::svg

namespace velmora {

/// What an element states itself; the rest it takes from its parent when painted.
struct SvgDrawing::Style {
    enum Bit : std::uint32_t {
        Fill = 1 << 0,
        Stroke = 1 << 1,
        FillOpacity = 1 << 2,
        StrokeOpacity = 1 << 3,
        StrokeWidth = 1 << 4,
        LineCap = 1 << 5,
        LineJoin = 1 << 6,
        MiterLimit = 1 << 7,
        Dashes = 1 << 8,
        DashOffset = 1 << 9,
        FillRule = 1 << 10,
        ClipRule = 1 << 11,
        FontFamily = 1 << 12,
        FontSize = 1 << 13,
        FontWeight = 1 << 14,
        Anchor = 1 << 15,
        LetterSpacing = 1 << 16,
        Colour = 1 << 17,
        Visibility = 1 << 18,
    };
    std::uint32_t set = 0;
    svg::PaintSpec fill, stroke;
    float fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4, dashOffset = 0, fontSize = 16,
          letterSpacing = 0;
    std::uint32_t colour = 0x000000ff;
    std::uint32_t dashFirst = 0;
    std::uint16_t dashCount = 0;
    std::uint16_t fontWeight = 400;
    std::int32_t fontFamily = -1;
    std::uint8_t lineCap = CAIRO_LINE_CAP_BUTT, lineJoin = CAIRO_LINE_JOIN_MITER, fillRule = CAIRO_FILL_RULE_WINDING,
                 clipRule = CAIRO_FILL_RULE_WINDING, anchor = 0, visible = 1;
    // Not inherited.
    bool displayed = true;
    float opacity = 1, stopOpacity = 1;
    std::uint32_t stopColour = 0x000000ff;
    std::int32_t clip = -1, mask = -1, filter = -1;

    bool operator==(const Style&) const = default;
};

struct SvgDrawing::Node {
    enum Flag : std::uint8_t { UserUnits = 1, BoxContent = 2 };
    svg::Kind kind = svg::Kind::Hidden;
    std::uint8_t flags = 0;
    std::int32_t firstChild = -1, next = -1, transform = -1, reference = -1, text = -1;
    /// For a shape, its first operation, how many, and the points where those start. For the others, where their
    /// numbers start: use: x, y. Linear: x1, y1, x2, y2. Radial: cx, cy, r, fx, fy. Stop: offset.
    /// Filter: x, y, width, height. Blur: the deviations. Text: x, y, dy.
    std::uint32_t first = 0, count = 0, points = 0;
    std::uint32_t style = 0;
};

}  // namespace velmora
