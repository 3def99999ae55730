#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "model/table/IncrementalGameResult.h"
#include "model/table/Player.h"
#include "model/table/TableTypes.h"

// What the server's larger table messages say. Each is read whole, with its seats and tiles checked, before any of it
// reaches the model, so that a bad message changes nothing.

namespace velmora {

struct GameStartData {
    int StartPos = 0;
    int GostergeId = 0;
    TileIdList Hand;
    std::string GameId;
    bool IsColoredThisRound = false;
    std::int64_t CanakPerUser = 0;
    bool IsDoubleCanak = false;

    static GameStartData FromJson(const Json& json);
};

struct ThrowData {
    int CurPos = 0;
    int NextPos = 0;
    int TileId = 0;
    int NumTiles = 0;
    /// The server threw for a player whose time ran out.
    bool IsIdleThrow = false;
    int GostergeId = NoTile;
    int ExtraTimeIncrementalPrompt = 0;
    std::optional<velmora::IncrementalGameResult> IncrementalGameResult;
    /// The next tile of the stack, still scrambled.
    int NextTileId = NoTile;

    static ThrowData FromJson(const Json& json);
};

struct PlayerLeftData {
    int Pos = 0;
    std::string OwnerUid;
    PlayerList Players;
    std::int64_t Pot = 0;
    bool IsEnded = false;
    bool IsTeamWin = false;
    std::optional<velmora::IncrementalGameResult> IncrementalGameResult;
    int Reason = LeaveReason::Normal;

    static PlayerLeftData FromJson(const Json& json);
};

/// The running game in a snapshot.
struct GameSnapshot {
    int GostergeId = 0;
    bool IsGoingDouble = false;
    int TilesLeft = 0;
    int CurrentPos = 0;
    bool IsColoredThisRound = false;
    TileIdList Hand;
    int SecondsLeft = 0;
    /// One pile for each seat, oldest tile first.
    std::vector<TileIdList> Thrown;
    /// The next tile of the stack, still scrambled.
    int NextTileId = NoTile;
    bool InFirstTurn = false;
};

/// The server's whole view of the table, from a sync or a reconnect.
struct TableSnapshot {
    int TableId = 0;
    int OwnerPos = 0;
    int UserPosition = NoSeat;
    PlayerList Players;
    PlayerList Spectators;
    std::optional<GameSnapshot> Game;

    static TableSnapshot FromJson(const Json& json);
};

}  // namespace velmora
