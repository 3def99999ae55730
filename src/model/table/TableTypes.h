#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

enum class GameState {
    Unstated,
    Starting,
    StackingDeck,
    DealingCards,
    DealingFinished,
    OthersTurn,
    MyTurn,
    OthersThrow,
    MyThrow,
    WinnerScreen,
    NoCardsLeft,
    Throwing,
    Taking,
    IdleThrowing,
};

enum class PlayerState { InLobby, WaitingPlayers, CanStartGame, InCountdown, Playing, Spectating, WaitingDealer };

enum class WaitingTakeSource { Left, Deck, None };

enum class ForcedLeaveReason { None, NotEnoughChips, Idle, Kick, NotEnoughChipsBeforeStart };

/// Where a tile is drawn from, as the server numbers it.
struct TakeLocation {
    static constexpr int Left = 0;
    static constexpr int Deck = 1;
};

inline constexpr int TableSeatCount = 4;
inline constexpr int DuelSeatCount = 2;
/// The position of somebody who only watches.
inline constexpr int NoSeat = -1;
/// A tile that is hidden, or not there.
inline constexpr int NoTile = -1;

using TileIdList = std::vector<int>;

std::string_view ToString(GameState state);
std::string_view ToString(PlayerState state);

/// Range checks for what the server sends. Each answers its argument or throws std::out_of_range.
int CheckedSeat(int seat);
int CheckedSeatOrNone(int seat);
int CheckedTile(int tileId);
int CheckedTileOrNone(int tileId);
int CheckedTileCount(int count);

/// An array of tile ids, and an array of such arrays. Both throw on anything else.
TileIdList ReadTileIds(const Json& array);
std::vector<TileIdList> ReadTileGroups(const Json& array);

}  // namespace velmora
