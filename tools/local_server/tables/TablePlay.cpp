// The game at a table, from the deal to the settlement.

#include "local_server/LocalServer.h"
#include "local_server/tables/Table.h"
#include "local_server/tables/TableWire.h"

namespace velmora::server {

namespace {

// The same lengths as the client's turn timer.
constexpr TimeSpan TurnTime = 20s;
constexpr TimeSpan QuickTurnTime = 10s;
constexpr TimeSpan FirstTurnExtension = 10s;
constexpr TimeSpan TakeExtension = 5s;

/// A client's timer may be this much ahead of ours.
constexpr TimeSpan ClockTolerance = 500ms;
/// How long the clients have to report a time-out, and how long a second report of it is still taken for true.
constexpr TimeSpan ReportWindow = 2s;
/// The longest presentation of a finish, with multipliers or a broken çanak.
constexpr TimeSpan EndingTime = 10s;
constexpr double BotShowsHandChance = 0.6;

}  // namespace

// Answers false while a game runs or when too few players remain. The dismissals made on the way
// stand even then.
bool Table::StartGame() {
    if (_game) return false;
    // Absence is tested before chips, so a player who is both away and short leaves with the
    // reason Remove.
    DismissThoseWho([this](const Account& player) { return IsAway(player); }, LeaveReason::Remove);
    DismissThoseWho([this](const Account& player) { return player.Chips < ChipsToPlay(); },
                    LeaveReason::NotEnoughChips);
    if (!HasEnoughPlayers()) return false;

    std::vector<int> seats;
    for (const Account* player : Players()) seats.push_back(SeatOf(*player));
    // A prepared deal serves one game. It is taken only here, so a start refused above leaves it
    // waiting for the next attempt.
    _game.emplace(seats, std::exchange(_controls.NextDeal, std::nullopt).value_or(Deal{}), _server.Random());
    // The tidying left from the last ending would otherwise ring during this game and dismiss
    // players whom the stakes have just made short.
    _tidyAlarm.Cancel();
    CollectStakes();

    // For table 7, a counter that steps to 3 gives "7-3".
    const std::string gameId = fmt::format("{}-{}", _id, ++_gamesPlayed);
    // The message is built anew for each person, because it holds the hand of that person's seat.
    for (const Account* person : People()) _server.Push(*person, "tb_11", wire::Start(*this, gameId, SeatOf(*person)));
    BeginTurn(true);
    WhenSeatsChanged();
    _server.Events().Raise(GameStarted{this});
    return true;
}

void Table::CollectStakes() {
    // The stakes depend on the rules of the game just dealt, so the game has to exist first.
    _stakes = Stakes::For(_settings, _game->Rules());
    for (Seat& seat : _seats) {
        if (!seat.player) continue;
        _server.Balances().Debit(*seat.player, Currency::Chips, _stakes.ToPot + _stakes.ToCanak);
        _pot += _stakes.ToPot;
        // Unlike the pot, the çanak carries over: Settle takes off only the part that a win paid
        // out, and the rest grows with the next stakes.
        _canak += _stakes.ToCanak;
        seat.showsHand = seat.player->IsBot && _server.Random().Chance(BotShowsHandChance);
    }
}

void Table::BeginTurn(bool isFirstOfGame) {
    // The first turn lasts 30 s at a usual table and 20 s at a quick one.
    const TimeSpan length = (_settings.IsQuick ? QuickTurnTime : TurnTime) + (isFirstOfGame ? FirstTurnExtension : 0s);
    SetDeadline(Clock::UtcNow() + length);
    _bots.WhenTurnBegan(isFirstOfGame);
}

void Table::SetDeadline(DateTime deadline) {
    _deadline = deadline;
    // The alarm is the fallback for clients that report nothing. In a 20 s turn a report counts
    // from 19.5 s on, and the alarm rings at 22 s.
    _turnAlarm.Set(deadline + ReportWindow - Clock::UtcNow(), [this] { TimeOut(); });
}

Refusal Table::Take(int seat, TakeFrom from, Request* cause) {
    if (!_game) return Refusal::NotAllowed;
    if (const Refusal refusal = _game->Take(seat, from); refusal != Refusal::None) return refusal;
    // A draw, a throw or a finish of the player's own clears the count. PlayIdleTurn bypasses
    // these methods, so idle turns add up.
    _seats[seat].idleTurns = 0;
    // The time is added to the deadline and not to the present moment: a draw 3 s into a 20 s turn
    // moves its end to 25 s.
    SetDeadline(_deadline + TakeExtension);

    Json body{{"from", static_cast<int>(from)}, {"num_tiles", _game->TilesLeft()}};
    TellOthers(*PlayerAt(seat), "g_1", body);
    // A client that reads a tile here takes the draw for its own.
    body["t_id"] = _game->Hand(seat).back();
    // A draw without a request, such as a bot's, is pushed to the player instead of being sent as
    // a reply.
    if (cause) {
        cause->Reply(body);
    } else {
        _server.Push(*PlayerAt(seat), "g_1", wire::Succeeded(body));
    }
    return Refusal::None;
}

Refusal Table::Throw(int seat, int tile, Request* cause) {
    if (!_game) return Refusal::NotAllowed;
    if (const Refusal refusal = _game->Throw(seat, tile); refusal != Refusal::None) return refusal;
    _seats[seat].idleTurns = 0;
    AnnounceThrow(seat, tile, Success, cause);
    return Refusal::None;
}

// Shared by real throws and idle ones, after the game has accepted the tile. On a dry stack the
// chips move first, then the throw goes out, and only then does the game close, because
// wire::Thrown still reads it.
void Table::AnnounceThrow(int seat, int tile, int result, Request* cause) {
    const bool isDry = _game->TilesLeft() == 0;
    if (isDry) Settle(Settlement::Shared(SeatBalances(), _pot, false), Ending::DryStack);
    Broadcast("g_2", wire::Thrown(*_game, seat, tile, result), cause);
    if (isDry) {
        CloseGame(Ending::DryStack);
    } else {
        BeginTurn(false);
    }
}

Refusal Table::GoDouble(int seat, Request* cause) {
    const Refusal refusal = _game ? _game->GoDouble(seat) : Refusal::NotAllowed;
    if (refusal == Refusal::None) Broadcast("g_3", {{"pos", seat}}, cause);
    return refusal;
}

Refusal Table::ShowIndicator(int seat, int tile, Request* cause) {
    if (!_game) return Refusal::NotAllowed;
    if (const Refusal refusal = _game->ShowIndicator(seat, tile); refusal != Refusal::None) return refusal;

    Account* shower = PlayerAt(seat);
    std::int64_t won = 0;
    for (Account* payer : Players()) {
        if (payer == shower) continue;
        // A payer gives no more than they have. At a rate of 50, payers with 200, 30 and 90 chips
        // pay 50, 30 and 50, so the shower gets 130. In a team game the partner pays too.
        const std::int64_t paid = std::min(payer->Chips, _stakes.ForIndicator);
        _server.Balances().Debit(*payer, Currency::Chips, paid);
        won += paid;
    }
    _server.Balances().Credit(*shower, Currency::Chips, won);
    Broadcast("g_6", {{"w_pos", seat}, {"chips", _stakes.ForIndicator}}, cause);
    _server.Events().Raise(IndicatorShown{this, shower, won});
    return Refusal::None;
}

Refusal Table::FinishWith(int seat, const Finish& finish, Request* cause) {
    if (!_game) return Refusal::NotAllowed;
    if (const Refusal refusal = _game->CheckFinish(seat, finish); refusal != Refusal::None) return refusal;
    _seats[seat].idleTurns = 0;

    // The kind is settled by the last test that holds: a pairs hand that ends by throwing the okey
    // counts as Pairs.
    Settlement::Win win{.Seat = seat, .MultiplierTiles = _game->Rules().CountMultipliers(finish.Hand)};
    if (_game->Rules().IsOkey(finish.Thrown)) win.Kind = FinishKind::Okey;
    if (_game->IsGoingDouble(seat)) win.Kind = FinishKind::Pairs;
    // Computed from the balances before any chips move. Settle then applies it, and wire::Finished
    // reports the balances that result.
    const Settlement settlement = Settlement::ForWin(_settings, SeatBalances(), _pot, _canak, win);
    Settle(settlement, Ending::Finish, win);

    Json body = wire::Finished(*this, finish, win, settlement);
    for (int other = 0; other < SeatCount; ++other) {
        if (other == seat || !_seats[other].showsHand) continue;
        body["hands"].push_back({{"fb_id", PlayerAt(other)->UserId}, {"hand", _game->Hand(other)}});
    }
    Broadcast("g_4", body, cause);
    CloseGame(Ending::Finish);
    return Refusal::None;
}

bool Table::RigWin(FinishKind kind) {
    std::vector<int> donors;
    for (const Account* player : Players()) {
        if (player->IsBot) donors.push_back(SeatOf(*player));
    }
    return _game && _game->RigWin(kind, donors);
}

// Several clients may report the same time-out. The first report plays the idle turn and thereby
// sets a new deadline; one that follows a second later finds that deadline still ahead, plays
// nothing, and is still answered with true.
bool Table::ReportTimeout() {
    const DateTime now = Clock::UtcNow();
    if (_game && now >= _deadline - ClockTolerance) TimeOut();
    return now - _timedOutAt <= ReportWindow;
}

void Table::PlayIdleTurn() {
    // The seat is read first, because the turn passes on with the throw.
    const int seat = _game->Turn();
    AnnounceThrow(seat, _game->PlayIdleTurn(), wire::IdleThrow, nullptr);
}

void Table::TimeOut() {
    _timedOutAt = Clock::UtcNow();
    Account& player = *PlayerAt(_game->Turn());
    // A player without a connection keeps the seat for as long as the session waits.
    const bool counts = !player.IsBot && !IsAway(player);
    // The count grows only for a connected person. With a limit of 3, the first two idle turns in
    // a row are played for them and the third costs the seat.
    if (counts && ++_seats[_game->Turn()].idleTurns >= _controls.IdleTurnLimit) {
        Dismiss(player, LeaveReason::Idle);
    } else {
        PlayIdleTurn();
    }
}

Balances Table::SeatBalances() const {
    Balances balances;
    for (const Account* player : Players()) balances[SeatOf(*player)] = player->Chips;
    return balances;
}

bool Table::IsOneSideLeft() const {
    if (!_settings.IsTeamed) return Players().size() < 2;
    // Seats 0 and 1 stand for the two sides, and a side is gone when both of its seats are empty.
    const auto isGone = [this](int seat) { return !PlayerAt(seat) && !PlayerAt(PartnerOf(seat)); };
    return isGone(0) || isGone(1);
}

// Moves the chips and updates the records, but leaves the game in place for the messages that
// still need it. CloseGame must follow.
void Table::Settle(const Settlement& settlement, Ending how, const Settlement::Win& win) {
    GameFinished finished{this, how, win.Kind, IsColoredRound(), settlement.IsCanakBroken, settlement.Carpan, {}};
    for (Account* player : Players()) {
        const int seat = SeatOf(*player);
        const bool isWinner = settlement.IsWinner[seat];
        _server.Balances().Debit(*player, Currency::Chips, settlement.Lost[seat]);
        _server.Balances().Credit(*player, Currency::Chips, settlement.Won[seat]);

        ++player->Stats.Played;
        // Only a finish touches the streaks; a dry stack or the others' leaving keeps them as they
        // were.
        if (how == Ending::Finish) player->Streak = isWinner ? player->Streak + 1 : 0;
        if (seat == win.Seat && settlement.IsCanakBroken) ++player->Stats.CanaksBroken;
        if (isWinner) {
            ++player->Stats.Won;
            player->Stats.MaxChipsWon = std::max(player->Stats.MaxChipsWon, settlement.Won[seat]);
        }
        finished.Players.push_back({player, seat, isWinner, seat == win.Seat, isWinner ? settlement.Won[seat] : 0});
    }
    _pot = 0;
    _canak -= settlement.Canak;
    // Raised after the pot and the çanak are brought up to date, so listeners find the table's
    // money settled.
    _server.Events().Raise(finished);
}

void Table::CloseGame(Ending how) {
    // The work of the turn alarm and of the bots' move alarm uses the running game, so both are
    // cancelled along with it.
    _game.reset();
    _turnAlarm.Cancel();
    _bots.WhenGameEnded();

    const TimeSpan presentation = how == Ending::Finish ? EndingTime : 0s;
    _readyAt = Clock::UtcNow() + presentation;
    if (how == Ending::Finish) {
        Broadcast("tb_20", wire::Streaks(*this));
        for (const Account* player : Players()) _server.Push(*player, "g_7", {{"streak", player->Streak}});
    }

    // A person's client holds the dismissal back until the ending is over; a bot has to stay in its seat until then.
    const auto isShort = [this](const Account& player) { return player.Chips < ChipsToPlay(); };
    // People who are short go at once, just below. This later pass catches the bots, 10 s after a
    // finish or without delay after any other ending.
    _tidyAlarm.Set(presentation, [this, isShort] { DismissThoseWho(isShort, LeaveReason::NotEnoughChips); });
    DismissThoseWho([&](const Account& player) { return !player.IsBot && isShort(player); },
                    LeaveReason::NotEnoughChips);
    WhenSeatsChanged();
}

}  // namespace velmora::server
