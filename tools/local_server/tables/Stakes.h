#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "local_server/tables/Game.h"

namespace velmora::server {

/// The stake and the switches of a table.
struct TableSettings {
    std::int64_t Cost = 1000;
    bool IsTeamed = false;
    bool IsColored = false;
    /// The dealer starts each game, instead of a countdown.
    bool IsStartable = false;
    bool IsDuel = false;
    bool IsQuick = false;
    /// The winner's multiplier tiles cost every loser the stake once more each; there is no çanak.
    bool IsCarpanli = false;
    /// Twice the usual share goes to the çanak.
    bool IsDoubleCanak = false;
    /// A richer winner does not break the çanak; 0 for no limit.
    std::int64_t MaxChipsForCanak = 0;

    int SaloonId = 0;
    /// What the saloon asks of anyone who sits here.
    std::int64_t MinEntry = 0;
    /// The game event the table belongs to; empty for an ordinary table.
    std::string EventId{};

    /// One player's share of the çanak in an ordinary round.
    std::int64_t CanakShare() const;
    /// What a player must hold to be dealt in: enough for the dearest round.
    std::int64_t RequiredChips() const;
};

/// What one game costs each player.
struct Stakes {
    bool IsColoredRound = false;
    std::int64_t ToPot = 0;
    std::int64_t ToCanak = 0;
    /// Paid to a player who shows the indicator's twin.
    std::int64_t ForIndicator = 0;

    /// On a coloured table a red or black indicator doubles everything.
    static Stakes For(const TableSettings& settings, const Judge& judge);
};

/// The chips of the players still in the game, by seat.
using Balances = std::array<std::optional<std::int64_t>, SeatCount>;

/// How the chips move when a game ends. The sum of `Won` is the pot, plus `Canak`, plus the sum of `Lost`.
struct Settlement {
    std::array<bool, SeatCount> IsWinner{};
    std::array<std::int64_t, SeatCount> Won{};
    /// What multipliers take on top of the stake.
    std::array<std::int64_t, SeatCount> Lost{};
    bool IsCanakBroken = false;
    /// What was paid out of the çanak.
    std::int64_t Canak = 0;
    int Carpan = 0;

    struct Win {
        int Seat = NoSeat;
        FinishKind Kind = FinishKind::Plain;
        int MultiplierTiles = 0;
    };

    static Settlement ForWin(const TableSettings& settings, const Balances& balances, std::int64_t pot,
                             std::int64_t canak, const Win& win);
    /// Those still there share the pot: as winners when the others left, as nothing when the stack ran dry.
    static Settlement Shared(const Balances& balances, std::int64_t pot, bool asWinners);
};

/// Partners sit opposite each other.
constexpr int PartnerOf(int seat) {
    return (seat + 2) % SeatCount;
}

}  // namespace velmora::server
