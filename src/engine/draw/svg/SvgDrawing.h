#pragma once

#include <cairo.h>

#include "engine/base/Geometry.h"

namespace velmora {

/// A picture in the part of SVG that our art is made of, parsed once and then only read, so that several threads may
/// paint one at once. It holds about twice its file: references are resolved, shapes made paths, alike styles shared.
class SvgDrawing {
public:
    SvgDrawing();
    ~SvgDrawing();
    SvgDrawing(SvgDrawing&&) noexcept;
    SvgDrawing& operator=(SvgDrawing&&) noexcept;

    /// Throws std::runtime_error saying what is wrong.
    static SvgDrawing Parse(std::string_view document);

    /// The width and height of the root in pixels where it states both, else its view box; zero when neither.
    Vec2 Size() const { return _size; }
    /// Paints the whole picture into the rectangle from (0, 0) to `viewport` in the cairo's current space, placed as
    /// the root's view box asks (in the middle and whole, when it says nothing).
    void Paint(cairo_t* cairo, Vec2 viewport) const;
    /// Whether any of it is filtered, which makes a pixel depend on those around it: such a picture is painted whole.
    bool IsFiltered() const { return _isFiltered; }
    /// Roughly what it holds in memory.
    size_t Bytes() const;

    struct Node;
    struct Style;

private:
    friend class SvgBuilder;
    friend class SvgPainter;

    std::vector<Node> _nodes;
    /// Shared by the nodes that state the same.
    std::vector<Style> _styles;
    /// Path data: one operation each, and the points that each takes.
    std::vector<std::uint8_t> _operations;
    std::vector<float> _points;
    /// Dash patterns, and the stops' offsets and gradients' numbers where they do not fit in a node.
    std::vector<float> _numbers;
    std::vector<std::string> _texts;
    std::vector<cairo_matrix_t> _transforms;
    Vec2 _size{};
    /// The root's view box, or its width and height.
    std::array<float, 4> _viewBox{};
    /// Where the view box goes in a viewport of other proportions; negative to stretch it.
    Vec2 _align{0.5f, 0.5f};
    bool _slice = false;
    bool _isFiltered = false;
};

}  // namespace velmora
