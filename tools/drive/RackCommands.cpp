/*
 * Tells where the rack's tiles and the table's piles are in window pixels, and lets the game's
 * sorting be tried on any hand. Points start in world coordinates and pass through the camera to
 * the screen and then to the window, where the driver can tap them. Whatever concerns the rack
 * goes through TablePoints::Rack, which throws when no table is showing, while `sort` needs no
 * table at all.
 */
#include "drive/Driver.h"
#include "drive/TablePoints.h"
#include "engine/scene/Camera.h"
#include "rules/Sorting.h"
#include "screens/rack/Card.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"

namespace velmora {
namespace {

Vec2 ToWindow(Vec2 world) {
    return Driver::ToWindow(Camera::ToScreen(world));
}

// Adds the rounded point to the keys given in rest, so a tile keeps its id, row and column beside
// x and y.
Json PointJson(Vec2 point, Json rest = Json::object()) {
    rest["x"] = std::lround(point.x);
    rest["y"] = std::lround(point.y);
    return rest;
}

Json DescribeRack(Driver& /*driver*/, DriverCommand::Arguments& /*arguments*/) {
    Json tiles = Json::array();
    // Rack() throws here if the table is not up, before the piles below are asked for their
    // places.
    for (const Card* card : TablePoints::Rack().Cards()) {
        tiles.push_back(PointJson(TablePoints::Slot(card->Location()),
                                  {{"id", card->Id()}, {"row", card->RowId()}, {"column", card->ColId()}}));
    }
    return {{"tiles", tiles},
            {"stack", PointJson(TablePoints::Stack())},
            {"left", PointJson(TablePoints::LeftPile())},
            {"own", PointJson(TablePoints::OwnPile())}};
}

int ReadTileId(DriverCommand::Arguments& arguments) {
    const double number = arguments.Number();
    const int id = static_cast<int>(number);
    // The comparison catches fractions: 12.5 is cut to 12, which differs, and is refused.
    if (id != number || !CardData::IsValidId(id)) throw std::runtime_error(fmt::format("{} is no tile id", number));
    return id;
}

// The first id is the indicator and the others are the hand, so `sort pairs A B C` sorts B and C
// under A. Every tile is built with that indicator, which is why it must be read first.
Json Sort(Driver& /*driver*/, DriverCommand::Arguments& arguments) {
    const std::string kind = arguments.Word();
    if (kind != "series" && kind != "pairs") throw std::runtime_error("sort by \"series\" or \"pairs\"");
    const int indicator = ReadTileId(arguments);
    std::vector<CardData> hand;
    while (!arguments.IsEmpty()) hand.emplace_back(ReadTileId(arguments), indicator);

    const SortingResult result =
        kind == "series" ? Sorting::SortSeries(hand, indicator) : Sorting::SortPairs(hand, indicator, false);
    Json groups = Json::array();
    for (const SortedGroup& group : result.BestResults) groups.push_back(IdsOf(group.Cards));
    return {{"groups", groups}, {"rest", IdsOf(result.DeadwoodCards)}};
}

const DriverCommand RackCommand("rack", DescribeRack);
const DriverCommand SortCommand("sort", Sort);

}  // namespace

Istaka& TablePoints::Rack() {
    Istaka* rack = Istaka::Instance();
    // The rack can exist and yet be inactive, so both are checked.
    if (!rack || !rack->IsActive()) throw std::runtime_error("the table is not on screen");
    return *rack;
}

Vec2 TablePoints::Slot(IstakaCoord slot) {
    // Aims at the middle of the slot, whether or not a tile lies in it, so it also serves as the
    // end of a drag.
    return ToWindow(Rack().SlotRect(slot).Centre());
}

// Looks the tile up at each call; a point kept from before a move shows the old slot.
Vec2 TablePoints::Tile(int id) {
    const Card* card = Rack().FindCard(id);
    if (!card) throw std::runtime_error(fmt::format("tile {} is not on the rack", id));
    return Slot(card->Location());
}

Vec2 TablePoints::Stack() {
    return ToWindow(TableGeometry::Current().Stack());
}

Vec2 TablePoints::LeftPile() {
    // Piles are numbered by place around the table as the player sees it: 0 is the player's own
    // and 3 the one on the left.
    return ToWindow(TableGeometry::Current().Pile(3));
}

Vec2 TablePoints::OwnPile() {
    return ToWindow(TableGeometry::Current().Pile(0));
}

}  // namespace velmora
