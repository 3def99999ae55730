#pragma once

#include <string>

#include "engine/base/Clock.h"
#include "engine/input/Input.h"

namespace velmora {

/// The frame loop.
class Engine {
public:
    /// Starts taking events. Drawing is opened apart, through the Renderer, and a headless run may never open it.
    static void Start(Vec2 screenSize);
    /// Advances the clock, delivers the waiting input and steps the scene. It draws nothing.
    static void Frame(Seconds elapsed);
    /// Runs and draws frames in real time until the window is closed or Quit is called.
    static void Run();
    /// Takes the scene down and closes the window.
    static void Stop();

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    /// Ends the loop after this frame.
    static void Quit();
    static bool IsQuitting();

    static std::string Clipboard();
    static void SetClipboard(std::string text);
};

/// Puts events into the window system's own queue, as a mouse or keyboard would. Points are window pixels, y down.
class SyntheticInput {
public:
    static void Move(Vec2 point);
    static void Press(Vec2 point);
    static void Release(Vec2 point);
    static void Wheel(float notches);
    static void Key(const KeyEvent& key);
    static void Type(std::string_view text);
};

}  // namespace velmora
