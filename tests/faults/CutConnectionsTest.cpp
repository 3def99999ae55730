/*
 * Plays sensible games at one table while connections are dropped at random moments, and checks
 * that seat, rack and chips end up as the server has them. The test loop advances time through
 * Step, which also makes the cuts, and calls Move when both the server's turn and the client's
 * state allow it. Moves are chosen from the server's game, then carried out as drags on the
 * client's rack, so the two must agree first.
 */
#include <fstream>

#include "faults/Faults.h"
#include "local_server/tables/Strategy.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "screens/rack/Istaka.h"

namespace velmora {
namespace {

class CutConnections : public Faults {
protected:
    static constexpr Seconds Patience = 120s;

    // Cuts in about one step of 70, which at 0.6s a step is roughly every 42s of play. After a cut
    // it waits for the reconnect view to open and close again, so no move is tried while the line
    // is down.
    void Step(Seconds time) {
        Game().Wait(time);
        constexpr int StepsBetweenCuts = 70;
        if (!OneIn(StepsBetweenCuts)) return;
        Game().Server().Controls().DropConnections();
        ++Cuts;
        Game().Until(ViewKey::Reconnect);
        Game().UntilClosed(ViewKey::Reconnect, 30s);
        Game().Wait(0.5s);
    }

    /// A toast covers nothing, and the back key would go through it to ask about leaving the table.
    bool IsCovered() {
        auto views = Game().Views();
        std::erase_if(views, [](const std::string& view) { return view.ends_with("Toast"); });
        return views.back() != "Table";
    }

    /// Rewards and level-ups come between games, and a player would dismiss them.
    void DismissPopups() {
        // Gives up quietly after 20 tries, about 10s. The check on Table before each press keeps
        // the back key from reaching the table itself.
        for (int tries = 0; tries < 20 && IsCovered(); ++tries) {
            Game().Back();
            Game().Wait(0.5s);
        }
    }

    // Reads the client's state, which can lag behind the server's turn. During dealing the rack is
    // still filling, so a drag would start from tiles not yet in place.
    static bool CanAct() {
        const GameState state = GameManager::Instance()->State();
        return (state == GameState::MyTurn || state == GameState::MyThrow) && !TablePoints::Rack().IsDealingCards();
    }

    void Move(const server::Game& game) {
        DismissPopups();
        auto hand = game.Hand(MySeat);
        std::ranges::sort(hand);
        // The rack gets 2s to catch up with the hand, as an answer or a reconnect may only just
        // have come in.
        ASSERT_TRUE(Game().Until([&] { return RackIds() == hand; }, 2s))
            << "the rack is " << testing::PrintToString(RackIds()) << ", the hand " << testing::PrintToString(hand);
        if (game.MustThrow()) {
            Game().Drag(TablePoints::Tile(server::strategy::ChooseThrow(game)), TablePoints::OwnPile());
        } else {
            const bool fromLeft = server::strategy::ChooseTake(game) != server::TakeFrom::Stack;
            Game().Drag(fromLeft ? TablePoints::LeftPile() : TablePoints::Stack(),
                        TablePoints::Slot(TablePoints::Rack().FindFirstEmptySlot().value()));
        }
        ++Moves;
        // A cut now falls between the request and its answer.
        Step(0s);
    }

    static long ResidentMegabytes() {
        long pages = 0;
        // The second number in statm is the resident size in pages, so reading twice into the same
        // variable keeps that one. With 4 KB pages, 256 make a megabyte: 51,200 pages are 200 MB.
        // Where the file cannot be opened the result is 0.
        std::ifstream("/proc/self/statm") >> pages >> pages;
        return pages / 256;
    }

    int Cuts = 0;
    int Moves = 0;
};

TEST_F(CutConnections, RackAndChipsAlwaysEndAsTheServerHasThem) {
    ExpectError("");
    SignedInTableControls().Bots = server::BotPlay::Sensible;
    SignedInTableControls().BotsFillSeats = true;
    auto& player = Game().Server().Player();
    Game().Server().Balances().Credit(player, server::Currency::Chips, 5'000'000);
    server::Table& table = JoinTable();

    const int games = Rounds(2, 200);
    for (int played = 1; played <= games; ++played) {
        SCOPED_TRACE(fmt::format("game {}", played));
        ASSERT_TRUE(Game().Until([&] { return table.CurrentGame() != nullptr; }, Patience))
            << table.Players().size() << " are seated, with " << testing::PrintToString(Game().Texts());
        // The limit is 1200s on the game's clock, fixed when the game starts, so a stalled game
        // fails here instead of looping on.
        for (const Seconds end = Clock::Time() + 10 * Patience; table.CurrentGame(); Step(0.6s)) {
            ASSERT_LT(Clock::Time(), end) << "the game hangs in " << ToString(GameManager::Instance()->State());
            ASSERT_EQ(table.SeatOf(player), MySeat)
                << "the seat was lost in " << ToString(GameManager::Instance()->State());
            if (table.CurrentGame()->Turn() == MySeat && CanAct()) ASSERT_NO_FATAL_FAILURE(Move(*table.CurrentGame()));
        }
        ASSERT_EQ(table.SeatOf(player), MySeat) << "the seat was lost with " << testing::PrintToString(Game().Views())
                                                << testing::PrintToString(Game().Texts());
        // Both counts are read again on each poll, because the update can reach the client after
        // the game has ended.
        ASSERT_TRUE(Game().Until([&] { return UserManager::Instance()->Chips() == player.Chips; }, 5s))
            << UserManager::Instance()->Chips() << " chips are shown, not " << player.Chips;
        Logged.Clear();
        Game().Sent();
        // Memory is printed, not asserted. In a full run, the figures after game 20 and after the
        // last one can be compared for growth.
        if (played == 20 || played == games)
            fmt::print("game {}: {} moves, {} cuts, {} MB\n", played, Moves, Cuts, ResidentMegabytes());
    }
    // A run without a cut would not have tested reconnecting.
    EXPECT_GT(Cuts, 0);
}

}  // namespace
}  // namespace velmora
