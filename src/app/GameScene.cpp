/*
 * Builds the screens, the table's world and the overlays under one scene node. The node stays
 * inactive until the end, so its parts are all in place before it is switched on.
 */
#include "app/Application.h"
#include "screens/connection/NetworkStatusView.h"
#include "screens/developer/DebugOverlays.h"
#include "screens/rack/TableWorld.h"
#include "screens/shop/SimulatedVendorSheets.h"
#include "ui/ViewManager.h"

namespace velmora {

void GameScene::Load() {
    auto* scene = Scene::Root()->AddChild("Scene", false);
    auto* views = scene->Add<ViewManager>(ViewKey::Login);
    views->GameContainer()->AddChild("Table")->Add<TableWorld>();
    // The simulated sheets and the network status share the view manager's overlay.
    kit::Build(*views->Overlay(), kit::Widget<SimulatedStoreSheet>().Fill());
    kit::Build(*views->Overlay(), kit::Widget<SimulatedAdScreen>().Fill());
    views->Overlay()->AddChild("networkStatus")->Add<NetworkStatusView>();
    AddDebugOverlays(*ViewManager::Instance()->ScreenDebugger());
    scene->SetActive(true);
}

}  // namespace velmora
