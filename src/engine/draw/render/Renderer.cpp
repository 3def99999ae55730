#include "engine/draw/Renderer.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "engine/draw/DrawList.h"
#include "engine/draw/render/Frame.h"
#include "engine/draw/render/Holding.h"
#include "engine/draw/render/Runs.h"
#include "engine/draw/render/Textures.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"

namespace velmora {

namespace render {

SDL_Renderer* driver = nullptr;
std::int64_t drawnFrames = 0;
bool capturing = false;
Renderer::Flaws flaws, probed;
int outgrown = 0;
int unpaintedAtRest = 0;

}  // namespace render

using namespace render;

namespace {

constexpr int SmallestWidth = 640;
constexpr int SmallestHeight = 360;
constexpr int FramesBetweenSweeps = 30;

/// An unwatched window's side: big enough for the pixel read after each frame.
constexpr int UnwatchedSide = 8;

SDL_Window* window = nullptr;
bool isOffscreen = false, isUnwatched = false;
Renderer::Flaws lastFlaws;
/// The last frame was not shown, and the one before stays; scaled to the window's new size, where that changed.
bool isFrameKept = false;
bool isShownScaled = false;
/// Of the walk: pictures not yet painted for what a tween is to grow from nothing, which a frame after a resize waits
/// for too.
int ahead = 0;

using Steady = std::chrono::steady_clock;
/// When the frame being drawn began, and how long drawing and showing the last one shown took.
Steady::time_point began;
Steady::duration lastCost{};
/// Frames that take longer than this to draw show as a stutter already.
constexpr auto SlowFrame = std::chrono::milliseconds(33);

/// Says in the walk's flaws what fell short, as the path of its object's names; the first few are enough to look at.
void NoteFlaw(const Graphic& graphic, std::string_view how) {
    constexpr size_t MostNoted = 6;
    if (flaws.What.size() >= MostNoted || !graphic.Object()) return;
    std::string path;
    for (const SceneObject* object = graphic.Object(); object; object = object->Parent()) {
        path = path.empty() ? object->Name() : object->Name() + "/" + path;
    }
    flaws.What.push_back(fmt::format("{} ({})", path, how));
}

/// Whether this frame shows what lies behind a screen that the player opened and that is held for its pictures, on
/// frames slow to draw: drawing that once more, much as the last frame showed it, would take the cores from the
/// painting. It is not shown, and the frame before stays; the painting takes more threads meanwhile. Not while the
/// player holds something down, a tile say, which goes on following the finger.
bool IsOnlyBehindOpening() {
    if (capturing || lastCost < SlowFrame || !Renderer::IsDrawingEveryFrame() || Input::IsPointerDown() ||
        Input::TouchCount() > 0 || !IsOpeningHeld())
        return false;
    Painters::Hurry();
    return true;
}

}  // namespace

void Renderer::Open(const std::string& title, Mode mode) {
    const auto fail = [](std::string_view what) {
        throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
    };
    isOffscreen = mode != Mode::Window;
    isUnwatched = mode == Mode::Unwatched;
    if (isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Left to choose, SDL would quietly fall back to a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display to open a window on");

    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              isUnwatched ? UnwatchedSide : static_cast<int>(Screen::Size().x),
                              isUnwatched ? UnwatchedSide : static_cast<int>(Screen::Size().y),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) fail("cannot open a window");
    driver = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!driver) fail("cannot draw with OpenGL");

    SceneObject::WatchShown(true);
    OpenTextures();
    if (mode == Mode::Window) {
        SDL_SetWindowMinimumSize(window, SmallestWidth, SmallestHeight);
        FollowWindowSize();
    }
}

bool Renderer::IsOpen() {
    return driver != nullptr;
}

void Renderer::Close() {
    if (!window) return;
    Painters::Stop();
    SceneObject::WatchShown(false);
    LetGoOfAll();
    ForgetShownSize();
    ForgetOnScreen();
    isFrameKept = isShownScaled = false;
    lastCost = {};
    CloseTextures();
    if (driver) SDL_DestroyRenderer(std::exchange(driver, nullptr));
    SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::FollowWindowSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(driver, &width, &height) == 0) Screen::Resize(Vec2(width, height));
}

float Renderer::PixelDensity() {
    if (!driver) return 1;
    int points = 0, pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GetRendererOutputSize(driver, &pixels, nullptr);
    return points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1;
}

void Renderer::Walk() {
    flaws = {};
    outgrown = 0;
    ahead = 0;
    BeginWalk();
    Rect clip{{}, Screen::Size()};

    for (const auto& item : DrawList::Graphics()) {
        auto& graphic = static_cast<Graphic&>(*item.Part);
        const Vec2 scale = item.ToScreen.Scale();
        Painter painter{item.Bounds,   std::max(scale.x, scale.y), item.RestingPixelScale,
                        item.ToScreen, item.Tint * graphic._tint,  graphic._blend};
        painter.IsGrowing = item.IsGrowing;
        painter.Growth = item.Growth;
        if (painter.Tint.A <= 0 || item.Clip.Size.x < 1 || item.Clip.Size.y < 1) continue;
        // What a list has scrolled out of sight is not even rasterised.
        const bool isClipped = item.Clip.Size != Screen::Size() && !item.Bounds.IsEmpty();
        if (!(scale.x > 0 && scale.y > 0)) {
            // What a tween is to grow from nothing, one card after another say, has its picture painted for where
            // it is headed before it starts: once the window has changed size, nobody asked for it at the new one.
            // It grows about the point it stands on now, which a list shows only if it is to be seen.
            const bool isInSight = !isClipped || item.Clip.Contains(item.ToScreen * item.Bounds.Centre());
            if (item.IsGrowingFromNothing && isInSight && !capturing) {
                Painter probe = painter;
                probe.IsProbing = true;
                probe.PixelScale = painter.RestingPixelScale;
                probed = {};
                Guarded(graphic.Object()->Name(), [&] { graphic.Draw(probe); });
                ahead += probed.Count();
            }
            continue;
        }
        if (isClipped && item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) continue;
        if (item.Clip != clip) SetClip(clip = item.Clip);
        // Waited for its picture in this coming into view, which it has not left since.
        const bool hasWaited = graphic._waitedIn >= drawnFrames - 1;
        // Held back earlier in this walk.
        if (IsHolding() && graphic.Object()->IsHeld()) {
            if (hasWaited) graphic._waitedIn = drawnFrames;
            // Missing from what shows around it: a logo held while its page is drawn.
            if (IsHeldAsSeen(*graphic.Object())) {
                ++flaws.Held;
                NoteFlaw(graphic, "held");
            }
            continue;
        }
        if (graphic._drawnIn < drawnFrames - 1 && !hasWaited && !capturing && !IsLetGo(*graphic.Object())) {
            // Coming into view: unless its picture is ready, it waits for it, once.
            Painter probe = painter;
            probe.IsProbing = true;
            probed = {};
            Guarded(graphic.Object()->Name(), [&] { graphic.Draw(probe); });
            if (probed.Count() > 0) {
                graphic._waitedIn = drawnFrames;
                HoldBack(*graphic.Object());
                ++flaws.Held;
                NoteFlaw(graphic, "held as it came into view");
                continue;
            }
        }
        graphic._drawnIn = drawnFrames;
        SetClipDisc(item.ClipCentre, item.ClipRadius);
        const Renderer::Flaws before{flaws.Missing, flaws.Stretched};
        if (!Guarded(graphic.Object()->Name(), [&] { graphic.Draw(painter); })) graphic.SetEnabled(false);
        if (flaws.Missing > before.Missing) NoteFlaw(graphic, "missing");
        if (flaws.Stretched > before.Stretched) NoteFlaw(graphic, "stretched");
    }
}

void Renderer::DrawScene() {
    // Holding probes before the walk, in the same frame: a picture asked for twice in it sees one size.
    began = Steady::now();
    ++drawnFrames;
    // Before the uploads, which go as fast as for an opening while a new size waits for its pictures.
    WatchSize();
    BeginUploads();
    CollectAll();
    Hold();
    const bool isOnlyBehind = IsOnlyBehindOpening();
    Walk();
    // The frame on screen, and its flaws, stay until the pictures of the new size are there, or in place of one
    // that shows only what lies behind an opening.
    isFrameKept =
        !capturing &&
        (isOnlyBehind || (IsWaitingForSize() && flaws.Count() + flaws.Held + outgrown + ahead + unpaintedAtRest > 0)) &&
        DropWalk();
    isShownScaled = false;
    if (!isFrameKept) {
        Submit();
        Shown();
        if (!capturing) lastFlaws = flaws;
    } else if (ShownSize() && *ShownSize() != Screen::Size()) {
        // The window has grown or shrunk around the frame before: shown as it was, it would be cut, or have bare
        // edges where the window grew.
        isShownScaled = ShowOnScreenScaled();
        lastFlaws.IsCut = !isShownScaled;
    }
    if (drawnFrames - SweptAt() >= FramesBetweenSweeps) DropIdleTextures(IdleTextureBudget());
}

void Renderer::DrawFrame() {
    DrawScene();
    Present();
}

void Renderer::Present() {
    if (isFrameKept && !isShownScaled) return;
    SDL_RenderPresent(driver);
    if (isOffscreen) {
        // With no display waiting for them, frames would pile up in the driver; reading a pixel makes it finish.
        const SDL_Rect corner{0, 0, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(driver, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    }
    lastCost = Steady::now() - began;
}

Bitmap Renderer::Capture() {
    Bitmap picture(static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y));
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> target(
        SDL_CreateTexture(driver, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.Width, picture.Height),
        SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(driver, target.get()) != 0) throw std::runtime_error(SDL_GetError());
    // Sizes count as settled once they have been seen twice, and then their pictures are painted.
    const bool wasCapturing = std::exchange(capturing, true);
    for (int pass = 0; pass < 2 || (pass < 12 && IsOrdering()); ++pass) {
        Painters::WaitForAll();
        DrawScene();
    }
    capturing = wasCapturing;
    SDL_RenderReadPixels(driver, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(), picture.Width * 4);
    SDL_SetRenderTarget(driver, nullptr);
    // A program that only captures, such as the driver, draws too few frames for the sweep to come round.
    DropIdleTextures(IdleTextureBudget());
    return picture;
}

Bitmap Renderer::DrawnFrame() {
    if (isUnwatched) throw std::logic_error("an unwatched window holds no frame to read");
    Bitmap picture(static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y));
    // Without a window that follows the size, as offscreen, the frame takes the top left of a larger one.
    const SDL_Rect drawn{0, 0, picture.Width, picture.Height};
    if (SDL_RenderReadPixels(driver, &drawn, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(), picture.Width * 4) != 0)
        throw std::runtime_error(SDL_GetError());
    return picture;
}

bool Graphic::IsInView() const {
    return _drawnIn >= 0 && _drawnIn >= drawnFrames - 1 && Object() && Object()->IsActive() && !Object()->IsHeld();
}

size_t Renderer::IdleTextureBudget() {
    // A small window has least memory to spare, and its pictures paint quickly when they are needed again.
    constexpr float Least = 2 << 20, Most = 21 << 20;
    const float windows = Screen::Size().x * Screen::Size().y / (1280.0f * 720.0f);
    return static_cast<size_t>(std::clamp(Least + (Most - Least) * (windows - 1) / 3, Least, Most));
}

Renderer::Flaws Renderer::LastFrameFlaws() {
    return lastFlaws;
}

bool Renderer::IsFrameKept() {
    return isFrameKept;
}

}  // namespace velmora
