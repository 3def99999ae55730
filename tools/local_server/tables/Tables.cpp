/*
 * Owns the open tables and answers the requests to find, create, join, start and leave them. Start
 * binds each message to its handler, and most handlers look up the player's present table before
 * they act. Join and Create make their checks first, then take the player out of the old table and
 * enter the new one, and hand back an Answer with a result and a body. A closed table stays in the
 * map until the sweep frees it, so Find and All pass over it. The table controls are shared by the
 * tables opened here.
 */
#include "local_server/tables/Tables.h"

#include "local_server/tables/TableWire.h"

namespace velmora::server {

namespace {

constexpr int SeatFull = 80008001;
constexpr int NotAtTable = 80008002;
constexpr int BelowMinChips = 80008006;

constexpr std::int64_t LowestCost = 10;
/// Far below where the stakes' arithmetic could overflow.
constexpr std::int64_t HighestCost = 1'000'000'000'000;
/// Whoever sets up a table by hand may want to invite friends first.
constexpr TimeSpan InvitationTime = 6s;
constexpr TimeSpan SweepPeriod = 1min;

const Registration<Tables> registration("tables");

}  // namespace

void Tables::Start() {
    Handle("lo_3", [this](Request& request) {
        const Answer answer = Join(request.Player(), request.Int("table_id"), request.Flag("sit"));
        // Fail carries whatever result it is given, Success included, so one call serves both
        // outcomes.
        request.Fail(answer.Result, answer.Body);
    });
    Handle("tb_6", [this](Request& request) {
        // The reply goes first, ahead of anything that leaving the table sends.
        request.Reply();
        LeaveTable(request.Player(), LeaveReason::Normal);
    });
    Handle("lo_5", &Tables::HandleCreate);
    Handle("tb_7", &Tables::HandleStart);
    Handle("tb_8", &Tables::HandleSit);
    Handle("g_9", &Tables::HandleSync);

    // A table closes in the middle of its own work, so it is freed later.
    Server().Timers().Every(
        SweepPeriod, [this] { std::erase_if(_tables, [](const auto& entry) { return entry.second->IsClosed(); }); });
}

Table& Tables::Open(TableSettings settings, int bots) {
    const int id = ++_lastId;
    // The map holds the table by pointer, so the reference stays good while other tables are
    // added, until the sweep frees this one after it closes.
    return *(_tables[id] = std::make_unique<Table>(Server(), _controls, id, std::move(settings), bots));
}

Table* Tables::Find(int id) const {
    const auto found = _tables.find(id);
    return found == _tables.end() || found->second->IsClosed() ? nullptr : found->second.get();
}

std::vector<Table*> Tables::All() const {
    std::vector<Table*> open;
    for (const auto& [id, table] : _tables) {
        if (!table->IsClosed()) open.push_back(table.get());
    }
    return open;
}

// Every refusal comes before the first change, so a player who is turned away keeps the old seat.
Tables::Answer Tables::Join(Account& player, int tableId, bool sit) {
    Table* table = Find(tableId);
    if (!table) return {TableNotFound};
    const TableSettings& settings = table->Settings();

    // Someone who already sits here needs no seat, skips the checks below and simply gets the
    // table described again.
    const bool wantsSeat = sit && table->SeatOf(player) == NoSeat;
    if (wantsSeat && table->LooksActive()) return {GameIsActive};
    // The two chip tests differ in what they tell the client. With a MinEntry of 500 and 800 chips
    // required, a player with 600 passes this one and is refused by the next, which names the
    // cost.
    if (wantsSeat && player.Chips < settings.MinEntry)
        return {NotEnoughChipsToJoin, {{"min_entry", settings.MinEntry}}};
    if (wantsSeat && player.Chips < settings.RequiredChips()) return {NotEnoughChipsToJoin, {{"cost", settings.Cost}}};

    // When no seat is free this is NoSeat, and a newcomer enters as a watcher.
    const int seat = wantsSeat ? table->FreeSeat() : NoSeat;
    const bool isNewHere = player.TableId != tableId;
    if (isNewHere) LeaveTable(player, LeaveReason::JoinGame);
    // A watcher of this same table enters again only when there is a seat to take; otherwise
    // nothing changes.
    if (isNewHere || seat != NoSeat) table->Enter(player, seat);

    Json body = Whereabouts(player);
    body["table"] = wire::Describe(*table);
    body["pos"] = table->SeatOf(player);
    body["players"] = wire::Players(Server(), *table);
    body["spectators"] = wire::Watchers(Server(), *table);
    return {Success, std::move(body)};
}

void Tables::PushJoin(const Account& player, const Answer& answer) const {
    Json message = wire::Succeeded(answer.Body);
    // Succeeded has put 0 here, which would hide a refusal's own code.
    message["result"] = answer.Result;
    Server().Push(player, "lo_3", message);
}

Tables::Answer Tables::Create(Account& player, TableSettings settings) {
    if (settings.Cost < LowestCost) return {CostTooLow};
    if (settings.Cost > HighestCost) return {CostTooHigh};
    int refusal = Success;
    // Listeners complete the settings and the refusal through pointers to these locals, so both
    // must be final when Raise returns. The chips are tested afterwards because the limits may
    // have changed.
    Server().Events().Raise(TableRequested{&player, &settings, &refusal});
    if (refusal != Success) return {refusal};
    if (player.Chips < std::max(settings.RequiredChips(), settings.MinEntry)) return {NotEnoughChipsToCreate};

    // Left only now that nothing can refuse any more, so a failed attempt costs the player
    // nothing.
    LeaveTable(player, LeaveReason::CreateNewTable);
    // The settings are moved into the table and must not be read here after this.
    Table& table = Open(std::move(settings), 0);
    table.Enter(player, table.FreeSeat());

    Json body = Whereabouts(player);
    body["table"] = wire::Describe(table);
    body["dealer"] = player.UserId;
    body["user"] = wire::Player(Server(), player, table.SeatOf(player));
    return {Success, std::move(body)};
}

void Tables::HandleCreate(Request& request) {
    Account& player = request.Player();
    const Answer answer =
        Create(player, {.Cost = request.Long("cost"),
                        .IsTeamed = request.Flag("is_teamed"),
                        .IsColored = request.Flag("is_colored"),
                        .IsStartable = request.Flag("is_startable"),
                        .IsDuel = request.Flag("is_duel"),
                        .IsQuick = request.Flag("is_quick"),
                        .SaloonId = request.Has("saloon_id") ? request.Int("saloon_id") : player.SaloonId});
    // The hold is set once the player is seated and replaces any arrival already waiting. The
    // first bot then comes 7.2 to 8.8 s from now.
    if (answer.Result == Success && request.Flag("is_manual")) Of(player)->Bots().KeepSeatsFree(InvitationTime);
    request.Fail(answer.Result, answer.Body);
}

void Tables::HandleSit(Request& request) {
    Account& player = request.Player();
    const int seat = request.Int("pos");
    Table* table = Of(player);
    if (!table) return request.Fail(NotAtTable);
    if (table->SeatOf(player) != NoSeat) return request.Fail(GenericFailure);
    if (table->CurrentGame()) return request.Fail(GameIsActive);
    if (!table->IsFree(seat)) return request.Fail(SeatFull);
    if (player.Chips < table->ChipsToPlay()) return request.Fail(BelowMinChips, {{"minChips", table->ChipsToPlay()}});

    table->Enter(player, seat);
    Json body = Whereabouts(player);
    // Read after Enter, so that ownership gained by sitting down is reported.
    body["is_owner"] = table->OwnerSeat() == seat;
    body["pos"] = seat;
    body["me"] = wire::Player(Server(), player, seat);
    request.Reply(body);
}

void Tables::HandleStart(Request& request) {
    const Account& player = request.Player();
    Table* table = Of(player);
    // Anyone seated may start the game, unless the table is marked startable; then only its dealer
    // may.
    const bool mayStart =
        table && table->SeatOf(player) != NoSeat && (!table->Settings().IsStartable || table->Dealer() == &player);
    // StartGame sends "tb_11" to the people at the table before this reply goes out.
    request.Fail(mayStart && table->StartGame() ? Success : GenericFailure);
}

void Tables::HandleSync(Request& request) {
    Account& player = request.Player();
    Json body{{"chips", player.Chips}};
    // Adds the saloon and the full snapshot to the body. The table's record then follows under a
    // key of its own.
    WhenReconnecting(player, body);
    if (const Table* table = Of(player)) body["table_info"] = wire::Describe(*table);
    request.Reply(body);
}

Json Tables::Whereabouts(const Account& player) const {
    // Without a saloon this is an empty object and not null, so callers can merge it or add keys
    // without a test.
    return player.SaloonId != 0 ? Json{{"saloon_id", player.SaloonId}} : Json::object();
}

void Tables::WhenAuthorising(Account& player, Json& reply) {
    reply["send_hand_enabled"] = true;
    const Table* table = Of(player);
    if (!table) return;
    // Written only for a player who is at a table. It says where they are and that a sync is due,
    // and leaves the state of play to the snapshot.
    Json& restore = reply["restore_data"];
    restore.update(Whereabouts(player));
    restore["requires_sync"] = true;
    restore["is_active"] = table->CurrentGame() != nullptr;
}

void Tables::WhenReconnecting(Account& player, Json& reply) {
    reply.update(Whereabouts(player));
    // A returning watcher has no seat, so SeatOf gives NoSeat and the snapshot shows no hand.
    if (const Table* table = Of(player)) reply.update(wire::Snapshot(Server(), *table, table->SeatOf(player)));
}

void Tables::NotePresence(const Account& player) const {
    if (Table* table = Of(player)) table->WhenPresenceChanged(player);
}

// Does nothing for a player without a table, so Join and Create can call it without asking first.
void Tables::LeaveTable(Account& player, LeaveReason reason) const {
    if (Table* table = Of(player)) table->Leave(player, reason);
}

}  // namespace velmora::server
