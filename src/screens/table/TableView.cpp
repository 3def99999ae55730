/*
 * Puts the table screen together and ties its life to the table model. Build hangs the world
 * fittings on the game container and the overlays on the screen's root. WhenEnabled subscribes and
 * readies the device and network, then Open syncs if asked to, plays the intro and announces the
 * screen; WhenDisabled undoes this. A change of table keeps the screen up, so it is handled by
 * events instead. Requests to leave, from the menu or the back key, meet in OnMenuLeaveSelected.
 */
#include "screens/table/TableView.h"

#include <algorithm>

#include "core/StorageManager.h"
#include "engine/scene/Scene.h"
#include "model/friends/FriendManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "net/NetworkManager.h"
#include "platform/Device.h"
#include "screens/common/HideInTutorial.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Card.h"
#include "screens/table/AvatarController.h"
#include "screens/table/TableButtons.h"
#include "screens/table/TableDecorations.h"
#include "screens/table/TableHeader.h"
#include "screens/table/TableInformer.h"
#include "screens/table/TableLanes.h"
#include "screens/table/TableMenu.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableThrownTiles.h"
#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"
#include "ui/LayoutAdapters.h"
#include "ui/ViewManager.h"
#include "ui/animation/FullScreenCutoutAnimation.h"

namespace velmora {
namespace {

// Registers the view under its key during static initialisation.
const ViewRegistration<TableView> Registration(ViewKey::Table);

constexpr float Margin = 28;
/// From the screen's top and bottom edges: clear of the header, and of the rack in a window of any shape.
constexpr float UpperRow = 130;
constexpr float LowerRow = 398;

GameManager& Game() {
    return *GameManager::Instance();
}

kit::Node PlaceRow(TablePlace place, Vec2 corner, float fromEdge) {
    auto nodes = TableAttachment::NodesFor(place);
    // A row runs from left to right, so on the right side the order is turned round to keep the
    // lowest outermost: 10, 20 becomes 20, 10.
    if (corner.x > 0) std::ranges::reverse(nodes);
    // Turns a corner into the direction away from it: 0 gives 1 and 1 gives -1. The upper right
    // row thus sits at (-28, -130), the lower left one at (28, 398).
    const Vec2 inward = 1.0f - 2.0f * corner;
    return kit::Row{}
        .Children(std::move(nodes))
        .Gap(14)
        .At(corner, inward * Vec2{Margin, fromEdge})
        .With<HideInTutorial>()
        .Then([corner](SceneObject& row) {
            if (corner.x > 0) {
                row.Add<RightScreenAdjuster>();
            } else {
                row.Add<LeftScreenAdjuster>();
            }
        });
}

void ClearAllCards() {
    for (SceneObject* card : Scene::FindWithTag(Card::Tag)) {
        // A card already on its way out can still be found by its tag; it needs no second call.
        if (card->IsBeingDestroyed()) continue;
        Log::Warning("Destroying card in ClearAllCards");
        card->Destroy();
    }
}

}  // namespace

void TableView::Build(SceneObject& root) {
    // These stand in the game container, outside the screen's root, so WhenEnabled and
    // WhenDisabled must show and hide that container themselves.
    SceneObject* world = ViewManager::Instance()->GameContainer()->AddChild("TableFittings");
    world->AddChild("decorations")->Add<TableDecorations>();
    world->AddChild("seats")->Add<AvatarController>();
    // The tutorial has buttons of its own, and no time limit.
    SceneObject* controls = world->AddChild("controls");
    controls->Add<HideInTutorial>();
    controls->AddChild("buttons")->Add<TableButtons>();
    controls->AddChild("timer")->Add<TableBottomTimer>();

    root.Add<TableLanes>();
    kit::Build(root, kit::Widget<TableWarningGlow>().Fill());
    kit::Build(root, PlaceRow(TablePlace::LeftSide, Anchor::TopLeft, UpperRow));
    kit::Build(root, PlaceRow(TablePlace::RightSide, Anchor::TopRight, UpperRow));
    kit::Build(root, PlaceRow(TablePlace::LowerLeft, Anchor::BottomLeft, LowerRow));
    kit::Build(root, PlaceRow(TablePlace::LowerRight, Anchor::BottomRight, LowerRow));
    kit::Build(root, PlaceRow(TablePlace::TopRight, Anchor::TopRight, 24));
    kit::Build(root, kit::Widget<TableInformer>().Fill());
    kit::Build(root, kit::Widget(_tableHeader).Fill());
    // The order of building is the order of stacking: these cover the header, and the thrown
    // tiles, menu, prompt and cutout built after them lie on top.
    for (const kit::Node& layer : TableAttachment::NodesFor(TablePlace::Layer)) kit::Build(root, layer.Fill());
    kit::Build(root, kit::Widget(_tableThrownTiles).Fill().Hidden());
    kit::Build(root, kit::Widget(_tableMenu).Fill().Hidden());
    kit::Build(root, kit::Widget(_leavePrompt).Fill().Hidden());
    kit::Build(root, kit::Widget(_fullScreenCutoutAnimation).Fill());
    _tableHeader->SetMenu(_tableMenu);
}

void TableView::WhenEnabled() {
    Listen(GameManager::OnJoinedTable, &TableView::AnnounceTableChange);
    // Asking for another table may end in a new one, which arrives without a join.
    Listen(GameManager::OnCreatedTable, [this] {
        Game().Reset();
        Open();
        AnnounceTableChange();
    });
    Listen(GameManager::OnGameRestoredAtAuthorize, [] {
        // Cleared before the sync, so that Open does not ask for the same one again.
        Game().SetRequiresSyncAtStart(false);
        TableServices::SyncTable();
    });
    Listen(TableMenu::OnLeaveSelected, &TableView::OnMenuLeaveSelected);
    Listen(TableButtons::OnShowGroundRequested, [this] { _tableThrownTiles->SetActive(true); });
    // The table's next message may arrive before this screen's first frame.
    ViewManager::Instance()->ShowGameContainer(true);
    Guarded("ClearAllCards", ClearAllCards);
    Device::KeepScreenAwake(true);
    NetworkManager::Instance()->StartPinging();
}

void TableView::WhenAddedToScene() {
    Open();
}

// Runs when the screen appears and again when a new table is created under it, so it must bear
// being repeated without a close between.
void TableView::Open() {
    if (Game().RequiresSyncAtStart()) {
        Game().SetRequiresSyncAtStart(false);
        TableServices::SyncTable();
    }
    CameraManager::Instance()->PlayIntro();
    OnTableViewAdded.Raise();
    _fullScreenCutoutAnimation->Show();
    Game().RefreshPlayerState();
}

void TableView::WhenDisabled() {
    if (IsStarted()) {
        // Raised before the reset, while listeners can still read the old table. A screen that
        // never started has announced nothing, so it skips this block.
        OnTableViewRemoved.Raise();
        Game().Reset();
        Game().TableViewRemoved();
        StorageManager::Instance()->SyncRecentlyPlayedPlayers(FriendManager::Instance()->RecentlyPlayedPlayers());
    }
    ClosePanels();
    ViewManager::Instance()->ShowGameContainer(false);
    Device::KeepScreenAwake(false);
    if (auto* network = NetworkManager::Instance()) network->StopPinging();
}

// The menu is left out: it puts itself away on OnTableViewRemoved, and over a join it may stay
// open, as it refreshes its own chips.
void TableView::ClosePanels() {
    _leavePrompt->SetActive(false);
    _tableThrownTiles->SetActive(false);
}

// The open panels go first because they describe the old table: its thrown tiles and its penalty.
void TableView::AnnounceTableChange() {
    ClosePanels();
    ViewManager::Instance()->Toast(Localised("Masa değiştirdin"));
    OnTableChanged.Raise();
}

bool TableView::HandleBack() {
    // A menu that is still sliding in has no close button to tap yet.
    if (_tableMenu->IsActive()) {
        _tableMenu->Hide();
    } else if (!View::HandleBack() && !_leavePrompt->IsActive() && !_tableThrownTiles->IsActive()) {
        // Reached when nothing else took the key and no panel is up. While the thrown tiles are
        // fading out, for example, the key does nothing rather than ask to leave.
        OnMenuLeaveSelected();
    }
    // The key always counts as handled, so it cannot close the page past the questions in
    // OnMenuLeaveSelected.
    return true;
}

// The order of the checks matters. The tutorial asks first, whatever the game's state. Someone
// watching a duel leaves at once, because spectating is tested before the duel; a player in a
// running duel is refused, and one in any other running game is asked.
void TableView::OnMenuLeaveSelected() {
    if (Game().InTutorial()) return _leavePrompt->Show();
    if (!Game().GameActive() || Game().IsSpectating()) return TableServices::Leave();
    if (!Game().IsDuel()) return _leavePrompt->Show();
    ViewManager::Instance()->Alert(Localised("Masadan Kalk"), Localised("Teke tek oyunu ortasında terkedemezsin."));
}

}  // namespace velmora
