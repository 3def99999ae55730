/*
 * Checks the table rules without a server or a connection: which groups of tiles are valid, who
 * may draw, throw or finish, and how a win is paid. Most games are built from a Deal that fixes
 * the tiles a test depends on, while seeded Dice supply the rest, so every run sees the same game.
 * The strategy functions act as the player, and Game or Judge must agree with what they choose.
 */
#include <gtest/gtest.h>

#include "local_server/base/Support.h"
#include "local_server/tables/Stakes.h"
#include "local_server/tables/Strategy.h"

namespace velmora::server {
namespace {

// The okey, which can stand for other tiles, is one above the indicator in the same colour. Black
// 6 therefore makes both copies of black 7 okeys.
constexpr int Indicator = TileId(Black, 6);
constexpr int Okey = TileId(Black, 7);
constexpr int OtherOkey = TileId(Black, 7, 1);

TEST(ServerJudge, TellsRunsAndSetsFromNearMisses) {
    const Judge judge(Indicator);
    // A set takes three or four different colours, so a second red 5 or a fifth tile spoils it. In
    // a run an okey fills a gap: blue 3 and 5 need one, blue 3 and 6 need two. The 1 may follow 13
    // but cannot be passed, so 12-13-1 is valid and 13-1-2 is not. A false joker is no wildcard:
    // it counts only as black 7, between black 6 and 8 but not between red 6 and 8.
    const std::pair<Tiles, bool> cases[] = {
        {{TileId(Red, 5), TileId(Blue, 5), TileId(Black, 5)}, true},
        {{TileId(Red, 5), TileId(Blue, 5), TileId(Red, 5, 1)}, false},
        {{TileId(Red, 5), Okey, OtherOkey}, true},
        {{TileId(Red, 5), TileId(Blue, 5), TileId(Black, 5), TileId(Yellow, 5), Okey}, false},
        {{TileId(Red, 5), TileId(Red, 6)}, false},
        {{TileId(Red, 5), TileId(Blue, 6), Okey}, false},
        {{TileId(Blue, 3), TileId(Blue, 5), Okey}, true},
        {{TileId(Blue, 3), TileId(Blue, 6), Okey}, false},
        {{TileId(Blue, 3), TileId(Blue, 6), Okey, OtherOkey}, true},
        {{TileId(Yellow, 1), TileId(Yellow, 12), TileId(Yellow, 13)}, true},
        {{TileId(Yellow, 1), TileId(Yellow, 13), Okey}, true},
        {{TileId(Yellow, 1), TileId(Yellow, 2), TileId(Yellow, 13)}, false},
        {{TileId(Black, 6, 1), FirstFalseJoker, TileId(Black, 8)}, true},
        {{TileId(Red, 6), FirstFalseJoker, TileId(Red, 8)}, false},
    };
    for (const auto& [group, valid] : cases) {
        EXPECT_EQ(judge.IsRun(group) || judge.IsSet(group), valid) << testing::PrintToString(group);
    }
    // After 13 the okey wraps round to 1 of the same colour.
    EXPECT_TRUE(Judge(TileId(Yellow, 13, 1)).IsOkey(TileId(Yellow, 1)));
    EXPECT_TRUE(judge.IsPair({104, 105}, false));
    // The indicator's twin pairs with an unrelated tile only when the last argument allows it.
    EXPECT_FALSE(judge.IsPair({judge.IndicatorTwin(), 0}, false));
    EXPECT_TRUE(judge.IsPair({judge.IndicatorTwin(), 0}, true));
}

TEST(ServerJudge, AFinishMustUseExactlyTheHandAndTheDeclaredKind) {
    Dice dice(1);
    Game game({0, 2}, Deal::WinningFor(0), dice);
    const Finish finish = strategy::FindFinish(game, 0).value();
    EXPECT_EQ(game.CheckFinish(0, finish), Refusal::None);
    EXPECT_EQ(game.CheckFinish(2, finish), Refusal::NotYourTurn);

    // Each copy breaks one rule: a tile swapped for one a whole set further on, a group used
    // twice, a group left out. The fourth finish throws a tile that is not in the hand.
    Finish borrowed = finish;
    borrowed.Hand[0][0] += TilesPerSet;
    Finish repeated = finish;
    repeated.Hand[1] = repeated.Hand[0];
    Finish incomplete = finish;
    incomplete.Hand.pop_back();
    for (const Finish& bad : {borrowed, repeated, incomplete, Finish{999, finish.Hand}}) {
        EXPECT_EQ(game.CheckFinish(0, bad), Refusal::NotAllowed);
    }
    // Going double commits the seat to pairs, so the finish accepted above is now refused.
    game.GoDouble(0);
    EXPECT_EQ(game.CheckFinish(0, finish), Refusal::NotAllowed);
}

TEST(ServerGame, KeepsTheOrderOfDrawAndThrow) {
    Dice dice(1);
    Game game({0, 1, 3}, {.Indicator = Indicator, .Starter = 1, .Hands = {{{}, {0}}}, .StackTop = {40, 41}}, dice);
    // Of 106 tiles, one is the indicator, the starter holds 15 and the two others 14 each: 106 - 1
    // - 15 - 28 = 62.
    EXPECT_EQ(game.TilesLeft(), 62);
    // The starter already holds the extra tile and must throw before anyone draws. Seat 2 is
    // empty, so the turn then passes from seat 1 to seat 3.
    EXPECT_EQ(game.Take(1, TakeFrom::Stack), Refusal::NotAllowed);
    EXPECT_EQ(game.Throw(1, 40), Refusal::NotAllowed);
    EXPECT_EQ(game.Throw(1, 0), Refusal::None);
    EXPECT_EQ(game.Take(0, TakeFrom::Stack), Refusal::NotYourTurn);
    EXPECT_EQ(game.Throw(3, game.Hand(3)[0]), Refusal::NotAllowed);
    EXPECT_EQ(game.Take(3, TakeFrom::Left), Refusal::None);
    EXPECT_TRUE(game.Pile(1).empty());
    EXPECT_EQ(game.Throw(3, 0), Refusal::NotAllowed) << "the tile taken from the left";
    // Seat 3 still may not throw tile 0, so the idle turn has to pick another. Seat 0 then draws
    // 40 from the stack and throws it straight back.
    EXPECT_NE(game.PlayIdleTurn(), 0);
    EXPECT_EQ(game.PlayIdleTurn(), 40);
    EXPECT_EQ(game.NextInStack(), 41);
    // Tile 3 cannot be the indicator and lie in the stack as well.
    EXPECT_THROW(Game({0, 2}, {.Indicator = 3, .StackTop = {3}}, dice), std::invalid_argument);
}

TEST(ServerGame, ARiggedWinLeavesOtherHandsAndTheStackWhole) {
    for (const FinishKind kind : {FinishKind::Plain, FinishKind::Okey, FinishKind::Pairs}) {
        Dice dice(3);
        Game game({0, 1, 2, 3}, {.Indicator = Indicator, .Starter = 1, .StackTop = {Okey}}, dice);
        const Tiles untouched = game.Hand(0);
        ASSERT_TRUE(game.RigWin(kind, {1, 2, 3}));
        const auto finish = strategy::FindFinish(game.Rules(), game.Hand(1), kind == FinishKind::Pairs);
        ASSERT_TRUE(finish);
        // An okey finish is one that throws the okey itself; the other two kinds must not do so.
        EXPECT_EQ(game.Rules().IsOkey(finish->Thrown), kind == FinishKind::Okey);
        EXPECT_EQ(game.Hand(0), untouched);
        EXPECT_EQ(game.Hand(2).size(), HandSize);
        // Still 106 - 1 - 15 - 42 = 48, so rigging has not used up or added a tile.
        EXPECT_EQ(game.TilesLeft(), 48);
    }
}

TEST(ServerGame, SensiblePlayIsLegalAndMostlyEndsInAFinish) {
    // One Dice serves all the rounds: the games differ from each other, yet the whole series
    // repeats on each run.
    Dice dice(7);
    constexpr int Games = 20;
    int finished = 0;
    for (int round = 0; round < Games; ++round) {
        Game game({0, 1, 2, 3}, {}, dice);
        while (game.TilesLeft() > 0) {
            const int seat = game.Turn();
            if (strategy::WantsToGoDouble(game, seat)) game.GoDouble(seat);
            if (!game.MustThrow()) ASSERT_EQ(game.Take(seat, strategy::ChooseTake(game)), Refusal::None);
            if (const auto finish = strategy::FindFinish(game, seat)) {
                ASSERT_EQ(game.CheckFinish(seat, *finish), Refusal::None);
                ++finished;
                break;
            }
            ASSERT_EQ(game.Throw(seat, strategy::ChooseThrow(game)), Refusal::None);
        }
    }
    // Integer division makes the bound 13, so at least 14 of the 20 games must end in a finish
    // before the stack runs dry.
    EXPECT_GT(finished, Games * 2 / 3);
}

TEST(ServerSettlement, PaysWinnersWhatPotCanakAndLosersGive) {
    using Chips = std::array<std::int64_t, SeatCount>;
    struct Case {
        const char* name;
        TableSettings settings;
        Settlement::Win win;
        Chips won;
        Chips lost;
    };
    // Balances by seat. Seat 1 is short of chips to show that a loss is capped at what the loser
    // has.
    const Balances balances{9000, 1500, 9000, 50000};
    const Case cases[] = {
        {"plain", {}, {0, FinishKind::Plain, 5}, {4001, 0, 0, 0}, {}},
        {"okey", {}, {1, FinishKind::Okey, 0}, {0, 4701, 0, 0}, {}},
        {"too rich for the çanak", {.MaxChipsForCanak = 9000}, {3, FinishKind::Pairs, 0}, {0, 0, 0, 4001}, {}},
        {"team", {.IsTeamed = true}, {2, FinishKind::Pairs, 0}, {2000, 0, 2701, 0}, {}},
        {"multipliers", {.IsCarpanli = true}, {0, FinishKind::Plain, 11}, {21501, 0, 0, 0}, {0, 1500, 8000, 8000}},
    };
    // The pot is 4001 and the çanak 700. An okey finish takes both, 4701, while a plain one leaves
    // the çanak. In a team the pot is halved, and the finisher gets the odd chip and the çanak:
    // 2000 + 1 + 700 = 2701. With multipliers the losers pay on top: 4001 + 1500 + 8000 + 8000 =
    // 21501.
    for (const Case& test : cases) {
        const auto settlement = Settlement::ForWin(test.settings, balances, 4001, 700, test.win);
        EXPECT_EQ(settlement.Won, test.won) << test.name;
        EXPECT_EQ(settlement.Lost, test.lost) << test.name;
    }
}

}  // namespace
}  // namespace velmora::server
