/*
 * Gives the table's enums names and guards the numbers in server messages. The checks build on
 * each other: the list readers run each id through the tile check, and the variants that allow an
 * absent value let its marker pass before the same check. A bad value ends in an exception where
 * it is read, not later as a wrong index.
 */
#include "model/table/TableTypes.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "core/JsonExtensions.h"
#include "rules/CardData.h"

namespace velmora {

std::string_view ToString(GameState state) {
    // Indexed by the enum's value, so the order must match the declaration: MyTurn is 6 and picks
    // the seventh name. A state added at the end without a name makes `at` throw.
    static constexpr std::array Names{"Unstated",    "Starting", "StackingDeck", "DealingCards", "DealingFinished",
                                      "OthersTurn",  "MyTurn",   "OthersThrow",  "MyThrow",      "WinnerScreen",
                                      "NoCardsLeft", "Throwing", "Taking",       "IdleThrowing"};
    return Names.at(static_cast<std::size_t>(state));
}

std::string_view ToString(PlayerState state) {
    static constexpr std::array Names{"InLobby", "WaitingPlayers", "CanStartGame", "InCountdown",
                                      "Playing", "Spectating",     "WaitingDealer"};
    return Names.at(static_cast<std::size_t>(state));
}

int CheckedSeat(int seat) {
    if (seat < 0 || seat >= TableSeatCount) throw std::out_of_range(fmt::format("Seat {} is out of range", seat));
    return seat;
}

int CheckedSeatOrNone(int seat) {
    return seat == NoSeat ? seat : CheckedSeat(seat);
}

int CheckedTile(int tileId) {
    if (!CardData::IsValidId(tileId)) throw std::out_of_range(fmt::format("Tile id {} is out of range", tileId));
    return tileId;
}

int CheckedTileOrNone(int tileId) {
    return tileId == NoTile ? tileId : CheckedTile(tileId);
}

int CheckedTileCount(int count) {
    // A count may equal TileCount, the whole set, hence > here and not the >= of the seat check.
    if (count < 0 || count > CardData::TileCount) {
        throw std::out_of_range(fmt::format("Tile count {} is out of range", count));
    }
    return count;
}

TileIdList ReadTileIds(const Json& array) {
    TileIdList ids = AsIntList(array);
    // One bad id rejects the whole list, and NoTile gets no exception here.
    for (int id : ids) CheckedTile(id);
    return ids;
}

std::vector<TileIdList> ReadTileGroups(const Json& array) {
    std::vector<TileIdList> groups;
    for (const Json& group : AsArray(array)) groups.push_back(ReadTileIds(group));
    return groups;
}

}  // namespace velmora
