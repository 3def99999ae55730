/*
 * Implements rectangle tests and the 2D transforms that are chained from an object's space to its
 * parent's.
 */
#include "engine/base/Geometry.h"

#include <numbers>

namespace velmora {

// The left and bottom edges belong to the rectangle, the right and top do not, so neighbours
// sharing an edge never both claim a point.
bool Rect::Contains(Vec2 point) const {
    return point.x >= Min.x && point.y >= Min.y && point.x < Min.x + Size.x && point.y < Min.y + Size.y;
}

Rect Rect::Intersect(const Rect& other) const {
    const float left = std::max(Min.x, other.Min.x);
    const float bottom = std::max(Min.y, other.Min.y);
    const float right = std::min(Min.x + Size.x, other.Min.x + other.Size.x);
    const float top = std::min(Min.y + Size.y, other.Min.y + other.Size.y);
    // Rectangles that don't meet give a size of zero rather than a negative one.
    return {{left, bottom}, {std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)}};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {{cos * scale.x, sin * scale.x}, {-sin * scale.y, cos * scale.y}, position};
}

// The inner transform is applied to a point first, then this one.
Affine Affine::operator*(const Affine& inner) const {
    const auto turn = [this](Vec2 v) { return Vec2{X.x * v.x + Y.x * v.y, X.y * v.x + Y.y * v.y}; };
    return {turn(inner.X), turn(inner.Y), *this * inner.Origin};
}

Affine Affine::Inverse() const {
    const float determinant = X.x * Y.y - X.y * Y.x;
    if (std::abs(determinant) < 1e-12f) return {{0, 0}, {0, 0}, {1e9f, 1e9f}};
    Affine inverse{Vec2{Y.y, -X.y} / determinant, Vec2{-Y.x, X.x} / determinant, {}};
    // The origin is still zero here, so the product only turns and scales.
    inverse.Origin = -(inverse * Origin);
    return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
    // Absolute values add up each side's reach: a 4 by 2 box turned 90 degrees becomes about 2 by
    // 4.
    const Vec2 size{std::abs(X.x) * rect.Size.x + std::abs(Y.x) * rect.Size.y,
                    std::abs(X.y) * rect.Size.x + std::abs(Y.y) * rect.Size.y};
    return Rect::Around(*this * rect.Centre(), size);
}

}  // namespace velmora
