#pragma once

#include <chrono>
#include <filesystem>

#include "drive/ServerLink.h"
#include "engine/Engine.h"
#include "ui/ViewKey.h"

namespace velmora {

class Application;

struct DriverOptions {
    /// HOST:PORT of an outside server, played in real time. Empty runs the local server here, on a virtual clock.
    std::string Server;
    /// Empty is a folder that goes away with the run.
    std::filesystem::path DataDir;
    Vec2 Size{1280, 720};
    std::uint64_t Seed = 1;
    /// Changes the local server's options before it starts.
    std::function<void(server::ServerOptions&)> SetUpServer;
};

/// Boots the real game without a display and works it through real input events. Once per process.
///
/// Points are window pixels, y down. Whatever cannot be done throws, saying what was on screen instead.
class Driver {
public:
    struct Control {
        std::string Name;
        std::string Label;
        Vec2 Point;
    };

    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// What a frame does once the server has had its turn; a benchmark adds drawing and a stopwatch.
    std::function<void(Seconds)> RunFrame = Engine::Frame;

    void Frame();
    void Wait(Seconds time);
    /// Runs frames until the condition holds; answers whether it did in time.
    bool Until(const std::function<bool()>& condition, Seconds limit = 10s);
    void Until(ViewKey key, Seconds limit = 10s);
    void UntilClosed(ViewKey key, Seconds limit = 10s);
    /// Until some visible text contains this one.
    void UntilText(std::string_view text, Seconds limit = 10s);

    bool IsOpen(ViewKey key) const;
    /// Topmost last.
    std::vector<std::string> Views() const;
    std::vector<std::string> Texts() const;
    bool Shows(std::string_view text) const;
    std::vector<Control> Buttons() const;
    std::optional<Control> FindButton(std::string_view nameOrLabel) const;

    /// Waits a moment for the button to come within reach and to rest. Of several, the topmost is tapped.
    void Tap(std::string_view nameOrLabel);
    void Tap(Vec2 point);
    void Hold(Vec2 point, Seconds time);
    void Drag(Vec2 from, Vec2 to);
    /// The parts of a gesture, a frame or more each.
    void Press(Vec2 point);
    void MoveTo(Vec2 point, Seconds time = 0.25s);
    void Release();
    void Wheel(Vec2 point, float notches);
    void Type(std::string_view text);
    void Key(const KeyEvent& key);
    void Back() { Key({KeyCode::Escape}); }

    /// Signs in as a guest, if the login screen is up, and hides the popups that greet the player.
    void EnterLobby();
    /// Opens a screen with its sample data.
    void Show(ViewKey key);
    void Resize(Vec2 size);
    void Shot(const std::filesystem::path& file);
    static Vec2 ToWindow(Vec2 screenPoint);

    server::LocalServer& Server() const { return _link.Server(); }
    /// The requests since last asked.
    std::vector<Json> Sent() { return _link.TakeSent(); }

    /// Runs one command line; a failure is an answer too.
    Json Execute(std::string_view line);

private:
    [[noreturn]] void Fail(std::string_view problem) const;

    ServerLink _link;
    std::unique_ptr<Application> _application;
    bool _isRealTime;
    /// In real time, when the next frame is due on the wall clock.
    std::chrono::steady_clock::time_point _nextFrame;
    Vec2 _pointer{};
};

/// A command of velmora-drive, registered from any source file. It answers the keys to add to "ok".
class DriverCommand {
public:
    /// What follows the command's name.
    class Arguments {
    public:
        explicit Arguments(std::string_view text) : _rest(text) {}

        bool IsEmpty() const { return Rest().empty(); }
        std::string Word();
        double Number();
        Vec2 Point();
        /// All that is left, trimmed.
        std::string_view Rest() const;

    private:
        std::string_view _rest;
    };
    using Run = std::function<Json(Driver&, Arguments&)>;

    DriverCommand(std::string name, Run run);
    static const Run* Find(const std::string& name);
};

}  // namespace velmora
