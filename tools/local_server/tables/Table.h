#pragma once

#include "local_server/tables/TableBots.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {

class Request;

enum class LeaveReason { Normal, Kick, NotEnoughChips, Idle, CreateNewTable, JoinGame, Remove };

enum class BotPlay {
    Sensible,
    /// Draws from the stack and throws that tile: never shows, goes double or wins.
    Passive,
    /// Lets every turn run out.
    Frozen,
};

/// What a test may decide, for all tables.
struct TableControls {
    struct BotWin {
        FinishKind Kind = FinishKind::Plain;
        /// NoSeat is whichever bot comes first.
        int Seat = NoSeat;
    };

    /// Used up by the next game.
    std::optional<Deal> NextDeal;
    /// That bot finishes in its next turn, with tiles from the stack and the other bots. Used up then.
    std::optional<BotWin> NextBotWin;
    BotPlay Bots = BotPlay::Sensible;
    bool BotsFillSeats = true;
    /// Whether a game begins in the end although no client has asked for it.
    bool StartsUnasked = true;
    /// A person who lets so many turns in a row run out loses the seat.
    int IdleTurnLimit = 3;
};

/// A table: who is there, the chips on it and the game in progress. It tells everyone present what happens. A table
/// without a person plays no game and sets no timer.
class Table {
public:
    /// With `residents` bots, it goes back to that many when the last person leaves; with none, it closes.
    Table(LocalServer& server, TableControls& controls, int id, TableSettings settings, int residents);

    int Id() const { return _id; }
    const TableSettings& Settings() const { return _settings; }
    std::int64_t Pot() const { return _pot; }
    std::int64_t Canak() const { return _canak; }
    void SetCanak(std::int64_t canak) { _canak = canak; }
    bool IsClosed() const { return _isClosed; }
    TableBots& Bots() { return _bots; }

    /// Null for a free or unknown seat.
    Account* PlayerAt(int seat) const;
    /// NoSeat for a watcher or a stranger.
    int SeatOf(const Account& account) const;
    /// In the order of their seats.
    std::vector<Account*> Players() const;
    const std::vector<Account*>& Watchers() const { return _watchers; }
    /// The players and watchers who are not bots.
    std::vector<Account*> People() const;
    int OwnerSeat() const { return _owner; }
    Account* Dealer() const { return _dealer; }
    bool IsFree(int seat) const;
    /// NoSeat when the table is full.
    int FreeSeat() const;
    /// What a player must hold to sit and to stay.
    std::int64_t ChipsToPlay() const { return std::max(_settings.RequiredChips(), _settings.MinEntry); }

    /// Null between games.
    const Game* CurrentGame() const { return _game ? &*_game : nullptr; }
    /// A full table of bots passes for playing, and really starts when someone comes to watch.
    bool LooksActive() const { return _game || (FreeSeat() == NoSeat && People().empty()); }
    bool IsColoredRound() const { return _game && _stakes.IsColoredRound; }
    DateTime Deadline() const { return _deadline; }

    /// Sends the body, with "result" 0 unless it has one, to everyone here. The sender of `cause` gets it as the reply.
    void Broadcast(std::string_view command, const Json& body, Request* cause = nullptr) const;
    void TellOthers(const Account& except, std::string_view command, const Json& body) const;

    // Coming and going. These check nothing and tell only the others; Tables answers the one who moves.

    /// To that free seat, or to watch with NoSeat. A watcher may enter again to sit down.
    void Enter(Account& account, int seat);
    /// A player's stake stays in the pot.
    void Leave(Account& account, LeaveReason reason);
    /// Leave, and tell the person why.
    void Dismiss(Account& account, LeaveReason reason);
    /// Dismisses everyone, for good.
    void Close();
    /// Ends a running game with no winner, sharing the pot out again. Answers what each player got back.
    std::int64_t CallOffGame();
    /// The player's connection is lost or back.
    void WhenPresenceChanged(const Account& account);

    // The game. A refused move changes nothing and sends nothing.

    /// Deals, if no game runs and enough players are present and can pay.
    bool StartGame();
    Refusal Take(int seat, TakeFrom from, Request* cause = nullptr);
    Refusal Throw(int seat, int tile, Request* cause = nullptr);
    Refusal GoDouble(int seat, Request* cause = nullptr);
    Refusal ShowIndicator(int seat, int tile, Request* cause = nullptr);
    Refusal FinishWith(int seat, const Finish& finish, Request* cause = nullptr);
    /// A client's timer has run out. Answers whether that is so, or was a moment ago.
    bool ReportTimeout();
    void SetShowsHand(int seat, bool shows) { _seats.at(seat).showsHand = shows; }
    /// For tests: gives the seat on turn, which must have drawn, a winning hand out of the stack and the bots' hands.
    bool RigWin(FinishKind kind);

private:
    struct Seat {
        Account* player = nullptr;
        int idleTurns = 0;
        bool showsHand = false;
    };

    bool HasEnoughPlayers() const;
    bool IsAway(const Account& account) const;
    void LeaveSeat(int seat, LeaveReason reason);
    void ChooseOwner();
    void WhenSeatsChanged();
    void PlanStart();
    void Rest();
    void DismissThoseWho(const std::function<bool(const Account&)>& must, LeaveReason reason);

    void CollectStakes();
    void BeginTurn(bool isFirstOfGame);
    void SetDeadline(DateTime deadline);
    void AnnounceThrow(int seat, int tile, int result, Request* cause);
    void PlayIdleTurn();
    void TimeOut();

    Balances SeatBalances() const;
    bool IsOneSideLeft() const;
    void Settle(const Settlement& settlement, Ending how, const Settlement::Win& win = {});
    void CloseGame(Ending how);

    LocalServer& _server;
    TableControls& _controls;
    int _id;
    TableSettings _settings;
    int _residents;
    bool _isClosed = false;

    std::array<Seat, SeatCount> _seats;
    std::vector<Account*> _watchers;
    int _owner = 0;
    Account* _dealer = nullptr;

    std::optional<Game> _game;
    int _gamesPlayed = 0;
    Stakes _stakes;
    std::int64_t _pot = 0;
    std::int64_t _canak = 0;
    DateTime _deadline;
    DateTime _timedOutAt;
    /// When the clients will have shown the last ending.
    DateTime _readyAt;

    Alarm _turnAlarm;
    Alarm _startAlarm;
    Alarm _tidyAlarm;
    TableBots _bots;
};

}  // namespace velmora::server
