#pragma once

#include "core/Singleton.h"

namespace velmora {

/// The root of the managers, which live as long as the process.
class Systems : public PersistentSingleton<Systems> {
protected:
    void Build(SceneObject& root) override;
};

/// The screens and the table's world.
struct GameScene {
    static void Load();
};

struct Bootstrapper {
    /// Before the scene is loaded.
    static void Execute();
};

struct AfterSceneLoader {
    static void Execute();
};

/// Starts the game from the current Configuration, and takes it down again. Once per process.
class Application {
public:
    /// `Offscreen` opens the renderer as `Window` does, before the scene loads, without a window to see or sound: a
    /// benchmark's first frames.
    enum class Mode { Window, Offscreen, Headless };

    /// Throws one clear line when the game cannot run.
    explicit Application(Mode mode);
    Application(const Application&) = delete;
    ~Application();
};

}  // namespace velmora
