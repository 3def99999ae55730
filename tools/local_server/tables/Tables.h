#pragma once

#include "local_server/Feature.h"
#include "local_server/tables/Table.h"

namespace velmora::server {

/// Every table of the server, and the ways to one. Reach it with `Server().Get<Tables>()`. A table may close when its
/// last person leaves, so keep its id rather than its address.
class Tables : public Feature {
public:
    static constexpr int TableNotFound = 80008001;
    static constexpr int NotEnoughChipsToJoin = 80008002;
    static constexpr int GameIsActive = 80008003;
    static constexpr int NotEnoughChipsToCreate = 80008001;
    static constexpr int CostTooLow = 80008004;
    static constexpr int CostTooHigh = 80008005;

    /// What to tell the player: `request.Fail(answer.Result, answer.Body)` serves for a success too.
    struct Answer {
        int Result = Success;
        Json Body{};
    };

    /// A table with that many bots, which costs nothing until a person comes and outlasts every visit. With no bots it
    /// closes behind the last person.
    Table& Open(TableSettings settings, int bots);

    /// Null for an unknown or closed table.
    Table* Find(int id) const;
    /// Where the account sits or watches; null for nowhere.
    Table* Of(const Account& account) const { return Find(account.TableId); }
    /// Oldest first.
    std::vector<Table*> All() const;

    /// The answer of "lo_3" and "lo_13". The player leaves any other table, and watches when no seat is free.
    Answer Join(Account& player, int tableId, bool sit);
    /// The answer of "lo_5".
    Answer Create(Account& player, TableSettings settings);
    /// Sends an answer of Join as an unasked "lo_3", which is how play-now and a friend's table open.
    void PushJoin(const Account& player, const Answer& answer) const;

    TableControls& Controls() { return _controls; }

private:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;
    void WhenReconnecting(Account& player, Json& reply) override;
    void WhenSessionOpened(Account& player) override { NotePresence(player); }
    void WhenConnectionLost(Account& player) override { NotePresence(player); }
    void WhenReconnected(Account& player) override { NotePresence(player); }
    void WhenSessionClosed(Account& player) override { LeaveTable(player, LeaveReason::Remove); }

    void NotePresence(const Account& player) const;
    void LeaveTable(Account& player, LeaveReason reason) const;
    Json Whereabouts(const Account& player) const;

    void HandleCreate(Request& request);
    void HandleSit(Request& request);
    void HandleStart(Request& request);
    void HandleSync(Request& request);

    TableControls _controls;
    std::map<int, std::unique_ptr<Table>> _tables;
    int _lastId = 1000;
};

}  // namespace velmora::server
