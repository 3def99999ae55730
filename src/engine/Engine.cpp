/*
 * Runs the game loop on SDL. Each frame advances the clock, delivers input and steps the scene,
 * and Run then draws and sleeps to hold the target rate. Handle and its helpers translate SDL
 * events into calls on Input, Scene, Renderer and Engine. SyntheticInput puts made-up events into
 * SDL's own queue, so they take the same path as real ones. The loop's state is kept in plain
 * variables of this file, without locking.
 */
#include "engine/Engine.h"

#include <SDL.h>

#include <thread>

#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

/// After a stall the game goes on from where it was, instead of skipping its animations.
constexpr Seconds LongestFrame = 0.25s;

// Searched both ways, and the first match wins. Two SDL keys lead to Escape and two to Enter, and
// SyntheticInput::Key sends the one listed first.
constexpr std::pair<SDL_Keycode, KeyCode> KeyCodes[] = {
    {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Enter},
    {SDLK_KP_ENTER, KeyCode::Enter},      {SDLK_TAB, KeyCode::Tab},        {SDLK_SPACE, KeyCode::Space},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_DELETE, KeyCode::Delete},  {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},         {SDLK_UP, KeyCode::Up},          {SDLK_DOWN, KeyCode::Down},
    {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End}};

int targetFrameRate = 60;
bool isQuitting = false;
bool isMinimised = false;
std::string headlessClipboard;

// SDL measures in window units from the top, the game in pixels from the bottom. With a density of
// 2 and a screen 1000 high, (10, 20) becomes (20, 960).
Vec2 ToScreen(int x, int y) {
    const Vec2 pixel = Vec2(x, y) * Renderer::PixelDensity();
    return {pixel.x, Screen::Size().y - pixel.y};
}

void HandleKey(const SDL_KeyboardEvent& event) {
    KeyEvent key{.Shift = (event.keysym.mod & KMOD_SHIFT) != 0,
                 .Control = (event.keysym.mod & KMOD_CTRL) != 0,
                 .IsRepeat = event.repeat != 0};
    const SDL_Keycode code = event.keysym.sym;
    if (const auto* known = std::ranges::find(KeyCodes, code, [](auto pair) { return pair.first; });
        known != std::end(KeyCodes)) {
        key.Code = known->second;
    } else if (code > ' ' && code < 127) {
        key.Code = KeyCode::Character;
        key.Character = static_cast<char>(code);
    }
    // A key that is neither in the table nor a printable ASCII character is dropped.
    if (key.Code != KeyCode::None) Input::KeyPressed(key);
}

void SetMinimised(bool minimised) {
    // The exchange returns the former state, so the scene hears of real changes only, even when
    // SDL reports both a restore and a maximise.
    if (std::exchange(isMinimised, minimised) != minimised) Scene::NotifyPause(minimised);
}

void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Renderer::FollowWindowSize();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Scene::NotifyFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Scene::NotifyFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return SetMinimised(false);
    }
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Engine::Quit();
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_KEYDOWN: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::TextTyped(event.text.text);
        case SDL_MOUSEMOTION: return Input::PointerMoved(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL: return Input::WheelTurned({event.wheel.preciseX, event.wheel.preciseY});
        // The first finger also arrives as the mouse, so fingers only need counting.
        case SDL_FINGERDOWN: return Input::FingersChanged(1);
        case SDL_FINGERUP: return Input::FingersChanged(-1);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 point = ToScreen(event.button.x, event.button.y);
            return event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerPressed(point) : Input::PointerReleased(point);
        }
    }
}

void DeliverEvents() {
    // The queue is emptied before anything is handled, so events that a handler pushes wait for
    // the next frame.
    std::vector<SDL_Event> events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // A fast mouse moves many times a frame, and only the last of a run matters.
        if (event.type == SDL_MOUSEMOTION && !events.empty() && events.back().type == SDL_MOUSEMOTION)
            events.pop_back();
        events.push_back(event);
    }
    for (const auto& event : events) Guarded("Input", [&] { Handle(event); });
}

void PushButton(Uint32 type, Vec2 point) {
    SDL_Event event{};
    // The point is in window units from the top left, because Handle will pass it through
    // ToScreen. Setting the type here also sets event.type, since the members of the SDL_Event
    // union all begin with it.
    event.button = {.type = type,
                    .button = SDL_BUTTON_LEFT,
                    .x = static_cast<int>(std::lround(point.x)),
                    .y = static_cast<int>(std::lround(point.y))};
    SDL_PushEvent(&event);
}

}  // namespace

void Engine::Start(Vec2 screenSize) {
    // Only the event subsystem is started, so this needs no window. Stop gives back this same
    // subsystem.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    Screen::Resize(screenSize);
}

void Engine::Frame(Seconds elapsed) {
    // The clock moves first, and input comes before the step, so the scene reacts to it in the
    // same frame.
    Clock::Advance(elapsed);
    Input::GiveKept();
    DeliverEvents();
    Scene::Step();
}

void Engine::Run() {
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    auto due = last;
    while (!isQuitting) {
        const auto now = Steady::now();
        // The exchange makes this frame's start the base of the next measurement. After a stall of
        // 2 seconds the game advances by 0.25.
        Frame(std::min<Seconds>(now - std::exchange(last, now), LongestFrame));
        if (!isMinimised) Renderer::DrawFrame();
        // Counting from the previous due time keeps the rate steady however long the work took.
        // When a frame is late, the present time wins, so the loop does not rush through frames to
        // catch up. At 60 frames a second the step is 16666666 nanoseconds.
        due = std::max(due + std::chrono::nanoseconds(1s) / targetFrameRate, Steady::now());
        std::this_thread::sleep_until(due);
    }
}

void Engine::Stop() {
    // Set first, so that code run by Scene::Quit already sees IsQuitting() as true. The renderer
    // is closed only after the scene has quit.
    isQuitting = true;
    Scene::Quit();
    Renderer::Close();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
    // At least 1, because Run divides by it.
    targetFrameRate = std::max(framesPerSecond, 1);
}
int Engine::TargetFrameRate() {
    return targetFrameRate;
}
void Engine::Quit() {
    // Only sets the flag. Run finishes the current frame, including its drawing and sleep, before
    // it looks at it.
    isQuitting = true;
}
bool Engine::IsQuitting() {
    return isQuitting;
}

std::string Engine::Clipboard() {
    // Without SDL's video subsystem there is no system clipboard, so the text kept by SetClipboard
    // stands in for it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return headlessClipboard;
    // The caller owns the text that SDL returns and must release it with SDL_free, which the
    // pointer does on each way out.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Engine::SetClipboard(std::string text) {
    // SDL must get the text before the next line moves it away.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
    headlessClipboard = std::move(text);
}

void SyntheticInput::Move(Vec2 point) {
    SDL_Event event{};
    event.motion = {.type = SDL_MOUSEMOTION,
                    .x = static_cast<int>(std::lround(point.x)),
                    .y = static_cast<int>(std::lround(point.y))};
    SDL_PushEvent(&event);
}

void SyntheticInput::Press(Vec2 point) {
    PushButton(SDL_MOUSEBUTTONDOWN, point);
}
void SyntheticInput::Release(Vec2 point) {
    PushButton(SDL_MOUSEBUTTONUP, point);
}

void SyntheticInput::Wheel(float notches) {
    SDL_Event event{};
    event.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = notches};
    SDL_PushEvent(&event);
}

void SyntheticInput::Key(const KeyEvent& key) {
    const auto* known = std::ranges::find(KeyCodes, key.Code, [](auto pair) { return pair.second; });
    SDL_Event event{};
    event.key = {.type = SDL_KEYDOWN, .repeat = key.IsRepeat};
    // Characters have no table entry, so they are sent as their own code, which HandleKey turns
    // back into the same character.
    event.key.keysym.sym = known != std::end(KeyCodes) ? known->first : key.Character;
    // The left-hand modifiers are enough, since HandleKey tests masks that cover both sides.
    event.key.keysym.mod = (key.Shift ? KMOD_LSHIFT : 0) | (key.Control ? KMOD_LCTRL : 0);
    SDL_PushEvent(&event);
}

void SyntheticInput::Type(std::string_view text) {
    while (!text.empty()) {
        // Sends one UTF-8 character per event. Bytes of the form 10xxxxxx continue a character, so
        // the two bytes of "é", C3 A9, stay together. At most 4 bytes are copied into a zeroed
        // event, so the text stays null-terminated.
        size_t length = 1;
        while (length < std::min<size_t>(text.size(), 4) && (text[length] & 0xC0) == 0x80) ++length;
        SDL_Event event{};
        event.text = {.type = SDL_TEXTINPUT};
        text.copy(event.text.text, length);
        SDL_PushEvent(&event);
        text.remove_prefix(length);
    }
}

}  // namespace velmora
