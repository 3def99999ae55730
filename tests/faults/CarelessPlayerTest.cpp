/*
 * Plays games with random, hasty gestures while some server answers are held back, and checks that
 * the client's rack and turn still agree with the server's. Act makes one gesture, the test
 * strings up to eleven together, releases the held answers, and now and then pauses to compare
 * both sides through ExpectTableAtRest. The server's game object is the measure throughout.
 */
#include "faults/Faults.h"
#include "local_server/tables/Strategy.h"
#include "model/table/GameManager.h"
#include "screens/rack/Card.h"
#include "screens/rack/Istaka.h"

namespace velmora {
namespace {

/// Whole games by a player who never waits for an animation, on a line that sometimes answers late.
class CarelessPlayer : public Faults {
protected:
    // A random rack slot, missed by up to 20 on either axis, since Below(41) - 20 runs from -20 to
    // 20.
    Vec2 SomeSlot() {
        return TablePoints::Slot({Below(2), Below(TablePoints::Rack().MaxCardsInRow())}) +
               Vec2(Below(41) - 20, Below(41) - 20);
    }

    // The move takes 0 to 176ms, and one press in eight rests for 0.4s first, so both quick flicks
    // and slow drags occur.
    void Flick(Vec2 from, Vec2 to) {
        Game().Press(from);
        if (OneIn(8)) Game().Wait(0.4s);
        Game().MoveTo(to, Below(12) * 16ms);
        Game().Release();
    }

    void Act() {
        const Vec2 source = OneIn(3) ? TablePoints::LeftPile() : TablePoints::Stack();
        const Vec2 slot = SomeSlot();
        // Values 6 and 7 both reach the default, so moving a tile within the rack is twice as
        // likely as any other gesture.
        switch (Below(8)) {
            case 0: return Flick(source, OneIn(3) ? TablePoints::OwnPile() : slot);
            case 1: return Game().Hold(source, Below(8) * 16ms);
            case 2: return Flick(slot, TablePoints::Stack());
            case 3: return Flick(slot, TablePoints::OwnPile());
            case 4: Game().Tap(slot); return Game().Tap(slot);
            case 5:
                if (const auto sort = Game().FindButton(OneIn(2) ? "sort_series" : "sort_pairs"))
                    Game().Tap(sort->Point);
                return;
            default: return Flick(slot, SomeSlot());
        }
    }

    // The assertions return only from this method, so a caller must wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void ExpectTableAtRest(const server::Game& game, int seat) {
        auto hand = game.Hand(seat);
        std::ranges::sort(hand);
        ASSERT_EQ(RackIds(), hand);
        ASSERT_EQ(GameManager::Instance()->State(), game.MustThrow() ? GameState::MyThrow : GameState::MyTurn);
        // Compares where each tile is drawn with the slot it is booked in, which catches a tile
        // that stopped halfway.
        for (const Card* card : TablePoints::Rack().Cards()) {
            const Vec2 place = Driver::ToWindow(card->Object()->ScreenPosition());
            ASSERT_LT(glm::distance(place, TablePoints::Slot(card->Location())), 1) << "tile " << card->Id();
        }
    }
};

TEST_F(CarelessPlayer, NeverLosesATileOrTheTurn) {
    SignedInTableControls().IdleTurnLimit = 1000;
    auto& player = Game().Server().Player();
    auto& line = Game().Server().Controls();
    Game().Server().Balances().Credit(player, server::Currency::Chips, 5'000'000);

    for (int played = 0; played < Rounds(1, 12); ++played) {
        SCOPED_TRACE(fmt::format("game {}", played));
        SignedInTableControls().NextDeal = server::Deal{.StackLimit = Rounds(16, 48)};
        server::Table& table = JoinTable({}, 3 - played % 3);
        const int seat = table.SeatOf(player);
        UntilState(GameState::DealingCards);
        while (table.CurrentGame()) {
            if (OneIn(3)) line.Withhold(OneIn(2) ? "g_1" : "g_2");
            for (int gestures = Below(12); gestures > 0 && table.CurrentGame(); --gestures) Act();
            line.Release();
            // There may have been no gesture at all, so this frame keeps the game moving on every
            // pass.
            Game().Frame();
            // Looks the game up anew on each call, because it can end during the wait between the
            // two checks.
            const auto isMyTurn = [&] { return table.CurrentGame() && table.CurrentGame()->Turn() == seat; };
            if (!isMyTurn() || !OneIn(3)) continue;
            Game().Wait(2s);
            if (isMyTurn() && GameManager::Instance()->InPlayingState()) {
                ASSERT_NO_FATAL_FAILURE(ExpectTableAtRest(*table.CurrentGame(), seat));
            }
        }
        Game().Wait(1s);
        // Once a game is over, no tile may remain anywhere in the scene, hidden ones included.
        EXPECT_THAT(Scene::Root()->GetAllInChildren<Card>(), testing::IsEmpty());
    }
    // Without a single g_2 sent, the run would have passed while proving little.
    EXPECT_THAT(Sent("g_2"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace velmora
