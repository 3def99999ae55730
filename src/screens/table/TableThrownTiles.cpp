/*
 * Shows the thrown tiles as a sorted grid in a panel that fades in and out. The tiles are read
 * from the piles once per showing, so later throws do not appear in an open list. Closing fades
 * first and then switches the object off, which clears the grid.
 */
#include "screens/table/TableThrownTiles.h"

#include <algorithm>

#include "screens/rack/CardManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/ThrowArea.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr Seconds FadeTime = 0.5s;
constexpr Vec2 ItemSize = TableGeometry::TileSize * 48.0f;
/// Four rows of these hold all that a game of two can throw.
constexpr int Columns = 20;

std::vector<CardData> ThrownTiles() {
    std::vector<CardData> tiles;
    for (const ThrowArea* pile : ThrowAreaController::Instance()->ThrowAreas()) {
        std::ranges::copy(pile->GetAllCardDatas(), std::back_inserter(tiles));
    }
    // Compares suits first and numbers within a suit: suit 1 number 13 comes before suit 2 number
    // 1.
    std::ranges::sort(tiles, {}, [](const CardData& tile) { return std::pair(tile.Suit(), tile.Number()); });
    return tiles;
}

}  // namespace

void ThrownTileItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Picture(CardManager::Instance()->GetSpriteWithId(_cardId)).Size(ItemSize));
}

void TableThrownTiles::Build(SceneObject& root) {
    // Starts fully transparent, ready for the fade in WhenAddedToScene.
    _canvasGroup = root.Add<CanvasGroup>(0.0f);
    kit::Build(root, kit::Scrim().Name("outside_ground").Alpha(0.5f).Tappable(_buttonCloseModal));
    _buttonCloseModal->SetFeedback(false);
    // High on the screen, so that the rack can be read beside it.
    kit::Build(root,
               kit::Column{kit::Label(Localised("Table.Ground.Title"), theme::Title),
                           kit::Box{kit::Grid{}.Columns(Columns).Gap(8).At(Anchor::Top, {0, -24}).Bind(_container),
                                    kit::EmptyNote("layers_clear", Localised("Table.Ground.Empty")).Bind(_emptyNote)}
                               .Background(theme::Well)
                               .Size(1570, 460),
                           kit::CloseButton(_buttonClose).At(Anchor::TopRight, {-22, -18})}
                   .Background(theme::PopupPanel)
                   .Pad(28)
                   .Blocking()
                   .At(Anchor::Centre, {0, 170}));
}

void TableThrownTiles::WhenEnabled() {
    Listen(_buttonClose->OnClick, [this] { OnClickClose(); });
    Listen(_buttonCloseModal->OnClick, [this] { OnClickClose(); });
}

void TableThrownTiles::WhenAddedToScene() {
    const auto tiles = ThrownTiles();
    for (const CardData& tile : tiles) kit::Build(*_container, kit::Widget<ThrownTileItem>(tile.Id()));
    // The note stands in for the grid when nothing has been thrown.
    _emptyNote->SetActive(tiles.empty());
    _canvasGroup->SetInteractable(true);
    Tween::Fade(_canvasGroup, 1, FadeTime).From(0);
}

Task<> TableThrownTiles::OnClickClose() {
    // Stops a fade-in that is still running, so that the two do not pull the alpha both ways.
    // Input goes off before the wait, so a second tap cannot start another close.
    Tween::Kill(_canvasGroup);
    _canvasGroup->SetInteractable(false);
    co_await Tween::Fade(_canvasGroup, 0, FadeTime);
    SetActive(false);
}

// TableView can switch the list off in the middle of a fade, so the tween is stopped here too.
// WhenAddedToScene adds tiles without clearing, so old ones left here would show up again beside
// the new.
void TableThrownTiles::WhenDisabled() {
    Tween::Kill(_canvasGroup);
    _container->DestroyChildren();
}

}  // namespace velmora
