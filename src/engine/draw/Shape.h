#pragma once

#include "engine/draw/Graphic.h"

namespace velmora {

/// Lengths are in the object's units.
struct ShapeStyle {
    /// As a radius: a pill or a circle.
    static constexpr float Round = 1e4f;

    Color Top = Color::Clear;
    Color Bottom = Top;
    float Radius = 0;
    Color Border = Color::Clear;
    float BorderWidth = 0;
    /// A darker edge along the bottom, inside the rectangle, which makes the shape look raised.
    Color Lip = Color::Clear;
    float LipHeight = 0;
    /// The strength of the highlight over the upper half.
    float Gloss = 0;
    /// A shadow or, in a light colour and with no drop, a glow. It lies outside the rectangle.
    Color Shadow = Color::Clear;
    float ShadowBlur = 0;
    float ShadowDrop = 0;

    constexpr ShapeStyle Rounded(float radius) const {
        auto style = *this;
        style.Radius = radius;
        return style;
    }
    constexpr ShapeStyle Bordered(Color color, float width) const {
        auto style = *this;
        style.Border = color;
        style.BorderWidth = width;
        return style;
    }
    constexpr ShapeStyle Filled(Color top, Color bottom) const {
        auto style = *this;
        style.Top = top;
        style.Bottom = bottom;
        return style;
    }
    constexpr ShapeStyle Shadowed(Color color, float blur, float drop = 0) const {
        auto style = *this;
        style.Shadow = color;
        style.ShadowBlur = blur;
        style.ShadowDrop = drop;
        return style;
    }
    bool operator==(const ShapeStyle&) const = default;
};

/// A rounded rectangle with a vertical gradient: every panel, button, bar and glow. Changing its width costs nothing.
class Shape : public Graphic {
public:
    explicit Shape(const ShapeStyle& style = {}) : _style(style) {}

    const ShapeStyle& Style() const { return _style; }
    void SetStyle(const ShapeStyle& style);

protected:
    void Draw(const Painter& painter) override;

private:
    ShapeStyle _style;
    Raster _raster;
    /// The width last drawn of a shape too narrow for a column between its ends.
    float _narrowWidth = 0;
};

}  // namespace velmora
