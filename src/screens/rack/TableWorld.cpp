/*
 * Assembles the table scene and fits it to the window. Build creates the objects once and keeps
 * those that must move, and FitScreen places them, then and after each resize. The rack is left
 * out of that, because its position does not depend on the window.
 */
#include "screens/rack/TableWorld.h"

#include "engine/draw/Image.h"
#include "engine/scene/Camera.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Deadwood.h"
#include "screens/rack/Deck.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/ThrowArea.h"
#include "screens/rack/TileParts.h"

namespace velmora {
namespace {

constexpr Vec2 FeltShape{16, 9};
/// So that a shake shows no edge.
constexpr float WeaveUnit = 0.0094f;
constexpr float FeltOverhang = 1.04f;

}  // namespace

void TableWorld::Build(SceneObject& root) {
    root.AddChild("cameras")->Add<CameraManager>();
    // The limit below must be set before the weave is added, while the wash is the only image on
    // this object.
    _felt = AddSprite(root, "rack/felt", FeltShape, TableOrder::Felt)->Object();
    // A small wash and a repeated tile: one picture this large would hold a frame whenever the camera moved.
    _felt->Get<Image>()->SetMaxPixels(480);
    auto* weave = _felt->Add<Image>("rack/weave", Image::Mode::Tiled);
    weave->SetUnit(WeaveUnit);
    weave->SetSortingOrder(TableOrder::Felt);
    root.AddChild("rack")->Add<Istaka>();
    _stack = root.AddChild("centre")->Add<Deck>();
    _piles = root.AddChild("piles")->Add<ThrowAreaController>();
    root.AddChild("deadwood")->Add<Deadwood>();
    // Needs the felt, deck and piles created above.
    FitScreen();
    Listen(Screen::OnResized, &TableWorld::FitScreen);
}

void TableWorld::FitScreen() {
    const TableGeometry table = TableGeometry::Current();
    const Vec2 cover = table.View().Size / FeltShape;
    // The larger ratio covers the view in both directions, and the surplus of the other is cut
    // off. A view of 28.8 × 16.2 gives 1.8 for both, and the overhang makes the felt 29.95 ×
    // 16.85.
    _felt->SetSize(FeltShape * std::max(cover.x, cover.y) * FeltOverhang);
    _felt->SetPosition(table.View().Centre());
    _stack->Object()->SetPosition(table.Centre());
    int place = 0;
    // Relies on the piles being listed in the order of places, from 0 at the bottom.
    for (ThrowArea* pile : _piles->ThrowAreas()) pile->Object()->SetPosition(table.Pile(place++));
}

}  // namespace velmora
