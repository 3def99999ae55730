#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace velmora {

/// A point or a size. Everywhere in the game x grows to the right and y grows upward.
using Vec2 = glm::vec2;

struct Rect {
    Vec2 Min{};
    Vec2 Size{};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, size}; }
    Vec2 Max() const { return Min + Size; }
    Vec2 Centre() const { return Min + Size / 2.0f; }
    /// The point at that fraction of the width and height.
    Vec2 At(Vec2 fraction) const { return Min + Size * fraction; }
    bool IsEmpty() const { return !(Size.x > 0 && Size.y > 0); }
    bool Contains(Vec2 point) const;
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

struct Insets {
    constexpr Insets(float all = 0) : Insets(all, all) {}
    constexpr Insets(float horizontal, float vertical) : Insets(horizontal, vertical, horizontal, vertical) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    Vec2 Total() const { return {Left + Right, Top + Bottom}; }

    float Left, Top, Right, Bottom;
};

/// Carries points from an object's own space to its parent's, the world's or the screen's.
struct Affine {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin{};

    static Affine From(Vec2 position, float degrees, Vec2 scale);
    Vec2 operator*(Vec2 point) const {
        return {X.x * point.x + Y.x * point.y + Origin.x, X.y * point.x + Y.y * point.y + Origin.y};
    }
    Affine operator*(const Affine& inner) const;
    /// A transform squashed flat has no inverse; this one then sends every point far away.
    Affine Inverse() const;
    Vec2 Scale() const { return {glm::length(X), glm::length(Y)}; }
    /// The upright box around the transformed rectangle.
    Rect Bounds(const Rect& rect) const;
};

struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    static constexpr Color Mix(Color a, Color b, float t) {
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    bool operator==(const Color&) const = default;

    static const Color White, Black, Clear;
};
inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

/// Fractions of a rectangle, for anchors, pivots and alignment.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Anchor

}  // namespace velmora
