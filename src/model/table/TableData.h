#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/table/Player.h"
#include "model/table/TableTypes.h"

namespace velmora {

/// A table as the server describes it, in a reply that seats the player or in a row of the lobby's list.
struct TableData {
    PlayerList Players;
    std::int64_t Cost = 0;
    int Id = 0;
    int CurrentPos = 0;
    bool IsActive = false;
    bool IsStartable = false;
    bool IsQuick = false;
    bool IsDuel = false;
    bool IsColored = false;
    bool IsTeamed = false;
    std::int64_t Canak = 0;
    int TilesLeft = 0;
    std::optional<std::string> DealerFbId;
    int GostergeId = 0;
    bool IsColoredThisRound = false;
    int OwnerPos = 0;
    bool IsIncremental = false;
    bool IsCarpanli = false;
    bool IsDoubleCanak = false;
    std::int64_t MaxChipsForCanak = 0;

    static TableData FromJson(const Json& json);
    static TableData FromTableListJson(const Json& json);

    int NumPlayers() const { return static_cast<int>(Players.size()); }
    bool HasEmptySeats() const { return NumPlayers() < (IsDuel ? DuelSeatCount : TableSeatCount); }
};

/// A row of the lobby's three-column list.
struct TableDataTriple {
    std::optional<TableData> Left;
    std::optional<TableData> Center;
    std::optional<TableData> Right;
};

/// A row of the lobby's two-column list.
struct TableDataTuple {
    std::optional<TableData> Left;
    std::optional<TableData> Right;
};

}  // namespace velmora
