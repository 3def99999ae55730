#include "engine/draw/render/Runs.h"

#include <SDL.h>

#include <array>
#include <numbers>
#include <ranges>
#include <vector>

#include "engine/draw/render/Frame.h"
#include "engine/draw/render/Textures.h"
#include "engine/scene/Camera.h"

namespace velmora::render {

std::int64_t walks = 0;
std::int64_t verticesSubmitted = 0;

namespace {

/// A frame's geometry is gathered in runs of one texture and one clip, and handed to the driver when the frame has
/// been walked. A run joins an earlier one of its texture and clip when nothing drawn between them overlaps it: each
/// change of texture costs the driver time and, with some, memory for the rest of the frame.
struct Run {
    SDL_Texture* Handle = nullptr;
    SDL_Rect Clip{};
    /// Where its triangles reach on the screen, in the driver's pixels, within the clip.
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    /// Its pieces of the frame's vertices, chained in the order drawn.
    int FirstPiece = 0, LastPiece = 0;

    bool Overlaps(const Run& other) const {
        // A pixel whose centre lies on a shared edge goes to one side only, but filtering reaches half a pixel out.
        constexpr float Margin = 1;
        return Left < other.Right + Margin && other.Left < Right + Margin && Top < other.Bottom + Margin &&
               other.Top < Bottom + Margin;
    }
};
struct Piece {
    int First, Count;
    int Next = -1;
};
/// How far back a run looks for one to join; the walk stays linear in what is drawn.
constexpr size_t RunsSearched = 48;
std::vector<SDL_Vertex> vertices;
std::vector<Piece> pieces;
std::vector<Run> runs;
/// The run being gathered, whose vertices begin at its first piece's.
Run batch;
int batchStart = 0;
SDL_Rect clipRect{};
float screenHeight = 0;
/// The whole screen's clip, and whether the present walk has cleared the screen, which its first runs sent do.
SDL_Rect screenClip{};
bool isCleared = true;

/// The textures the present walk draws with, which stay as they are until it has gone to the driver.
std::vector<std::shared_ptr<const Texture>> walkTextures;

/// The frame on screen, as it went to the driver, with the textures it drew with, which nothing may take for another
/// picture meanwhile: while a new size of the window waits for its pictures, it is shown again scaled to that size.
struct OnScreen {
    std::vector<SDL_Vertex> Vertices;
    std::vector<Piece> Pieces;
    std::vector<Run> Runs;
    std::vector<std::shared_ptr<const Texture>> Textures;
    Vec2 Size;
};
OnScreen onScreen;

/// Puts the run being gathered with the frame's others.
void Flush() {
    const int end = static_cast<int>(vertices.size());
    if (end == batchStart) return;
    const float left = static_cast<float>(batch.Clip.x), top = static_cast<float>(batch.Clip.y);
    const float right = left + static_cast<float>(batch.Clip.w), bottom = top + static_cast<float>(batch.Clip.h);
    batch.Left = right, batch.Top = bottom, batch.Right = left, batch.Bottom = top;
    for (int i = batchStart; i < end; ++i) {
        const SDL_FPoint& point = vertices[i].position;
        batch.Left = std::min(batch.Left, point.x);
        batch.Right = std::max(batch.Right, point.x);
        batch.Top = std::min(batch.Top, point.y);
        batch.Bottom = std::max(batch.Bottom, point.y);
    }
    batch.Left = std::max(batch.Left, left);
    batch.Top = std::max(batch.Top, top);
    batch.Right = std::min(batch.Right, right);
    batch.Bottom = std::min(batch.Bottom, bottom);
    const int piece = static_cast<int>(pieces.size());
    pieces.push_back({batchStart, end - batchStart});
    batchStart = end;
    for (size_t back = 0; back < std::min(runs.size(), RunsSearched); ++back) {
        Run& earlier = runs[runs.size() - 1 - back];
        if (earlier.Handle == batch.Handle && SDL_RectEquals(&earlier.Clip, &batch.Clip)) {
            pieces[earlier.LastPiece].Next = piece;
            earlier.LastPiece = piece;
            earlier.Left = std::min(earlier.Left, batch.Left);
            earlier.Top = std::min(earlier.Top, batch.Top);
            earlier.Right = std::max(earlier.Right, batch.Right);
            earlier.Bottom = std::max(earlier.Bottom, batch.Bottom);
            return;
        }
        if (earlier.Overlaps(batch)) break;
    }
    batch.FirstPiece = batch.LastPiece = piece;
    runs.push_back(batch);
}

/// Drops the walk's runs; a texture they drew with is no longer held for them.
void Forget() {
    runs.clear();
    pieces.clear();
    vertices.clear();
    batchStart = 0;
    ++walks;
    // Once the walk has changed, so that a texture that goes now has nothing queued to hand over first.
    walkTextures.clear();
}

/// Adds what goes to the driver to the frame on screen.
void KeepOnScreen() {
    const int firstVertex = static_cast<int>(onScreen.Vertices.size());
    const int firstPiece = static_cast<int>(onScreen.Pieces.size());
    onScreen.Vertices.insert(onScreen.Vertices.end(), vertices.begin(), vertices.end());
    for (Piece piece : pieces) {
        piece.First += firstVertex;
        if (piece.Next >= 0) piece.Next += firstPiece;
        onScreen.Pieces.push_back(piece);
    }
    for (Run run : runs) {
        run.FirstPiece += firstPiece;
        run.LastPiece += firstPiece;
        onScreen.Runs.push_back(run);
    }
    onScreen.Textures.insert(onScreen.Textures.end(), walkTextures.begin(), walkTextures.end());
}

/// The texture of the vertices that follow.
const Texture* drawing = nullptr;

/// The round clip of the graphic being drawn; none where the radius is 0.
struct {
    Vec2 Centre;
    float Radius = 0;
} clipDisc;

/// Whether a fan hides all that was drawn before it: an opaque rectangle over the whole screen, as the backdrop of a
/// screen that opens over another is. The software renderers fill every pixel of every layer, so a page left beneath
/// a full screen would cost as much as the screen itself.
bool HidesAllBefore(const Painter& painter, const Texture* texture, std::span<const Vertex> corners) {
    if (corners.size() != 4 || painter.Mode != Blend::Normal || clipDisc.Radius > 0) return false;
    if (!(texture ? texture : White())->IsOpaque || painter.Tint.A < 1) return false;
    const Vec2 screen = Screen::Size();
    if (clipRect.x != 0 || clipRect.y != 0 || clipRect.w != static_cast<int>(screen.x) ||
        clipRect.h != static_cast<int>(screen.y))
        return false;
    std::array<Vec2, 4> points;
    for (size_t i = 0; i < 4; ++i) {
        if (corners[i].Tint.A < 1) return false;
        points[i] = painter.ToScreen * corners[i].Position;
    }
    const auto [left, right] = std::ranges::minmax(points | std::views::transform(&Vec2::x));
    const auto [bottom, top] = std::ranges::minmax(points | std::views::transform(&Vec2::y));
    if (left > 0 || bottom > 0 || right < screen.x || top < screen.y) return false;
    // Its corners are the rectangle's, each beside the next.
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 at = points[i], next = points[(i + 1) % 4];
        if ((at.x != left && at.x != right) || (at.y != bottom && at.y != top)) return false;
        if ((at.x == next.x) == (at.y == next.y)) return false;
    }
    return true;
}

/// Drops what the walk has gathered so far.
void DropAllBefore() {
    runs.clear();
    pieces.clear();
    vertices.clear();
    batchStart = 0;
    batch.Handle = nullptr;
}

void Use(const Texture* texture) {
    if (!texture) texture = White();
    texture->LastDrawn = drawnFrames;
    texture->QueuedIn = walks;
    if (texture->HeldIn != walks) {
        texture->HeldIn = walks;
        // The plain colour's texture lasts as long as the renderer.
        if (auto held = texture->weak_from_this().lock()) walkTextures.push_back(std::move(held));
    }
    if (texture->Handle != batch.Handle) Flush();
    batch.Handle = texture->Handle;
    batch.Clip = clipRect;
    drawing = texture;
}

/// At a point of the screen.
void Emit(const Painter& painter, Vec2 point, const Vertex& vertex) {
    const Color tint = painter.Tint * vertex.Tint;
    const auto byte = [](float value) {
        return static_cast<Uint8>(value > 0 ? value < 1 ? value * 255 + 0.5f : 255 : 0);
    };
    const SDL_Color color{byte(tint.R * tint.A), byte(tint.G * tint.A), byte(tint.B * tint.A),
                          byte(painter.Mode == Blend::Additive ? 0 : tint.A)};
    vertices.push_back({{point.x, screenHeight - point.y},
                        color,
                        {drawing->UvOffset.x + std::clamp(vertex.Uv.x, 0.0f, 1.0f) * drawing->UvScale.x,
                         drawing->UvOffset.y + std::clamp(vertex.Uv.y, 0.0f, 1.0f) * drawing->UvScale.y}});
}

void Emit(const Painter& painter, const Vertex& vertex) {
    Emit(painter, painter.ToScreen * vertex.Position, vertex);
}

/// A convex polygon, cut to the round clip's disc (as a polygon of many sides around it) and sent as a fan.
void EmitInDisc(const Painter& painter, std::span<const Vertex> corners) {
    constexpr int Sides = 64;
    constexpr float Pi = std::numbers::pi_v<float>;
    // Vertices whose positions are screen points.
    std::vector<Vertex> polygon, cut;
    for (const Vertex& corner : corners)
        polygon.push_back({painter.ToScreen * corner.Position, corner.Uv, corner.Tint});
    const float apothem = clipDisc.Radius * std::cos(Pi / Sides);
    const bool isInside = std::ranges::all_of(
        polygon, [&](const Vertex& corner) { return glm::distance(corner.Position, clipDisc.Centre) <= apothem; });
    for (int side = 0; side < Sides && !isInside && polygon.size() >= 3; ++side) {
        const float angle = 2 * Pi * static_cast<float>(side) / Sides;
        const Vec2 outward{std::cos(angle), std::sin(angle)};
        const auto beyond = [&](const Vertex& corner) {
            return glm::dot(corner.Position - clipDisc.Centre, outward) - clipDisc.Radius;
        };
        cut.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& from = polygon[i];
            const Vertex& to = polygon[(i + 1) % polygon.size()];
            const float a = beyond(from), b = beyond(to);
            if (a <= 0) cut.push_back(from);
            if ((a <= 0) == (b <= 0)) continue;
            const float t = a / (a - b);
            cut.push_back({glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t),
                           Color::Mix(from.Tint, to.Tint, t)});
        }
        std::swap(polygon, cut);
    }
    for (size_t i = 2; i < polygon.size(); ++i) {
        for (size_t corner : {size_t{0}, i - 1, i}) Emit(painter, polygon[corner].Position, polygon[corner]);
    }
}

}  // namespace

void BeginWalk() {
    screenHeight = Screen::Size().y;
    SetClip({{}, Screen::Size()});
    screenClip = clipRect;
    isCleared = false;
}

void SetClip(const Rect& clip) {
    Flush();
    const Vec2 min = glm::round(clip.Min);
    const Vec2 max = glm::round(clip.Max());
    clipRect = {static_cast<int>(min.x), static_cast<int>(screenHeight - max.y), static_cast<int>(max.x - min.x),
                static_cast<int>(max.y - min.y)};
    batch.Clip = clipRect;
}

void SetClipDisc(Vec2 centre, float radius) {
    clipDisc = {centre, radius};
}

/// Hands the frame's runs to the driver. Pieces of one texture that follow each other are drawn together.
void Submit() {
    Flush();
    // Cleared only as the walk goes to the driver, so that a walk dropped leaves the frame before as it was.
    if (!isCleared) {
        SDL_RenderSetClipRect(driver, &screenClip);
        SDL_SetRenderDrawColor(driver, 0x0A, 0x1A, 0x2B, 255);
        SDL_RenderClear(driver);
        isCleared = true;
        // A capture is drawn for a picture, not for the window.
        if (!capturing) onScreen = {.Size = Screen::Size()};
    }
    const SDL_Rect* clipSet = nullptr;
    for (const Run& run : runs) {
        if (!clipSet || !SDL_RectEquals(clipSet, &run.Clip)) SDL_RenderSetClipRect(driver, clipSet = &run.Clip);
        for (int at = run.FirstPiece; at >= 0; at = pieces[at].Next) {
            SDL_RenderGeometry(driver, run.Handle, vertices.data() + pieces[at].First, pieces[at].Count, nullptr, 0);
            verticesSubmitted += pieces[at].Count;
        }
    }
    if (!capturing) KeepOnScreen();
    Forget();
}

bool ShowOnScreenScaled() {
    if (onScreen.Runs.empty() || onScreen.Size.x < 1 || onScreen.Size.y < 1) return false;
    const Vec2 scale = Screen::Size() / onScreen.Size;
    std::vector<SDL_Vertex> scaled = onScreen.Vertices;
    for (SDL_Vertex& vertex : scaled) {
        vertex.position.x *= scale.x;
        vertex.position.y *= scale.y;
    }
    const SDL_Rect whole{0, 0, static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y)};
    SDL_RenderSetClipRect(driver, &whole);
    SDL_SetRenderDrawColor(driver, 0x0A, 0x1A, 0x2B, 255);
    SDL_RenderClear(driver);
    for (const Run& run : onScreen.Runs) {
        const auto x = static_cast<int>(std::floor(static_cast<float>(run.Clip.x) * scale.x));
        const auto y = static_cast<int>(std::floor(static_cast<float>(run.Clip.y) * scale.y));
        const SDL_Rect clip{x, y,
                            static_cast<int>(std::ceil(static_cast<float>(run.Clip.x + run.Clip.w) * scale.x)) - x,
                            static_cast<int>(std::ceil(static_cast<float>(run.Clip.y + run.Clip.h) * scale.y)) - y};
        SDL_RenderSetClipRect(driver, &clip);
        for (int at = run.FirstPiece; at >= 0; at = onScreen.Pieces[at].Next) {
            const Piece& piece = onScreen.Pieces[at];
            SDL_RenderGeometry(driver, run.Handle, scaled.data() + piece.First, piece.Count, nullptr, 0);
        }
    }
    return true;
}

void ForgetOnScreen() {
    onScreen = {};
    walkTextures.clear();
}

bool DropWalk() {
    if (isCleared) return false;
    Flush();
    Forget();
    return true;
}

}  // namespace velmora::render

namespace velmora {

using namespace render;

void Painter::Triangles(const Texture* texture, std::span<const Vertex> vertices) const {
    if (IsProbing) return;
    Use(texture);
    if (clipDisc.Radius > 0) {
        for (size_t i = 0; i + 3 <= vertices.size(); i += 3) EmitInDisc(*this, vertices.subspan(i, 3));
        return;
    }
    for (const auto& vertex : vertices) Emit(*this, vertex);
}

void Painter::Fan(const Texture* texture, std::span<const Vertex> corners) const {
    if (IsProbing) return;
    if (HidesAllBefore(*this, texture, corners)) DropAllBefore();
    Use(texture);
    if (clipDisc.Radius > 0) return EmitInDisc(*this, corners);
    for (size_t i = 2; i < corners.size(); ++i) {
        for (size_t corner : {size_t{0}, i - 1, i}) Emit(*this, corners[corner]);
    }
}

void Painter::Quad(const Texture* texture, const Rect& place, const Rect& uv, Color tint) const {
    const float left = place.Min.x, right = left + place.Size.x, bottom = place.Min.y, top = bottom + place.Size.y;
    const float u0 = uv.Min.x, u1 = u0 + uv.Size.x, v0 = uv.Min.y, v1 = v0 + uv.Size.y;
    const Vertex corners[] = {{{left, top}, {u0, v0}, tint},
                              {{right, top}, {u1, v0}, tint},
                              {{right, bottom}, {u1, v1}, tint},
                              {{left, bottom}, {u0, v1}, tint}};
    Fan(texture, corners);
}

void Painter::Sliced(const Texture* texture, const Rect& place, Vec2 border, Vec2 borderUv) const {
    border = glm::min(border, place.Size / 2.0f);
    const Vec2 edges[] = {place.Min, place.Min + border, place.Max() - border, place.Max()};
    const Vec2 uvs[] = {{0, 1}, {borderUv.x, 1 - borderUv.y}, {1 - borderUv.x, borderUv.y}, {1, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{{edges[column].x, edges[row].y},
                            {edges[column + 1].x - edges[column].x, edges[row + 1].y - edges[row].y}};
            if (part.IsEmpty()) continue;
            Quad(texture, part,
                 {{uvs[column].x, uvs[row + 1].y}, {uvs[column + 1].x - uvs[column].x, uvs[row].y - uvs[row + 1].y}});
        }
    }
}

Rect Painter::Snap(const Rect& place) const {
    if (ToScreen.X.y != 0 || ToScreen.Y.x != 0) return place;
    const Vec2 corner = ToScreen * place.Min;
    return {place.Min + (glm::round(corner) - corner) / Vec2{ToScreen.X.x, ToScreen.Y.y}, place.Size};
}

}  // namespace velmora
