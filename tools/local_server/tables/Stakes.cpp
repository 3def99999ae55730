/*
 * Works out what a game costs and how its chips are paid out, without touching any account.
 * Stakes::For fixes the price of a round from the settings and the indicator; when the game ends,
 * ForWin or Shared turns the pot and the balances into a Settlement for the caller to apply.
 */
#include "local_server/tables/Stakes.h"

#include <algorithm>

namespace velmora::server {

namespace {

constexpr int CanakDivisor = 10;
constexpr int IndicatorDivisor = 5;
constexpr int CarpanLimit = 8;

/// The first seat gets what does not divide.
void Share(Settlement& settlement, const std::vector<int>& seats, std::int64_t amount) {
    // Guards the divisions below. 100 chips for three seats give 33 each and the odd one to the
    // front seat, which in ForWin is the player who finished.
    if (seats.empty()) return;
    for (const int seat : seats) settlement.Won[seat] += amount / std::ssize(seats);
    settlement.Won[seats.front()] += amount % std::ssize(seats);
}

}  // namespace

std::int64_t TableSettings::CanakShare() const {
    return IsCarpanli ? 0 : Cost / CanakDivisor * (IsDoubleCanak ? 2 : 1);
}

std::int64_t TableSettings::RequiredChips() const {
    // The added fifth covers the indicator payment or a doubled çanak share: at a cost of 1000 a
    // coloured table asks for 2400, and a coloured round with double çanak takes 2000 + 400.
    return (Cost + Cost / IndicatorDivisor) * (IsColored ? 2 : 1);
}

Stakes Stakes::For(const TableSettings& settings, const Judge& judge) {
    const int colour = judge.ColourOf(judge.Indicator());
    const bool colored = settings.IsColored && (colour == Red || colour == Black);
    const int factor = colored ? 2 : 1;
    return {colored, settings.Cost * factor, settings.CanakShare() * factor, settings.Cost / IndicatorDivisor * factor};
}

Settlement Settlement::ForWin(const TableSettings& settings, const Balances& balances, std::int64_t pot,
                              std::int64_t canak, const Win& win) {
    Settlement settlement;
    std::vector<int> winners{win.Seat};
    if (settings.IsTeamed && balances[PartnerOf(win.Seat)]) winners.push_back(PartnerOf(win.Seat));
    for (const int seat : winners) settlement.IsWinner[seat] = true;

    settlement.Carpan = settings.IsCarpanli ? std::min(win.MultiplierTiles, CarpanLimit) : 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (!balances[seat] || settlement.IsWinner[seat]) continue;
        // Nobody loses more than they hold: at a cost of 1000 and three multiplier tiles, a loser
        // with 2500 chips pays 2500.
        settlement.Lost[seat] = std::min(*balances[seat], settings.Cost * settlement.Carpan);
        pot += settlement.Lost[seat];
    }
    Share(settlement, winners, pot);

    const bool mayBreak = settings.MaxChipsForCanak == 0 || balances[win.Seat] <= settings.MaxChipsForCanak;
    if (win.Kind != FinishKind::Plain && mayBreak && canak > 0) {
        settlement.IsCanakBroken = true;
        settlement.Canak = canak;
        // The çanak goes to the finishing seat alone; a partner shares only the pot.
        settlement.Won[win.Seat] += canak;
    }
    return settlement;
}

Settlement Settlement::Shared(const Balances& balances, std::int64_t pot, bool asWinners) {
    Settlement settlement;
    std::vector<int> seats;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (!balances[seat]) continue;
        seats.push_back(seat);
        settlement.IsWinner[seat] = asWinners;
    }
    Share(settlement, seats, pot);
    return settlement;
}

}  // namespace velmora::server
