#pragma once

#include "local_server/base/Account.h"
#include "local_server/base/Support.h"

namespace velmora::server {

class Game;
class LocalServer;
class Table;
struct TableControls;

/// One piece of waiting work. Setting it again, or destroying it, drops what was waiting.
class Alarm {
public:
    explicit Alarm(Scheduler& timers) : _timers(timers) {}
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    ~Alarm() { Cancel(); }

    void Set(TimeSpan delay, std::function<void()> work) {
        Cancel();
        _id = _timers.After(delay, std::move(work));
    }
    void Cancel() { _timers.Cancel(std::exchange(_id, 0)); }

private:
    Scheduler& _timers;
    TimerId _id = 0;
};

/// The bots of one table: they come when a person waits for players, and take a moment over each move.
class TableBots {
public:
    TableBots(LocalServer& server, Table& table, TableControls& controls);

    /// Seats one more bot now. Answers null when it cannot: the table is full or playing, or every bot is busy.
    Account* SeatOne();
    /// No bot comes by itself for that long, which leaves room for invited friends.
    void KeepSeatsFree(TimeSpan span);

    // The table reports to these.
    void WhenSeatsChanged();
    void WhenTurnBegan(bool isFirstOfGame);
    void WhenGameEnded() { _move.Cancel(); }

private:
    Account* Recruit() const;
    void Think(TimeSpan atLeast);
    void Move();
    void Draw(const Game& game, int seat);
    void Discard(const Game& game, int seat);
    void RigWinIfAsked(int seat);

    LocalServer& _server;
    Table& _table;
    TableControls& _controls;
    Alarm _arrival;
    Alarm _move;
    DateTime _seatsFreeUntil;
};

}  // namespace velmora::server
