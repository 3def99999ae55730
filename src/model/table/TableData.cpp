/*
 * Reads a table from either of two JSON forms, the full record and a row of the lobby's list.
 * ReadCommon fills what they share, and each form then adds its own fields. Nothing is caught
 * here, so a failed read or check yields no table at all.
 */
#include "model/table/TableData.h"

#include "core/JsonExtensions.h"

namespace velmora {
namespace {

/// What both forms say. A row of the lobby's list must name every switch; the full record may leave them out.
TableData ReadCommon(const Json& json, bool switchesRequired) {
    // A row without "is_duel" fails, while a full record without it reads false.
    const auto readSwitch = [&](std::string_view key) {
        return switchesRequired ? GetBool(json, key) : GetBool(json, key, false);
    };
    TableData table;
    table.Id = GetInt(json, "id");
    table.Cost = GetLong(json, "cost");
    table.Canak = GetLong(json, "canak");
    table.Players = Player::FromTableListJsonArray(GetJArray(json, "ps"));
    table.IsTeamed = readSwitch("is_teamed");
    table.IsColored = readSwitch("is_colored");
    table.IsDuel = readSwitch("is_duel");
    table.IsQuick = readSwitch("is_quick");
    table.IsStartable = readSwitch("is_startable");
    table.IsActive = readSwitch("is_active");
    // From here on the fields are optional in both forms.
    table.IsCarpanli = GetBool(json, "is_carpanli", false);
    table.IsDoubleCanak = GetBool(json, "is_dbl_cnk", false);
    table.MaxChipsForCanak = GetLong(json, "max_chips_cnk", 0);
    return table;
}

}  // namespace

TableData TableData::FromJson(const Json& json) {
    TableData table = ReadCommon(json, false);
    table.IsColoredThisRound = GetBool(json, "is_colored_this_round", false);
    table.TilesLeft = CheckedTileCount(GetInt(json, "tiles_left", 0));
    table.OwnerPos = CheckedSeatOrNone(GetInt(json, "owner", 0));
    table.IsIncremental = GetBool(json, "is_incremental", false);
    table.DealerFbId = GetString(json, "dealer", "");
    // Only a running game has a turn and an indicator. Otherwise both stay 0, which is also a real
    // seat and tile id, so check IsActive before using them.
    if (table.IsActive) {
        table.CurrentPos = CheckedSeat(GetInt(json, "cur_pos", 0));
        table.GostergeId = CheckedTileOrNone(GetInt(json, "gos", NoTile));
    }
    return table;
}

TableData TableData::FromTableListJson(const Json& json) {
    TableData table = ReadCommon(json, true);
    // A row without a dealer leaves the optional unset, whereas the full record always sets it, to
    // an empty string if need be.
    if (HasKey(json, "dealer")) table.DealerFbId = GetString(json, "dealer");
    return table;
}

}  // namespace velmora
