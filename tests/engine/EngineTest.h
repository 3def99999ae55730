/*
 * Gives each test a running engine with a 1920 by 1080 screen, stopped again afterwards.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace velmora {

/// A bare scene with no game in it.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Engine::Start({1920, 1080}); }
    ~EngineTest() override { Engine::Stop(); }

    // Steps in 0.01s frames: 0.5s makes 50, and less than half a step makes none.
    static void Run(Seconds time = 0.01s) {
        for (auto frames = std::llround(time / 0.01s); frames > 0; --frames) Engine::Frame(0.01s);
    }
    static SceneObject* NewObject(bool active = true) { return Scene::Root()->AddChild("object", active); }

    LogCapture Logged;
};

}  // namespace velmora
