/*
 * Turns the server's table messages into plain records for the model. Seats, tiles and counts pass
 * through the Checked functions on the way, and a value that fails ends the read before a record
 * is returned. Fields read with a default may be missing from a message; the others must be there.
 * The piles of a snapshot are the exception, since their failure is caught here.
 */
#include "model/table/TableMessages.h"

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"
#include "net/Results.h"

namespace velmora {
namespace {

/// Piles of a wrong shape cost only themselves: the rest of the snapshot still repairs the table.
std::vector<TileIdList> ReadPiles(const Json& thrown) {
    std::vector<TileIdList> piles;
    // The assignment happens only after every pile was read, so a failure leaves no piles rather
    // than some of them.
    Guarded("SyncThrown", [&] { piles = ReadTileGroups(thrown); });
    return piles;
}

GameSnapshot ReadGame(const Json& json) {
    GameSnapshot game;
    // A missing "gosterge" reads as tile 0 here, while a game start must name its indicator.
    game.GostergeId = CheckedTile(GetInt(json, "gosterge", 0));
    game.IsGoingDouble = GetBool(json, "is_double", false);
    game.TilesLeft = CheckedTileCount(GetInt(json, "tiles_left", 0));
    game.CurrentPos = CheckedSeat(GetInt(json, "turn"));
    game.IsColoredThisRound = GetBool(json, "is_colored_this_round", false);
    game.Hand = ReadTileIds(GetJArray(json, "hand"));
    game.SecondsLeft = GetInt(json, "seconds_left");
    // Only the contents are forgiven: GetJArray runs outside the guard in ReadPiles, so "thrown"
    // itself must be an array.
    game.Thrown = ReadPiles(GetJArray(json, "thrown"));
    // Kept without a tile check, because the id is still scrambled and need not look like a valid
    // tile.
    game.NextTileId = GetInt(json, "nt", NoTile);
    game.InFirstTurn = GetBool(json, "in_first_turn", false);
    return game;
}

}  // namespace

GameStartData GameStartData::FromJson(const Json& json) {
    GameStartData start;
    start.GameId = GetString(json, "game_id", "");
    start.StartPos = CheckedSeat(GetInt(json, "start_pos"));
    // A start without "hand" is valid and leaves the hand empty; one that is present must hold
    // valid tiles.
    if (HasKey(json, "hand")) start.Hand = ReadTileIds(GetJArray(json, "hand"));
    start.GostergeId = CheckedTile(GetInt(json, "gos"));
    start.CanakPerUser = GetLong(json, "per_canak", 0);
    start.IsColoredThisRound = GetBool(json, "is_colored_this_round", false);
    start.IsDoubleCanak = GetBool(json, "is_dbl_cnk", false);
    return start;
}

ThrowData ThrowData::FromJson(const Json& json) {
    ThrowData thrown;
    // "result" is required, as it alone tells a throw by the server from one by the player.
    thrown.IsIdleThrow = GetInt(json, "result") == Results::GameThrowIdleThrow;
    thrown.CurPos = CheckedSeat(GetInt(json, "cur_pos"));
    thrown.TileId = CheckedTile(GetInt(json, "t_id"));
    thrown.NumTiles = CheckedTileCount(GetInt(json, "num_tiles"));
    thrown.NextPos = CheckedSeat(GetInt(json, "next_pos"));
    // NoTile means that the message named no indicator; a value that is there is passed on
    // unchecked.
    thrown.GostergeId = GetInt(json, "gos", NoTile);
    thrown.ExtraTimeIncrementalPrompt = GetInt(json, "extra_time_incr_prompt", 0);
    thrown.IncrementalGameResult = IncrementalGameResult::FromMessage(json);
    thrown.NextTileId = GetInt(json, "nt", NoTile);
    return thrown;
}

PlayerLeftData PlayerLeftData::FromJson(const Json& json) {
    PlayerLeftData left;
    left.Pos = CheckedSeat(GetInt(json, "pos"));
    // Empty when the message names no owner, so test for that before comparing it with a player's
    // key.
    left.OwnerUid = GetString(json, "ownerUid", "");
    left.Players = Player::FromJsonArray(GetJArray(json, "players"));
    left.IsEnded = GetBool(json, "is_ended", false);
    left.Pot = GetLong(json, "pot", 0);
    left.IsTeamWin = GetBool(json, "team_win", false);
    left.IncrementalGameResult = IncrementalGameResult::FromMessage(json);
    left.Reason = GetInt(json, "reason", LeaveReason::Normal);
    return left;
}

TableSnapshot TableSnapshot::FromJson(const Json& json) {
    TableSnapshot table;
    const bool isActive = GetBool(json, "is_active", false);
    table.TableId = GetInt(json, "table_id");
    // Unlike the seat of a turn, these two may be none: "pos_me" has no seat for somebody who only
    // watches.
    table.OwnerPos = CheckedSeatOrNone(GetInt(json, "pos_owner"));
    table.UserPosition = CheckedSeatOrNone(GetInt(json, "pos_me"));
    table.Players = Player::FromJsonArray(GetJArray(json, "players"));
    table.Spectators = Player::FromJsonArray(GetJArray(json, "specs"));
    // Without a running game the optional stays unset, and fields such as "turn" and "hand" are
    // not asked for. Test Game before reading any of it.
    if (isActive) table.Game = ReadGame(json);
    return table;
}

}  // namespace velmora
