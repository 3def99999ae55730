#include "engine/draw/Renderer.h"

#include <SDL.h>

#include "engine/draw/DrawList.h"
#include "engine/scene/Camera.h"

namespace velmora {

class Texture {
public:
    Texture(SDL_Renderer* renderer, const Bitmap& bitmap)
        : Handle(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.Width,
                                   bitmap.Height)),
          Bytes(bitmap.Pixels.size() * 4) {
        SDL_UpdateTexture(Handle, nullptr, bitmap.Pixels.data(), bitmap.Width * 4);
        SDL_SetTextureScaleMode(Handle, SDL_ScaleModeLinear);
        // Our pixels are premultiplied, which also makes a colour with no alpha an additive one.
        SDL_SetTextureBlendMode(
            Handle, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                               SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                               SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    }
    Texture(const Texture&) = delete;
    ~Texture() { SDL_DestroyTexture(Handle); }

    SDL_Texture* const Handle;
    const size_t Bytes;
    mutable std::int64_t LastDrawn = 0;
};

namespace {

constexpr int SmallestWidth = 640;
constexpr int SmallestHeight = 360;
constexpr float LargestTextureSide = 4000;
/// What textures that are not on screen may take up together.
constexpr size_t IdleTextureBytes = 24 << 20;
constexpr int FramesBetweenSweeps = 30;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
bool isOffscreen = false;
std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
std::unique_ptr<Texture> white;
std::int64_t drawnFrames = 0;
int texturesMade = 0;

std::vector<SDL_Vertex> batch;
const Texture* batchTexture = nullptr;
float screenHeight = 0;

void Flush() {
    if (batch.empty()) return;
    SDL_RenderGeometry(renderer, batchTexture->Handle, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    batch.clear();
}

void Use(const Texture* texture) {
    if (!texture) texture = white.get();
    texture->LastDrawn = drawnFrames;
    if (texture != batchTexture) Flush();
    batchTexture = texture;
}

void Emit(const Painter& painter, const Vertex& vertex) {
    const Vec2 point = painter.ToScreen * vertex.Position;
    const Color tint = painter.Tint * vertex.Tint;
    const auto byte = [](float value) {
        return static_cast<Uint8>(value > 0 ? value < 1 ? value * 255 + 0.5f : 255 : 0);
    };
    const SDL_Color color{byte(tint.R * tint.A), byte(tint.G * tint.A), byte(tint.B * tint.A),
                          byte(painter.Mode == Blend::Additive ? 0 : tint.A)};
    batch.push_back({{point.x, screenHeight - point.y},
                     color,
                     {std::clamp(vertex.Uv.x, 0.0f, 1.0f), std::clamp(vertex.Uv.y, 0.0f, 1.0f)}});
}

void SetClip(const Rect& clip) {
    Flush();
    const Vec2 min = glm::round(clip.Min);
    const Vec2 max = glm::round(clip.Max());
    const SDL_Rect rect{static_cast<int>(min.x), static_cast<int>(screenHeight - max.y),
                        static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y)};
    SDL_RenderSetClipRect(renderer, &rect);
}

void DropIdleTextures() {
    std::vector<decltype(textures)::iterator> idle;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        if (entry->second->LastDrawn < drawnFrames) idle.push_back(entry);
    }
    std::ranges::sort(idle, std::greater{}, [](auto entry) { return entry->second->LastDrawn; });
    constexpr size_t Overhead = 8 << 10;
    size_t kept = 0;
    for (auto entry : idle) {
        kept += entry->second->Bytes + Overhead;
        if (kept > IdleTextureBytes) textures.erase(entry);
    }
}

bool IsNear(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance * std::max(a, b);
}

}  // namespace

void Renderer::Open(const std::string& title, Mode mode) {
    const auto fail = [](std::string_view what) {
        throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
    };
    isOffscreen = mode == Mode::Offscreen;
    if (isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Left to choose, SDL would quietly fall back to a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display to open a window on");

    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) fail("cannot open a window");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) fail("cannot draw with OpenGL");

    Bitmap dot(1, 1);
    dot.Pixels[0] = 0xffffffff;
    white = std::make_unique<Texture>(renderer, dot);
    if (mode == Mode::Window) {
        SDL_SetWindowMinimumSize(window, SmallestWidth, SmallestHeight);
        FollowWindowSize();
    }
}

bool Renderer::IsOpen() {
    return renderer != nullptr;
}

void Renderer::Close() {
    if (!window) return;
    textures.clear();
    white.reset();
    if (renderer) SDL_DestroyRenderer(std::exchange(renderer, nullptr));
    SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::FollowWindowSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0) Screen::Resize(Vec2(width, height));
}

float Renderer::PixelDensity() {
    if (!renderer) return 1;
    int points = 0, pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GetRendererOutputSize(renderer, &pixels, nullptr);
    return points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1;
}

void Renderer::DrawScene() {
    ++drawnFrames;
    screenHeight = Screen::Size().y;
    Rect clip{{}, Screen::Size()};
    SetClip(clip);
    SDL_SetRenderDrawColor(renderer, 0x0A, 0x1A, 0x2B, 255);
    SDL_RenderClear(renderer);

    for (const auto& item : DrawList::Graphics()) {
        auto& graphic = static_cast<Graphic&>(*item.Part);
        const Vec2 scale = item.ToScreen.Scale();
        const Painter painter{item.Bounds,   std::max(scale.x, scale.y), item.RestingPixelScale,
                              item.ToScreen, item.Tint * graphic._tint,  graphic._blend};
        if (painter.Tint.A <= 0 || !(scale.x > 0 && scale.y > 0) || item.Clip.Size.x < 1 || item.Clip.Size.y < 1)
            continue;
        // What a list has scrolled out of sight is not even rasterised.
        const bool isClipped = item.Clip.Size != Screen::Size() && !item.Bounds.IsEmpty();
        if (isClipped && item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) continue;
        if (item.Clip != clip) SetClip(clip = item.Clip);
        if (!Guarded(graphic.Object()->Name(), [&] { graphic.Draw(painter); })) graphic.SetEnabled(false);
    }
    Flush();
    if (drawnFrames % FramesBetweenSweeps == 0) DropIdleTextures();
}

void Renderer::DrawFrame() {
    DrawScene();
    Present();
}

void Renderer::Present() {
    SDL_RenderPresent(renderer);
    if (!isOffscreen) return;
    // With no display waiting for them, frames would pile up in the driver; reading a pixel makes it finish.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

Bitmap Renderer::Capture() {
    Bitmap picture(static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y));
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.Width, picture.Height),
        SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer, target.get()) != 0) throw std::runtime_error(SDL_GetError());
    DrawScene();
    DrawScene();  // Sizes count as settled once they have been seen twice.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(), picture.Width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return picture;
}

std::shared_ptr<Texture> Renderer::TextureFor(const std::string& key, const std::function<Bitmap()>& paint) {
    if (const auto found = textures.find(key); found != textures.end()) return found->second;
    auto texture = std::make_shared<Texture>(renderer, paint());
    ++texturesMade;
    texture->LastDrawn = drawnFrames;
    return textures[key.empty() ? fmt::format("#{}", texturesMade) : key] = texture;
}

int Renderer::TexturesMade() {
    return texturesMade;
}

const Texture* Graphic::Raster::Get(const Painter& painter, Vec2 size, const Key& key, const Paint& paint) {
    const auto matches = [](const Fit& a, const Fit& b, float tolerance) {
        return IsNear(a.PixelScale, b.PixelScale, tolerance) && IsNear(a.Size.x, b.Size.x, tolerance) &&
               IsNear(a.Size.y, b.Size.y, tolerance);
    };
    constexpr float Still = 1e-5f;
    constexpr float CloseEnough = 1e-3f;
    const float largestScale = LargestTextureSide / std::max(size.x, size.y);
    Fit wanted{size, std::min(painter.PixelScale, largestScale)};
    const Fit before = std::exchange(_lastSeen, wanted);

    auto texture = _texture.lock();
    if (texture && (matches(_made, wanted, CloseEnough) || !matches(before, wanted, Still))) return texture.get();
    // Something that is growing into view is made at the size it will most likely come to rest at.
    if (!IsNear(before.PixelScale, wanted.PixelScale, Still)) {
        wanted.PixelScale = std::min(std::max(wanted.PixelScale, painter.RestingPixelScale), largestScale);
    }
    texture = Renderer::TextureFor(key(wanted), [&] { return paint(wanted); });
    _texture = texture;
    _made = wanted;
    return texture.get();
}

void Painter::Triangles(const Texture* texture, std::span<const Vertex> vertices) const {
    Use(texture);
    for (const auto& vertex : vertices) Emit(*this, vertex);
}

void Painter::Fan(const Texture* texture, std::span<const Vertex> corners) const {
    Use(texture);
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
