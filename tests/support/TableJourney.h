#pragma once

#include "drive/TablePoints.h"
#include "local_server/tables/Table.h"
#include "model/table/TableTypes.h"
#include "support/Journey.h"

namespace velmora {

/// A journey at a table, played by pointer. Unless a test changes the controls, the bots only draw and throw.
class TableJourney : public Journey {
protected:
    /// The seat that the player gets beside three bots.
    static constexpr int MySeat = 3;

    /// Signs in as a guest, if need be, and joins a new table of that many bots; with four, as a watcher.
    server::Table& JoinTable(const server::TableSettings& settings = {}, int bots = 3);
    /// Joins a table of three bots and waits until that deal lies on the rack and the first turn has begun.
    server::Table& StartGame(const server::Deal& deal, const server::TableSettings& settings = {});
    /// Signs in as a guest, if need be, as every helper here does.
    void SignIn();
    /// The local server's table controls, once signed in.
    server::TableControls& SignedInTableControls();

    /// Throws if the state is not reached in time.
    void UntilState(GameState state, Seconds limit = 60s);
    /// Each of these drags a tile, then waits until everything has come to rest.
    void DragTo(Vec2 from, Vec2 to);
    void DrawFromStack(IstakaCoord slot) { DragTo(TablePoints::Stack(), TablePoints::Slot(slot)); }
    void DrawFromLeft(IstakaCoord slot) { DragTo(TablePoints::LeftPile(), TablePoints::Slot(slot)); }
    void MoveTile(int id, IstakaCoord slot) { DragTo(TablePoints::Tile(id), TablePoints::Slot(slot)); }
    void ThrowTile(int id) { DragTo(TablePoints::Tile(id), TablePoints::OwnPile()); }
    /// Finishes with the tile, or shows the indicator with it.
    void DropOnStack(int id) { DragTo(TablePoints::Tile(id), TablePoints::Stack()); }
    void DoubleTap(int id);
    /// Waits for the player's turn, draws from the stack if a draw is due, and throws the rack's last tile.
    void PlayTurn();

    /// One row of the rack as ids, with a dot for an empty slot and none at the end: "0 1 2 . 30".
    static std::string Row(int row);
    /// The ids on the rack, ascending.
    static std::vector<int> RackIds();
    /// The pile at the right hand of that place on the screen, oldest tile first.
    static std::vector<int> PileIds(int place);

private:
    bool _isSignedIn = false;
};

}  // namespace velmora
