/*
 * Turns tables, games and settlements into the JSON bodies that clients receive. The functions
 * change nothing at the table; the one way out is Player, which raises an event so that other
 * features can add keys to the record. Bodies that show a hand take the receiver's seat, so they
 * are built once per receiver. Start and Thrown need a running game, while Describe and Snapshot
 * also work between games and then leave out the keys of play.
 */
#include "local_server/tables/TableWire.h"

#include "local_server/LocalServer.h"

namespace velmora::server::wire {

namespace {

constexpr int Kicked = 1;
constexpr int NotEnoughChips = 2;
constexpr int WentIdle = 3;

// The part that table lists and full player records have in common. It raises no event, which lets
// Describe do without the server.
Json ShortPlayer(const Account& account, int seat) {
    return {{"pos", seat},
            {"name", account.Name},
            {"fb_id", account.UserId},
            {"status", account.Status()},
            {"avatar_id", account.AvatarId}};
}

// Someone without a seat gets an empty hand, so a watcher's message has the same shape as a
// player's and reveals no tiles.
Tiles HandOf(const Game& game, int seat) {
    return seat == NoSeat ? Tiles{} : game.Hand(seat);
}

void AddNextTile(Json& body, const Game& game) {
    // The tile is scrambled with the number of tiles left, which the same body carries as
    // "num_tiles" or "tiles_left", so the receiver has both values. On an empty stack the key is
    // absent.
    if (game.TilesLeft() > 0) body["nt"] = ScrambleNextTile(game.NextInStack(), game.TilesLeft());
}

}  // namespace

Json Succeeded(const Json& body) {
    Json message{{"result", Success}};
    // A body that was never filled is null and has no keys to merge. Otherwise its keys replace
    // those already here: {"result": 5} turns the 0 into 5.
    if (!body.is_null()) message.update(body);
    return message;
}

Json Player(LocalServer& server, Account& account, int seat) {
    Json record = ShortPlayer(account, seat);
    record["chips"] = account.Chips;
    record["streak"] = account.Streak;
    // Listeners write straight into this local record, so they must be done with the pointer when
    // they return.
    server.Events().Raise(PlayerDescribed{&account, &record});
    return record;
}

Json Players(LocalServer& server, const Table& table) {
    Json players = Json::array();
    for (Account* player : table.Players()) players.push_back(Player(server, *player, table.SeatOf(*player)));
    return players;
}

Json Watchers(LocalServer& server, const Table& table) {
    // Declared as an array so that a table without watchers sends [] and not null.
    Json watchers = Json::array();
    for (Account* watcher : table.Watchers()) watchers.push_back(Player(server, *watcher, NoSeat));
    return watchers;
}

// Lists the players in their short form, without chips or streaks. The dealer's id is an empty
// string when there is no dealer.
Json Describe(const Table& table) {
    const TableSettings& settings = table.Settings();
    Json players = Json::array();
    for (const Account* player : table.Players()) players.push_back(ShortPlayer(*player, table.SeatOf(*player)));
    Json record{{"id", table.Id()},
                {"cost", settings.Cost},
                {"canak", table.Canak()},
                {"ps", std::move(players)},
                {"is_teamed", settings.IsTeamed},
                {"is_colored", settings.IsColored},
                {"is_colored_this_round", table.IsColoredRound()},
                {"is_duel", settings.IsDuel},
                {"is_quick", settings.IsQuick},
                {"is_startable", settings.IsStartable},
                {"is_active", table.LooksActive()},
                {"owner", table.OwnerSeat()},
                {"is_carpanli", settings.IsCarpanli},
                {"dealer", table.Dealer() ? table.Dealer()->UserId : ""},
                {"is_dbl_cnk", settings.IsDoubleCanak},
                {"max_chips_cnk", settings.MaxChipsForCanak}};
    // These three keys exist only during a game, so their absence tells the reader that none is
    // running.
    if (const Game* game = table.CurrentGame()) {
        record["tiles_left"] = game->TilesLeft();
        record["cur_pos"] = game->Turn();
        record["gos"] = game->Rules().Indicator();
    }
    return record;
}

// A `seat` of NoSeat describes the table to a watcher: the hand is empty, and the flags about
// doubling and the first turn are false.
Json Snapshot(LocalServer& server, const Table& table, int seat) {
    const Game* game = table.CurrentGame();
    Json body{{"in_table", true},
              {"is_active", game != nullptr},
              {"table_id", table.Id()},
              {"pos_owner", table.OwnerSeat()},
              {"pos_me", seat},
              {"players", Players(server, table)},
              {"specs", Watchers(server, table)}};
    // What follows reads the game, so between games the body ends here, with "is_active" false.
    if (!game) return body;

    body["gosterge"] = game->Rules().Indicator();
    // The seat is tested first, because NoSeat must not reach the game as a seat number.
    body["is_double"] = seat != NoSeat && game->IsGoingDouble(seat);
    body["tiles_left"] = game->TilesLeft();
    body["turn"] = game->Turn();
    body["is_colored_this_round"] = table.IsColoredRound();
    body["hand"] = HandOf(*game, seat);
    body["seconds_left"] = SecondsUntil(table.Deadline());
    // One pile is added for each seat, empty or not, so the place in the array is the seat number.
    for (int pile = 0; pile < SeatCount; ++pile) body["thrown"].push_back(game->Pile(pile));
    AddNextTile(body, *game);
    body["in_first_turn"] = seat != NoSeat && game->IsInFirstTurn(seat);
    return body;
}

Json Start(const Table& table, const std::string& gameId, int seat) {
    // The caller must have dealt already; Table::StartGame builds this after the stakes are
    // collected.
    const Game& game = *table.CurrentGame();
    return {{"result", Success},
            {"game_id", gameId},
            {"start_pos", game.Turn()},
            {"hand", HandOf(game, seat)},
            {"gos", game.Rules().Indicator()},
            {"per_canak", table.Settings().CanakShare()},
            {"is_colored_this_round", table.IsColoredRound()},
            {"is_dbl_cnk", table.Settings().IsDoubleCanak}};
}

// Called once the game has taken the throw: "cur_pos" is the one who threw, while "next_pos" is
// the turn that has already moved on.
Json Thrown(const Game& game, int seat, int tile, int result) {
    Json body{{"result", result},
              {"cur_pos", seat},
              {"t_id", tile},
              {"num_tiles", game.TilesLeft()},
              {"next_pos", game.Turn()}};
    AddNextTile(body, game);
    return body;
}

Json Finished(const Table& table, const Finish& finish, const Settlement::Win& win, const Settlement& settlement) {
    Json results = Json::array();
    // The finisher comes first. The partner follows only if the settlement counts that seat among
    // the winners.
    for (const int seat : {win.Seat, PartnerOf(win.Seat)}) {
        if (!settlement.IsWinner[seat]) continue;
        const Account& winner = *table.PlayerAt(seat);
        results.push_back(
            {{"name", winner.Name}, {"fb_id", winner.UserId}, {"won", settlement.Won[seat]}, {"chips", winner.Chips}});
    }
    // By now Settle has taken a broken çanak off the table. If a çanak of 500 was paid out in
    // full, the table holds 0, so "canak" comes from the settlement. An unbroken one is read from
    // the table.
    Json body{{"ended_with_tile", true},
              {"winner_fb_id", table.PlayerAt(win.Seat)->UserId},
              {"game_cost", table.Settings().Cost},
              {"chips_won", settlement.Won[win.Seat]},
              {"win_results", std::move(results)},
              {"tile_thrown", finish.Thrown},
              {"hand", finish.Hand},
              {"double", win.Kind == FinishKind::Pairs},
              {"canak_broken", settlement.IsCanakBroken},
              {"canak", settlement.IsCanakBroken ? settlement.Canak : table.Canak()},
              {"canak_type", settlement.IsCanakBroken ? static_cast<int>(win.Kind) : 0}};
    // Without a multiplier the key is left out altogether.
    if (settlement.Carpan > 0) body["carpan"] = settlement.Carpan;
    return body;
}

Json Streaks(const Table& table) {
    Json streaks = Json::array();
    for (const Account* player : table.Players()) {
        streaks.push_back({{"fb_id", player->UserId}, {"streak", player->Streak}});
    }
    return {{"streaks", std::move(streaks)}};
}

Json Dismissal(const TableSettings& settings, LeaveReason reason) {
    // Reasons other than short chips and idleness all reach the client as Kicked; Remove, for
    // instance, gives 1.
    if (reason != LeaveReason::NotEnoughChips) return {{"result", reason == LeaveReason::Idle ? WentIdle : Kicked}};
    return {{"result", NotEnoughChips},
            {"min_entry", settings.MinEntry},
            {"required_chips", settings.RequiredChips()},
            {"cost", settings.Cost}};
}

}  // namespace velmora::server::wire
