/*
 * Picks a flip book's picture from the time since it started, and draws a mask with a round hole
 * as a ring of quads around it. The two classes share no state.
 */
#include "engine/effects/Effects.h"

#include <numbers>

namespace velmora {

void FlipBook::Play() {
    _isPlaying = true;
    _startedAt = Clock::Time();
    SetSprite(_frames.front());
}

void FlipBook::Update() {
    if (!_isPlaying) return;
    const auto frame = static_cast<size_t>((Clock::Time() - _startedAt).count() * _framesPerSecond);
    // At 8 frames a second, four pictures that do not loop end once 0.5 seconds have passed, so
    // the last has its full time.
    _isPlaying = _loops || frame < _frames.size();
    SetSprite(_isPlaying ? _frames[frame % _frames.size()] : _frames.back());
    // Raised after the flag is cleared, so a handler may call Play again.
    if (!_isPlaying) OnFinished.Raise();
}

void CutoutMaskUI::Draw(const Painter& painter) {
    const Rect hole = _hole ? painter.ToScreen.Inverse().Bounds(_hole->ScreenRect()) : Rect{};
    if (hole.IsEmpty()) return painter.Quad(nullptr, painter.Bounds);

    // Spokes run from the hole to the rectangle's edge; one goes through each corner, so that none is cut off.
    constexpr int Spokes = 96;
    constexpr float Pi = std::numbers::pi_v<float>;
    const Rect& bounds = painter.Bounds;
    // Kept inside the rectangle, so that each spoke has an edge to reach even when the hole lies
    // outside.
    const Vec2 centre = glm::clamp(hole.Centre(), bounds.Min, bounds.Max());
    std::vector<float> angles;
    for (int i = 0; i <= Spokes; ++i) angles.push_back(-Pi + 2 * Pi * i / Spokes);
    for (const Vec2 corner : {Anchor::TopLeft, Anchor::TopRight, Anchor::BottomLeft, Anchor::BottomRight}) {
        const Vec2 way = bounds.At(corner) - centre;
        angles.push_back(std::atan2(way.y, way.x));
    }
    std::ranges::sort(angles);

    const auto spoke = [&](float angle) {
        const Vec2 way{std::cos(angle), std::sin(angle)};
        const auto toEdge = [&](int axis) {
            // The lower bound avoids a division by zero when a spoke runs along the other axis.
            return std::abs(((way[axis] > 0 ? bounds.Max() : bounds.Min) - centre)[axis]) /
                   std::max(std::abs(way[axis]), 1e-6f);
        };
        const float edge = std::min(toEdge(0), toEdge(1));
        const auto at = [&](float distance) { return centre + way * std::min(distance, edge); };
        const float radius = hole.Size.x / 2;
        // From clear at the hole's rim to covered a little further out, which softens the rim.
        // Distances stop at the edge, so a ring beyond it shrinks to nothing.
        return std::array{Vertex{at(radius), {}, Color::Clear}, Vertex{at(radius + 2 / painter.PixelScale)},
                          Vertex{at(edge)}};
    };
    for (size_t i = 1; i < angles.size(); ++i) {
        const auto from = spoke(angles[i - 1]);
        const auto to = spoke(angles[i]);
        for (int ring : {0, 1}) painter.Fan(nullptr, std::array{from[ring], from[ring + 1], to[ring + 1], to[ring]});
    }
}

}  // namespace velmora
