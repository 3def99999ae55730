/*
 * Brings the game up in a fixed order and takes it down again. The constructor starts the engine,
 * opens the outputs the mode calls for, wakes the managers, loads the scene and then runs the
 * steps that wait for it.
 */
#include "app/Application.h"

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/NotificationManager.h"
#include "core/StorageManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/base/Assets.h"
#include "engine/draw/Renderer.h"
#include "model/ads/AdsManager.h"
#include "platform/DeepLinks.h"

namespace velmora {

void Bootstrapper::Execute() {
    // Added inactive and switched on after Systems is in place, so that every manager exists
    // before the first one wakes. The Init calls below rely on those instances.
    auto* systems = Scene::Root()->AddChild("Systems", false);
    systems->Add<Systems>();
    systems->SetActive(true);
    Engine::SetTargetFrameRate(60);

    AdsManager::Instance()->Init();
    StorageManager::Instance()->Init();
    LocaleManager::Instance()->Init();
}

void AfterSceneLoader::Execute() {
    NotificationManager::Instance()->Init();
    StorageManager::Instance()->InitShared();
    SoundManager::Instance()->InitializeSpeechRecognition();
}

Application::Application(Mode mode) {
    // One known file stands for the whole asset folder. Throwing here, before Engine::Start,
    // leaves nothing running, which matters because the destructor does not run after a
    // constructor throws.
    if (!Assets::Exists("locale/tr/common.json")) {
        throw std::runtime_error(fmt::format("{} does not hold the game's assets", Assets::Root().string()));
    }
    const auto& window = Configuration::Current().Window;
    Engine::Start(Vec2(window.Width, window.Height));
    if (mode == Mode::Window) {
        Renderer::Open("Velmora Okey", Renderer::Mode::Window);
        Audio::Open();
    } else if (mode == Mode::Offscreen) {
        Renderer::Open("", Renderer::Mode::Offscreen);
    }
    if (Configuration::Current().BuildKey.empty()) {
        Log::Warning("No build key is set (VELMORA_BUILD_KEY), so the server will refuse the login");
    }
    Bootstrapper::Execute();
    GameScene::Load();
    AfterSceneLoader::Execute();
    // Opened last, when the managers and screens are in place.
    if (const auto& link = Configuration::Current().LaunchLink; !link.empty()) DeviceServices::Links->Open(link);
}

Application::~Application() {
    Scene::Quit();
    Audio::Close();
    Engine::Stop();
}

}  // namespace velmora
