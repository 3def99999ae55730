/*
 * Manages who sits at or watches a table, and what their coming and going does to the game and the
 * chips. Enter and Leave change the seats, tell the others and end in WhenSeatsChanged, which lets
 * the bots react and plans the next start anew. A leaving player may hand on the ownership, end
 * the game or, as the last person, send the table to Rest. The order inside these methods matters,
 * since most questions are answered from the current seats and watchers.
 */
#include "local_server/tables/Table.h"

#include "local_server/LocalServer.h"
#include "local_server/tables/TableWire.h"

namespace velmora::server {

namespace {

/// Well beyond the clients' own countdown, which is what normally starts a game.
constexpr TimeSpan UnaskedStartDelay = 15s;
constexpr TimeSpan BotDealerDelay = 5s;

}  // namespace

Table::Table(LocalServer& server, TableControls& controls, int id, TableSettings settings, int residents)
    : _server(server),
      _controls(controls),
      _id(id),
      _settings(std::move(settings)),
      _residents(residents),
      _turnAlarm(server.Timers()),
      _startAlarm(server.Timers()),
      _tidyAlarm(server.Timers()),
      _bots(server, *this, controls) {
    // Teams need all four seats, while a duel opens only two, so teams win if both are set.
    if (_settings.IsTeamed) _settings.IsDuel = false;
    for (int i = 0; i < residents; ++i) _bots.SeatOne();
}

Account* Table::PlayerAt(int seat) const {
    return seat >= 0 && seat < SeatCount ? _seats[seat].player : nullptr;
}

int Table::SeatOf(const Account& account) const {
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (PlayerAt(seat) == &account) return seat;
    }
    return NoSeat;
}

std::vector<Account*> Table::Players() const {
    std::vector<Account*> players;
    for (const Seat& seat : _seats) {
        if (seat.player) players.push_back(seat.player);
    }
    return players;
}

std::vector<Account*> Table::People() const {
    std::vector<Account*> people = Players();
    people.insert(people.end(), _watchers.begin(), _watchers.end());
    std::erase_if(people, [](const Account* account) { return account->IsBot; });
    return people;
}

bool Table::IsFree(int seat) const {
    // The two of a duel face each other.
    const bool exists = seat >= 0 && seat < SeatCount && (!_settings.IsDuel || seat % 2 == 0);
    return exists && !PlayerAt(seat);
}

int Table::FreeSeat() const {
    // The second player is placed opposite the first, and a duel, which has only seats 0 and 2, is
    // filled by the same order.
    for (const int seat : {0, 2, 1, 3}) {
        if (IsFree(seat)) return seat;
    }
    return NoSeat;
}

bool Table::HasEnoughPlayers() const {
    return Players().size() >= (_settings.IsTeamed ? SeatCount : 2);
}

bool Table::IsAway(const Account& account) const {
    return !account.IsBot && !_server.IsConnected(account);
}

void Table::Broadcast(std::string_view command, const Json& body, Request* cause) const {
    if (cause) cause->Reply(body);
    for (const Account* person : People()) {
        // The sender already has the body as the reply and must not get it a second time as a
        // push.
        if (!cause || person != &cause->Player()) _server.Push(*person, command, wire::Succeeded(body));
    }
}

void Table::TellOthers(const Account& except, std::string_view command, const Json& body) const {
    for (const Account* person : People()) {
        if (person != &except) _server.Push(*person, command, wire::Succeeded(body));
    }
}

void Table::Enter(Account& account, int seat) {
    // Has to be asked before the newcomer is added, because LooksActive is true without a game
    // only while no person is here. Such a table has no free seat, so only a watcher can set off
    // the real start.
    const bool mustBeginForReal = LooksActive() && !_game;
    account.TableId = _id;
    if (_settings.SaloonId != 0) account.SaloonId = _settings.SaloonId;

    if (seat == NoSeat) {
        // Starts before the watcher joins the list, so broadcasts made during the start do not
        // reach someone who is still entering.
        if (mustBeginForReal) StartGame();
        _watchers.push_back(&account);
    } else {
        // A watcher who sits down must leave the list, or People would name them twice and each
        // message would go out twice.
        std::erase(_watchers, &account);
        // Replaces the whole seat, so the idle turns and the show-hand choice of the previous
        // player are not inherited.
        _seats.at(seat) = {.player = &account};
        ChooseOwner();
    }
    TellOthers(account, seat == NoSeat ? "tb_9" : "tb_12", {{"player", wire::Player(_server, account, seat)}});
    WhenSeatsChanged();
}

void Table::Leave(Account& account, LeaveReason reason) {
    // Makes a second call harmless, for instance when a loop over a copied list reaches someone
    // who has already left.
    if (account.TableId != _id) return;
    account.TableId = 0;
    if (std::erase(_watchers, &account) > 0) {
        Broadcast("tb_10", {{"pos", NoSeat}, {"uid", account.UserId}});
    } else {
        LeaveSeat(SeatOf(account), reason);
    }
    // Only a departing person triggers this. Rest itself sends bots away through Leave, and
    // without the IsBot test it would call itself again.
    if (!account.IsBot && People().empty()) Rest();
    WhenSeatsChanged();
}

void Table::LeaveSeat(int seat, LeaveReason reason) {
    // The seat is emptied first, so that the new owner and all counts below are taken without the
    // leaver.
    Account& leaver = *std::exchange(_seats.at(seat), {}).player;
    const bool wasDealer = _dealer == &leaver;
    if (wasDealer) _dealer = nullptr;
    ChooseOwner();

    // Remembered before any settlement, because the message below is sent afterwards and reports
    // the pot as the leaver left it.
    const std::int64_t pot = _pot;
    const bool endsGame = _game && IsOneSideLeft();
    if (_game) {
        leaver.Streak = 0;
        ++leaver.Stats.Played;
    }
    if (endsGame) Settle(Settlement::Shared(SeatBalances(), pot, true), Ending::OthersLeft);
    // Only a throw moves the clients' turn on.
    if (_game && !endsGame && _game->Turn() == seat) PlayIdleTurn();
    if (_game) _game->Withdraw(seat);

    const Account* owner = PlayerAt(_owner);
    Broadcast("tb_10", {{"pos", seat},
                        {"uid", leaver.UserId},
                        {"ownerUid", owner ? owner->UserId : ""},
                        {"players", wire::Players(_server, *this)},
                        {"is_ended", endsGame},
                        {"pot", pot},
                        {"team_win", endsGame && _settings.IsTeamed && Players().size() > 1},
                        {"reason", static_cast<int>(reason)}});
    // No message names a new dealer, so the table goes over to the countdown.
    if (wasDealer && std::exchange(_settings.IsStartable, false)) {
        Broadcast("tb_17", {{"is_startable", false}, {"owner", _owner}});
    }
    // Closed only after the message, so clients hear who left and that the game ended before
    // anything the closing sends.
    if (endsGame) CloseGame(Ending::OthersLeft);
}

void Table::Dismiss(Account& account, LeaveReason reason) {
    if (account.TableId != _id) return;
    // The client weighs the refusal against its balance, which must therefore be the latest.
    _server.Balances().SendPushes();
    _server.Push(account, "tb_6", wire::Dismissal(_settings, reason));
    Leave(account, reason);
}

void Table::DismissThoseWho(const std::function<bool(const Account&)>& must, LeaveReason reason) {
    // Players returns a copy, so dismissals may change the seats during the loop.
    for (Account* player : Players()) {
        if (must(*player)) Dismiss(*player, reason);
    }
}

void Table::ChooseOwner() {
    const std::vector<Account*> players = Players();
    if (players.empty()) return;
    // An owner who is still seated is kept. Otherwise a person is preferred to a bot, and the
    // lowest seat wins among equals.
    if (!PlayerAt(_owner)) {
        const auto person = std::find_if(players.begin(), players.end(), [](Account* one) { return !one->IsBot; });
        _owner = SeatOf(person != players.end() ? **person : *players.front());
    }
    // While anyone is seated, this leaves a dealer in place; PlanStart relies on it when it
    // dereferences _dealer.
    if (!_dealer) _dealer = PlayerAt(_owner);
}

void Table::WhenPresenceChanged(const Account& account) {
    if (const int seat = SeatOf(account); seat != NoSeat) _seats[seat].idleTurns = 0;
    PlanStart();
}

void Table::WhenSeatsChanged() {
    _bots.WhenSeatsChanged();
    PlanStart();
}

void Table::PlanStart() {
    // Each change of seats or presence drops the old countdown and, if the conditions still hold,
    // begins a full new one.
    _startAlarm.Cancel();
    if (_game || !HasEnoughPlayers() || People().empty()) return;
    // A person who deals starts the game by hand, so no timer is set.
    if (_settings.IsStartable && !_dealer->IsBot) return;
    for (const Account* player : Players()) {
        if (IsAway(*player)) return;
    }
    // Waits out what is left of the last ending, but never a negative time. With 4 seconds left, a
    // bot dealer starts after 9 and an unasked start comes after 19.
    const TimeSpan ending = std::max(_readyAt - Clock::UtcNow(), TimeSpan::zero());
    _startAlarm.Set(ending + (_settings.IsStartable ? BotDealerDelay : UnaskedStartDelay), [this] {
        // Read when the alarm fires, so a switch changed during the countdown still counts.
        if (_controls.StartsUnasked) StartGame();
    });
}

void Table::Close() {
    // Set before the dismissals: the last one calls Rest through Leave, which would otherwise seat
    // bots again.
    _residents = 0;
    for (Account* person : People()) Dismiss(*person, LeaveReason::Remove);
    Rest();
}

std::int64_t Table::CallOffGame() {
    if (!_game) return 0;
    // Taken before the settlement and the closing, while the pot is untouched. The answer is
    // rounded down: 1000 chips among three give 333, though one seat receives 334. The lower limit
    // of 1 avoids dividing by zero at an empty table.
    const std::int64_t share = _pot / std::max<std::int64_t>(std::ssize(Players()), 1);
    Settle(Settlement::Shared(SeatBalances(), _pot, true), Ending::OthersLeft);
    CloseGame(Ending::OthersLeft);
    return share;
}

// Expects that no person is seated any more, since it treats each remaining player as a bot.
void Table::Rest() {
    CallOffGame();
    _tidyAlarm.Cancel();
    for (Account* bot : Players()) {
        // Counted anew for each bot, as every departure shrinks the table: of four bots with two
        // residents, the first two go and the others stay if they can pay.
        if (std::ssize(Players()) > _residents || bot->Chips < ChipsToPlay()) Leave(*bot, LeaveReason::Normal);
    }
    for (auto seated = std::ssize(Players()); seated < _residents; ++seated) _bots.SeatOne();
    _isClosed = _residents == 0;
}

}  // namespace velmora::server
