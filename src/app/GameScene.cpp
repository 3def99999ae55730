#include "app/Application.h"
#include "ui/ViewManager.h"

namespace velmora {

void GameScene::Load() {
    auto* scene = Scene::Root()->AddChild("Scene", false);
    scene->Add<ViewManager>(ViewKey::Login);
    scene->SetActive(true);
}

}  // namespace velmora
