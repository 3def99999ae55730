/*
 * Fills a table's free seats with bots and plays their turns, working through two alarms. A change
 * of seats sets the arrival alarm, whose work seats one bot through Table::Enter. The start of a
 * bot's turn sets the move alarm, and Move then acts through the table's own methods, as a
 * person's request would. A throw that leaves tiles in the stack makes the table begin the next
 * turn, which comes back here through WhenTurnBegan. The bots' manner of play is read from the
 * shared controls at the moment of acting, so a change takes effect in mid-game.
 */
#include "local_server/tables/TableBots.h"

#include "local_server/LocalServer.h"
#include "local_server/tables/Strategy.h"
#include "local_server/tables/Table.h"

namespace velmora::server {

namespace {

// Shorter than the client's start countdown, so that a table fills before its game begins.
constexpr TimeSpan QuickestArrival = 1200ms;
constexpr TimeSpan SlowestArrival = 2800ms;

/// How long the client takes to lay the stack and deal.
constexpr TimeSpan DealTime = 4s;
/// A move never overtakes the animation of the one before it.
constexpr TimeSpan MoveTime = 800ms;
constexpr TimeSpan AnnouncementTime = 1600ms;
constexpr TimeSpan UsualThought = 900ms;
constexpr TimeSpan LongThought = 3s;
constexpr double LongThoughtChance = 0.1;
/// A bot that saw every useful discard would be too hard to beat.
constexpr double OverlookChance = 0.55;

/// A bot sits down with enough for several games, and is chosen among the least rich who have that.
constexpr int GamesInHand = 5;
constexpr std::size_t ShortList = 60;

}  // namespace

TableBots::TableBots(LocalServer& server, Table& table, TableControls& controls)
    : _server(server), _table(table), _controls(controls), _arrival(server.Timers()), _move(server.Timers()) {}

Account* TableBots::Recruit() const {
    // With a MinEntry of 1000 and 200 chips required per game, a bot needs 1000 + 200 * 5 = 2000.
    const std::int64_t wanted = _table.Settings().MinEntry + _table.Settings().RequiredChips() * GamesInHand;
    const std::vector<Account*> seated = _table.Players();
    std::vector<Account*> able;
    Account* lastFree = nullptr;
    for (Account* bot : _server.Accounts().Bots()) {
        if (bot->TableId != 0) continue;
        lastFree = bot;
        const auto looksAlike = [bot](const Account* other) { return other->AvatarId == bot->AvatarId; };
        if (bot->Chips >= wanted && std::ranges::none_of(seated, looksAlike)) able.push_back(bot);
        // The search stops at sixty, so the choice depends on the order in which Bots() lists
        // them.
        if (able.size() == ShortList) break;
    }
    if (!able.empty()) return _server.Random().Pick(able);
    // Stakes beyond every bot must not leave the player waiting for ever.
    if (lastFree) _server.Balances().Set(*lastFree, Currency::Chips, wanted);
    return lastFree;
}

Account* TableBots::SeatOne() {
    if (_table.CurrentGame() || _table.FreeSeat() == NoSeat) return nullptr;
    Account* bot = Recruit();
    if (bot) _table.Enter(*bot, _table.FreeSeat());
    return bot;
}

void TableBots::KeepSeatsFree(TimeSpan span) {
    _seatsFreeUntil = Clock::UtcNow() + span;
    WhenSeatsChanged();
}

void TableBots::WhenSeatsChanged() {
    _arrival.Cancel();
    const auto players = _table.Players();
    const bool aPersonSits = std::any_of(players.begin(), players.end(), [](Account* one) { return !one->IsBot; });
    if (!aPersonSits || _table.CurrentGame() || _table.FreeSeat() == NoSeat) return;

    // A hold that has run out would give a negative span, hence the floor of zero. With 4 s of it
    // left, the bot arrives after 5.2 to 6.8 s.
    const TimeSpan held = std::max(_seatsFreeUntil - Clock::UtcNow(), TimeSpan::zero());
    _arrival.Set(held + _server.Random().Between(QuickestArrival, SlowestArrival), [this] {
        // When nobody was seated the alarm is set again, so the table keeps trying while a person
        // waits.
        if (!_controls.BotsFillSeats || !SeatOne()) WhenSeatsChanged();
    });
}

void TableBots::WhenTurnBegan(bool isFirstOfGame) {
    // A move still waiting from the turn before must not be played in this one.
    _move.Cancel();
    if (_table.PlayerAt(_table.CurrentGame()->Turn())->IsBot) Think(isFirstOfGame ? DealTime : MoveTime);
}

void TableBots::Think(TimeSpan atLeast) {
    Dice& dice = _server.Random();
    // A quick table never ponders. Elsewhere an ordinary move takes 0.8 to 1.7 s, and up to 3.8 s
    // in one case out of ten.
    const bool ponders = !_table.Settings().IsQuick && dice.Chance(LongThoughtChance);
    _move.Set(atLeast + dice.Between(TimeSpan::zero(), ponders ? LongThought : UsualThought), [this] { Move(); });
}

void TableBots::Move() {
    // Nothing is set again here, so a frozen bot's turn ends when the table's own turn alarm plays
    // it.
    if (_controls.Bots == BotPlay::Frozen) return;
    const Game& game = *_table.CurrentGame();
    const int seat = game.Turn();
    // Neither showing the indicator nor drawing ends the turn, so both set another thought that
    // brings Move back. A throw needs none.
    if (_controls.Bots == BotPlay::Sensible && game.CanShowIndicator(seat)) {
        _table.ShowIndicator(seat, game.Rules().IndicatorTwin());
        Think(AnnouncementTime);
    } else if (game.MustThrow()) {
        Discard(game, seat);
    } else {
        Draw(game, seat);
        Think(MoveTime);
    }
}

void TableBots::Draw(const Game& game, int seat) {
    // A sensible bot consults the strategy in about 45 draws out of 100.
    const bool looks = _controls.Bots == BotPlay::Sensible && !_server.Random().Chance(OverlookChance);
    _table.Take(seat, looks ? strategy::ChooseTake(game) : TakeFrom::Stack);
}

void TableBots::RigWinIfAsked(int seat) {
    const auto wanted = _controls.NextBotWin;
    // NoSeat in the request means whichever bot comes to throw first.
    if (!wanted || (wanted->Seat != NoSeat && wanted->Seat != seat)) return;
    // Cleared before the attempt, so a win that cannot be made is not tried again on the next
    // turn.
    _controls.NextBotWin.reset();

    // FinishWith settles a seat that is going double as Pairs whatever was asked, so the tiles
    // must be rigged for that.
    const FinishKind kind = _table.CurrentGame()->IsGoingDouble(seat) ? FinishKind::Pairs : wanted->Kind;
    if (!_table.RigWin(kind)) return Log::Error("Local server: the tiles left make no such win for seat {}", seat);
    if (kind == FinishKind::Pairs) _table.GoDouble(seat);
    _table.FinishWith(seat, strategy::FindFinish(*_table.CurrentGame(), seat).value());
}

void TableBots::Discard(const Game& game, int seat) {
    RigWinIfAsked(seat);
    // A rigged win has destroyed the game that `game` refers to, so the table is asked afresh.
    if (!_table.CurrentGame()) return;

    if (_controls.Bots == BotPlay::Passive) {
        const bool justDrawn = game.TakenFromLeft() == NoTile;
        _table.Throw(seat, justDrawn ? game.Hand(seat).back() : game.Hand(seat).front());
        return;
    }
    // This comes before the search for a finish because FinishWith reads the seat's double state
    // to settle the win.
    if (strategy::WantsToGoDouble(game, seat)) _table.GoDouble(seat);
    if (const auto finish = strategy::FindFinish(game, seat)) {
        _table.FinishWith(seat, *finish);
    } else {
        _table.Throw(seat, strategy::ChooseThrow(game));
    }
}

}  // namespace velmora::server
