/*
 * Answers the commands players send during a running game. Start maps each move command to a small
 * lambda, and HandleMove wraps it: it finds the sender's table, insists on a game in progress,
 * passes on the sender's seat and turns a Refusal into an error code. A move that succeeds has
 * already replied, so the wrapper itself sends only failures. The idle check and the show-hand
 * switch bypass HandleMove, because they also have answers for a player without a running game.
 */
#include "local_server/tables/Tables.h"

namespace velmora::server {

namespace {

constexpr int NotCurrentPlayer = 80008001;
constexpr int GameInactive = 80008002;
constexpr int TileNotFound = 80008003;

// The idle check gives 80008001 and 80008002 meanings of its own, so these cannot be merged with
// the codes above.
constexpr int IdleCheckGameNull = 80008001;
constexpr int IdleCheckNotTimeout = 80008002;

/// Anything but a tile id comes out as NoTile, which no hand holds.
int ReadTile(const Json& value) {
    // The range is tested on the JSON value before get<int>, so a number too large for an int is
    // turned away and not cut down to the id of some other tile.
    return value.is_number_integer() && value >= 0 && value < TileCount ? value.get<int>() : NoTile;
}

Finish ReadFinish(const Request& request) {
    Finish finish{.Thrown = request.Int("t_id"), .Hand = {}};
    for (const Json& group : request.Body().at("hand")) {
        Tiles& tiles = finish.Hand.emplace_back();
        for (const Json& tile : group) tiles.push_back(ReadTile(tile));
    }
    return finish;
}

/// The requests of a running game.
class Moves : public Feature {
    /// A move that is carried out answers its request itself.
    using Move = Refusal (*)(Table& table, int seat, Request& request);

    void Start() override {
        HandleMove("g_1", [](Table& table, int seat, Request& request) {
            const int from = request.Int("take_pos");
            // Checked before the conversion, because TakeFrom{from} does not check that the number
            // is one of the enum's values.
            return from == 0 || from == 1 ? table.Take(seat, TakeFrom{from}, &request) : Refusal::NotAllowed;
        });
        HandleMove("g_2", [](Table& table, int seat, Request& request) {
            return table.Throw(seat, request.Int("t_id"), &request);
        });
        HandleMove("g_3", [](Table& table, int seat, Request& request) { return table.GoDouble(seat, &request); });
        HandleMove("g_4", [](Table& table, int seat, Request& request) {
            return table.FinishWith(seat, ReadFinish(request), &request);
        });
        HandleMove("g_6", [](Table& table, int seat, Request& request) {
            return table.ShowIndicator(seat, request.Int("g_id"), &request);
        });
        HandleMove("g_8", [](Table& table, int seat, Request& request) {
            // HandleMove lets watchers through with NoSeat, and this lambda reads the hand
            // directly, so it has to refuse them itself.
            if (seat == NoSeat) return Refusal::NotAllowed;
            request.Reply({{"t", table.CurrentGame()->Hand(seat)}});
            return Refusal::None;
        });
        Handle("g_5", &Moves::CheckIdle);
        Handle("us_45", &Moves::SetShowHand);
    }

    Table* TableOf(const Request& request) const { return Server().Get<Tables>().Of(request.Player()); }

    void HandleMove(const std::string& command, Move move) {
        Handle(command, [this, move](Request& request) {
            Table* table = TableOf(request);
            if (!table || !table->CurrentGame()) return request.Fail(GameInactive);
            switch (move(*table, table->SeatOf(request.Player()), request)) {
                case Refusal::None: return;
                case Refusal::NotYourTurn: return request.Fail(NotCurrentPlayer);
                case Refusal::NotAllowed:
                    return request.Fail(request.Command() == "g_2" ? TileNotFound : GenericFailure);
            }
        });
    }

    /// Every client at the table reports the same time-out, whoever's turn it is.
    void CheckIdle(Request& request) {
        Table* table = TableOf(request);
        // Asked before the game check, so that a report still succeeds when the time-out has left
        // no game behind.
        if (table && table->ReportTimeout()) return request.Reply();
        if (!table || !table->CurrentGame()) return request.Fail(IdleCheckGameNull);
        request.Fail(IdleCheckNotTimeout, {{"idle_in", SecondsUntil(table->Deadline())}});
    }

    void SetShowHand(Request& request) {
        Table* table = TableOf(request);
        const int seat = table ? table->SeatOf(request.Player()) : NoSeat;
        // Without a seat nothing is stored, but the reply below echoes the flags all the same.
        if (seat != NoSeat) table->SetShowsHand(seat, request.Flag("show_hand"));
        request.Reply({{"show_hand", request.Flag("show_hand")}, {"manual", request.Flag("manual")}});
    }
};

const Registration<Moves> registration("table_moves");

}  // namespace

}  // namespace velmora::server
