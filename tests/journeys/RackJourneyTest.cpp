/*
 * Plays the rack and table of an okey game through presses, drags and taps, against a local server
 * whose state the tests can read and steer. A typical test fixes the deal, waits for the player's
 * turn, makes gestures, and then compares the rack, the piles and the messages sent with what the
 * server holds. Deals, withheld messages and forced results have to be set before the step they
 * affect. Game states and short waits separate the steps, because tiles move and the server
 * answers over several frames. Later tests cut connections, overtake animations, play random
 * gestures and open popups in the middle of a drag.
 */
#include <random>

#include "engine/draw/Renderer.h"
#include "local_server/LocalServer.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "screens/rack/Card.h"
#include "screens/rack/Deck.h"
#include "screens/rack/Istaka.h"
#include "support/TableJourney.h"
#include "support/Tiles.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using namespace tiles;
using TablePoints::Slot;
using TablePoints::Tile;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;
using Ids = std::vector<int>;

// Ids run thirteen to a colour from 0, and a twin is 52 higher: Black(6) is 31, the indicator 44
// and the okey, one number above it, 45. So 9, 22 and 35 are the tens of three colours, and 61 is
// the twin of 9.
constexpr int Indicator = Yellow(6);
constexpr int Okey = Yellow(7);
// A seat is the server's number, while a place is counted from the player's own pile. The same
// left neighbour is therefore seat 2 and place 3, and the two must not be mixed.
constexpr int LeftSeat = 2;
constexpr int OwnPlace = 0;
constexpr int LeftPlace = 3;

// Holds two runs (0 1 2 and 17 to 20) and one set (9 22 35). The other four tiles, 27, 12, 50 and
// 29, fit nowhere, so tests can move or throw them without breaking a group.
const Ids Ordinary{35, 27, 2, 18, 12, 0, 20, 9, 50, 17, 1, 29, 22, 19};
// A dot is a free slot, and free slots after the last tile are left out. Here the tiles take
// columns 0 to 11 of the 15 in a row, with gaps at 3 and 8.
constexpr char OrdinaryGroups[] = "0 1 2 . 17 18 19 20 . 9 22 35";
/// Black 6 completes it, and 50 is then the tile to finish with.
const Ids OneTileShort{0, 1, 2, 17, 18, 19, 20, 28, 29, 30, 9, 22, 35, 50};

class RackJourney : public TableJourney {
protected:
    /// The left neighbour starts, so the player's first draw is the first tile of `stack`.
    void PlayFromDraw(const Ids& hand, const Ids& stack = {}) {
        // The starter throws without drawing first, which leaves the stack untouched until the
        // player's turn. When the wait below ends, the left pile already has a tile, so tests may
        // read its last one.
        server::Deal deal{.Indicator = Indicator, .Starter = LeftSeat, .StackTop = stack};
        deal.Hands[MySeat] = hand;
        _table = &StartGame(deal);
        UntilState(GameState::MyTurn);
    }

    static GameManager& Model() { return *GameManager::Instance(); }
    static Deck& Stack() { return *Deck::Instance(); }
    // The id must be on the rack at the time of the call. The reference names the card object, not
    // its slot, so a test can keep it while the tile is dragged.
    static Card& TileOnRack(int id) { return *Weak(TablePoints::Rack().FindCard(id)).operator->(); }

    // Needs a game in progress. The hand is compared in any order, since the player arranges the
    // rack freely, but each pile in the order of its throws, seat by seat through the model's
    // mapping from place to seat.
    void ExpectTableMatchesServer() {
        const server::Game& game = *_table->CurrentGame();
        EXPECT_THAT(RackIds(), UnorderedElementsAreArray(game.Hand(MySeat)));
        for (int place = 0; place < TableSeatCount; ++place) {
            EXPECT_EQ(PileIds(place), game.Pile(Model().GetGamePosition(place))) << "pile " << place;
        }
        EXPECT_EQ(Stack().GostergeCard()->Id(), Model().GostergeId());
    }

    // The order matters: the old tiles must be gone from the scene before the next deal is set,
    // and the deal must be set before the server starts that game. With the player as starter the
    // game opens at the throw, not at the draw.
    void ExpectCleanNextGame() {
        UntilState(GameState::Unstated);
        Game().Wait(0.1s);
        EXPECT_THAT(Scene::Root()->GetAllInChildren<Card>(), IsEmpty());
        SignedInTableControls().NextDeal = server::Deal{.Starter = MySeat};
        UntilState(GameState::MyThrow);
        ExpectTableMatchesServer();
    }

    server::Table* _table = nullptr;
};

TEST_F(RackJourney, DealsAndSortsBothWays) {
    PlayFromDraw({35, 27, 2, 18, Okey, 0, 20, 9, Twin(27), 17, 1, Twin(9), 22, 19});
    ExpectTableMatchesServer();
    const std::string dealt = Row(0);
    // The okey, 45, stands in for the missing ten in 61 22 35. The loose tiles go to the right end
    // of the lower row: twelve free slots, then three tiles.
    EXPECT_EQ(dealt, "0 1 2 . 17 18 19 20 . 61 22 35 45");
    EXPECT_EQ(Row(1), ". . . . . . . . . . . . 27 79 9");
    EXPECT_TRUE(TileOnRack(Okey).IsFlipped());
    EXPECT_EQ(Stack().Count(), 6);
    // Of 106 tiles, one is the indicator, four hands take 56 and the starter's fifteenth makes 57,
    // which leaves 48.
    EXPECT_TRUE(Game().Shows("48"));

    Game().Tap("sort_pairs");
    Game().Wait(1.2s);
    // Sorted by pairs, the okey takes the place of the missing twin of 35.
    EXPECT_EQ(Row(0), "27 79 . 9 61 . 45 35");
    Game().Tap("sort_series");
    Game().Wait(0.7s);
    EXPECT_EQ(Row(0), dealt);

    DoubleTap(Okey);
    EXPECT_FALSE(TileOnRack(Okey).IsFlipped());
}

TEST_F(RackJourney, NeighboursMakeRoomAndGroupsMoveWhole) {
    PlayFromDraw(Ordinary);
    ASSERT_EQ(Row(0), OrdinaryGroups);
    const Vec2 nudge{8, 0};

    // With a gap equally near on each side, the side on which the tile is let go decides.
    DragTo(Tile(50), Tile(22) - nudge);
    // Tile 22 stands in column 10, with gaps at 8 and 12, both two columns away. Let go left of
    // it, 50 takes column 10 and pushes 22 and 35 to the right.
    EXPECT_EQ(Row(0), "0 1 2 . 17 18 19 20 . 9 50 22 35");
    DragTo(Tile(12), Tile(22) + nudge);
    // Now 22 is in column 11 and the gaps are at 8 and 13. The nearer one wins whatever the side,
    // so 22 and 35 move right again and 12 lands before 22, although it was let go to the right of
    // it.
    EXPECT_EQ(Row(0), "0 1 2 . 17 18 19 20 . 9 50 12 22 35");
    MoveTile(27, {0, 4});
    // Column 4 held 17, and the gap at 3 is next to it, so 17 steps left and the run from 18 on
    // stays put.
    EXPECT_EQ(Row(0), "0 1 2 17 27 18 19 20 . 9 50 12 22 35");

    // Holding still for 0.4 s before moving lifts the whole group around the tile. Without that
    // pause, as with 29 further down, the tile moves alone.
    const auto carryGroup = [&](int id, IstakaCoord slot) {
        Game().Press(Tile(id));
        Game().Wait(0.4s);
        Game().MoveTo(Slot(slot));
        Game().Release();
        Game().Wait(0.5s);
    };
    // Tile 50 is the second of its group, so in column 0 it would leave 9 at column -1. The group
    // does not fit and goes back; with 50 in column 2 it takes columns 1 to 5.
    carryGroup(50, {1, 0});
    EXPECT_EQ(Row(0), "0 1 2 17 27 18 19 20 . 9 50 12 22 35");
    carryGroup(50, {1, 2});
    EXPECT_EQ(Row(0), "0 1 2 17 27 18 19 20");
    EXPECT_EQ(Row(1), ". 9 50 12 22 35 . . . . . . 29");

    // The tile is under the pointer in the very frame, and off the rack it takes the nearest free slot.
    const Card& held = TileOnRack(29);
    const Vec2 above = Slot({0, 9}) - Vec2{0, 90};
    Game().Press(Tile(29));
    Game().MoveTo(above);
    EXPECT_LT(glm::distance(Driver::ToWindow(held.Object()->ScreenPosition()), above), 1.5f);
    Game().Release();
    EXPECT_EQ(Row(0), "0 1 2 17 27 18 19 20 . 29");
}

TEST_F(RackJourney, DrawsFromStackAndLeftAndThrowsByDragAndDoubleTap) {
    PlayFromDraw(Ordinary, {Okey});
    ThrowTile(50);
    EXPECT_TRUE(Game().Shows("Taş çekmen gerekli."));
    EXPECT_THAT(Sent("g_2"), IsEmpty());

    DrawFromStack({1, 0});
    EXPECT_THAT(Row(1), testing::StartsWith("45 ."));
    EXPECT_TRUE(TileOnRack(Okey).IsFlipped());
    Game().Tap(TablePoints::LeftPile());
    Game().UntilText("şimdi bir taş atmalısın");
    ThrowTile(50);
    EXPECT_THAT(PileIds(OwnPlace), ElementsAre(50));
    ThrowTile(12);
    Game().UntilText("Lütfen sıranı bekle.");

    UntilState(GameState::MyTurn);
    const int offered = PileIds(LeftPlace).back();
    DrawFromLeft({1, 2});
    EXPECT_EQ(TileOnRack(offered).Location(), (IstakaCoord{1, 2}));
    DoubleTap(offered);
    Game().UntilText("Soldan alınan taşı bu tur atamazsın.");
    DoubleTap(12);
    EXPECT_THAT(PileIds(OwnPlace), ElementsAre(50, 12));
    // Three draws and five throws were tried, and two of each reached the server. The refused ones
    // were stopped before a message was sent.
    EXPECT_THAT(Sent("g_1"), SizeIs(2));
    EXPECT_THAT(Sent("g_2"), SizeIs(2));

    UntilState(GameState::MyTurn);
    ExpectTableMatchesServer();
    EXPECT_EQ(Row(0), OrdinaryGroups);
}

TEST_F(RackJourney, TheSelfCheckTellsHowTheRackDiffersFromTheHand) {
    PlayFromDraw(Ordinary);
    Game().Wait(1s);
    Card& tile = TileOnRack(35);
    // Each case gives the same rack tile another id, which replaces the one before. With 27 the
    // rack holds that id twice, so nothing on it is foreign to the hand and what shows is the
    // missing 35.
    const struct {
        int Id;
        bool IsOutOfTheHand;
        const char* Warning;
    } cases[] = {
        {35, false, nullptr},
        {NoTile, false, "Children mismatch, 14 != 14"},
        {36, false, "Extra card found in children"},
        {27, false, "Missing cards found in children 35"},
        // As a drawn tile stands before the server names it.
        {NoTile, true, "Extra card found in children"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("id {}, out of the hand: {}", each.Id, each.IsOutOfTheHand));
        tile.SetId(each.Id);
        // The hand is not restored afterwards, so this case has to stay the last one.
        if (each.IsOutOfTheHand) Model().RemoveCardFromHand(35);
        // Warnings of the case before would otherwise satisfy the check below.
        Logged.Clear();
        EXPECT_EQ(TablePoints::Rack().IsInvalid(), each.Warning != nullptr);
        if (each.Warning) EXPECT_THAT(Logged.All(), testing::HasSubstr(each.Warning));
    }
}

TEST_F(RackJourney, DrawnTileBecomesWhatTheServerConfirms) {
    // The message repeats the last throw and the current tile count, so the one thing it changes
    // is that the model no longer knows the next tile. The drawn tile then has no id until the
    // server answers.
    PlayFromDraw(Ordinary, {Black(12)});
    // The neighbour's throw, heard once more without the next tile.
    Game().Server().Controls().Push({{"_c", "g_2"},
                                     {"result", 0},
                                     {"cur_pos", LeftSeat},
                                     {"next_pos", MySeat},
                                     {"t_id", PileIds(LeftPlace).back()},
                                     {"num_tiles", Model().TilesLeft()}});
    Game().Wait(1s);
    ASSERT_EQ(Model().NextInStack(), NoTile);

    DrawFromStack({1, 0});
    EXPECT_FALSE(TileOnRack(Black(12)).IsFlipped());
    DragTo(Slot({1, 0}), TablePoints::OwnPile());
    EXPECT_EQ(Sent("g_2").at(0).at("t_id"), Black(12));
}

TEST_F(RackJourney, ShowsTheIndicatorAndRefusesAnUnfinishedHand) {
    Ids hand = Ordinary;
    // Replaces 27, a loose tile, with the twin of the indicator, 44 + 52 = 96, which is the tile
    // that lets a player show the indicator.
    hand[1] = Twin(Indicator);
    PlayFromDraw(hand);
    const std::string before = Row(1);
    // A drop on the stack means two things. Before the draw it shows the indicator, which 50 is
    // not; after the draw it tries to finish the hand, as further down.
    DropOnStack(50);
    EXPECT_THAT(Sent("g_6"), IsEmpty());
    DropOnStack(Twin(Indicator));
    EXPECT_EQ(Sent("g_6").at(0).at("g_id"), Twin(Indicator));
    Game().UntilText("gösterge yaptı ve");
    EXPECT_EQ(Row(1), before);

    // A click draws as well as a drag does.
    Game().Hold(TablePoints::Stack(), 0.15s);
    Game().Wait(0.5s);
    EXPECT_FALSE(Game().Shows("Elin bitmemiş"));
    DropOnStack(50);
    Game().UntilText("Elin bitmemiş, tekrar kontrol etmelisin.");
    EXPECT_THAT(Sent("g_4"), IsEmpty());
    ExpectTableMatchesServer();
}

TEST_F(RackJourney, WinsWithRunsAndSetsAfterTheServerOnceRefuses) {
    PlayFromDraw(OneTileShort, {Black(6)});
    DrawFromStack({0, 12});
    ASSERT_EQ(Row(0), "0 1 2 . 17 18 19 20 . 28 29 30 31");

    // Must be set before the drop. It makes the server refuse the first finish, after which 50 has
    // to be back on the rack for the second try.
    Game().Server().Controls().ForceResult("g_4", 80008001);
    DropOnStack(50);
    EXPECT_THAT(RackIds(), Contains(50));
    EXPECT_THAT(Sent("g_8"), SizeIs(1));

    Game().Wait(3s);
    DropOnStack(50);
    // The groups hold 3 + 4 + 4 + 3 = 14 tiles, and the finishing tile 50 is not among them. Index
    // 1 is the second try, the refused one being index 0.
    EXPECT_EQ(Sent("g_4").at(1).at("hand"), Json::parse("[[0,1,2],[17,18,19,20],[28,29,30,31],[9,22,35]]"));
    Game().UntilText("KAZANAN EL");
    Game().Wait(1.2s);
    EXPECT_TRUE(Model().WonLastGame());
    EXPECT_EQ(Row(0), "0 1 2 . 17 18 19 20 . 28 29 30 31");
    EXPECT_EQ(Row(1), "9 22 35");
    ExpectCleanNextGame();
}

TEST_F(RackJourney, WinsWithSevenPairs) {
    // Six pairs lie 52 apart, such as 0 and 52. The draw brings the twin of 49 for the seventh,
    // and 10 is left to finish with.
    PlayFromDraw({0, 52, 4, 56, 15, 67, 21, 73, 33, 85, 38, 90, 49, 10}, {Twin(49)});
    DrawFromStack({1, 0});
    Game().Tap("sort_pairs");
    Game().Wait(1.2s);
    DropOnStack(10);
    // Seven pairs do not finish a hand until the player has chosen to go for pairs, so the first
    // drop sends nothing.
    EXPECT_THAT(Sent("g_4"), IsEmpty());

    Game().Tap("go_double");
    Game().Until(ViewKey::Alert);
    Game().Tap("ÇİFTE GİT");
    Game().Wait(1s);
    DropOnStack(10);
    UntilState(GameState::WinnerScreen);
    EXPECT_TRUE(Model().WonLastGame());
    EXPECT_THAT(Sent("g_4").at(0).at("hand"), SizeIs(7));
    ExpectCleanNextGame();
}

TEST_F(RackJourney, ServerThrowsForAnIdlePlayerEvenOutOfTheHand) {
    PlayFromDraw(Ordinary, {Black(12)});
    UntilState(GameState::IdleThrowing);
    UntilState(GameState::MyTurn);
    // The player never drew, so the server drew 37 for them and threw that same tile, which was
    // never on the rack.
    EXPECT_THAT(PileIds(OwnPlace), ElementsAre(Black(12)));
    ExpectTableMatchesServer();

    // This time the drawn tile is still held, with its neighbours, when the time runs out.
    DrawFromStack({0, 12});
    // The pointer stays down until the time runs out, far longer than a group needs to be lifted.
    // The move and release that follow come when the turn is already over, and must not bring back
    // a tile the server has thrown.
    Game().Press(Slot({0, 12}));
    UntilState(GameState::IdleThrowing);
    Game().MoveTo(Slot({1, 4}));
    Game().Release();
    UntilState(GameState::MyTurn);
    EXPECT_THAT(PileIds(OwnPlace), SizeIs(2));
    ExpectTableMatchesServer();
}

TEST_F(RackJourney, ConnectionCutAfterADrawRestoresTheTable) {
    PlayFromDraw(Ordinary);
    PlayTurn();
    UntilState(GameState::MyTurn);
    DrawFromStack({1, 0});
    const int drawn = _table->CurrentGame()->Hand(MySeat).back();

    // The throw shows here but never arrives, so rack and pile are both wrong when the connection returns.
    Game().Server().Controls().Withhold("g_2");
    ThrowTile(50);
    EXPECT_THAT(RackIds(), Not(Contains(50)));
    Game().Server().Controls().DropConnections();
    // The server had the draw but not the throw, so the turn resumes at the throw, with 50 back in
    // the hand.
    UntilState(GameState::MyThrow);
    Game().Wait(1s);
    ExpectTableMatchesServer();
    const Seconds serverTimeLeft = _table->Deadline() - Clock::UtcNow();
    EXPECT_NEAR(Model().Turn().RemainingTime(), serverTimeLeft.count(), 1.5);

    ThrowTile(drawn);
    UntilState(GameState::MyTurn);
    ExpectTableMatchesServer();
}

TEST_F(RackJourney, ALeftTileIsStillRefusedWhenItsConfirmationWasLost) {
    PlayFromDraw(Ordinary);
    const int offered = PileIds(LeftPlace).back();
    Game().Server().Controls().Withhold("g_1");
    DrawFromLeft({1, 0});
    Game().Server().Controls().DropConnections();
    // Taken on the server directly, after the connection is cut, so the client cannot hear of it.
    // On its return it has to learn both that the tile is in the hand and that it came from the
    // left.
    _table->Take(MySeat, server::TakeFrom::Left);
    UntilState(GameState::MyThrow);
    Game().Wait(1s);

    ThrowTile(offered);
    EXPECT_THAT(Sent("g_2"), IsEmpty());
    ExpectTableMatchesServer();
}

TEST_F(RackJourney, ThrowsThatArriveInABunchStillGiveThePlayerTheTurn) {
    // Frozen before the game starts, so that no bot moves by itself between the timeout and the
    // throws made by hand below.
    SignedInTableControls().Bots = server::BotPlay::Frozen;
    _table = &StartGame({.Starter = 1});
    // An idle throw is shown for longer than the throw that follows it.
    Clock::SkipCalendar(_table->Deadline() - Clock::UtcNow());
    ASSERT_TRUE(_table->ReportTimeout());
    _table->Take(LeftSeat, server::TakeFrom::Stack);
    _table->Throw(LeftSeat, _table->CurrentGame()->Hand(LeftSeat).back());
    Game().Wait(2s);

    EXPECT_EQ(Model().State(), GameState::MyTurn);
    ExpectTableMatchesServer();
}

TEST_F(RackJourney, AWatcherSeesTheStackAtOnceAndTakesNoTileToTheNextTable) {
    // Four others fill the table, so the player can only watch.
    _table = &JoinTable({}, 4);
    Game().Wait(0.5s);
    ASSERT_TRUE(Stack().GostergeCard());
    EXPECT_EQ(Stack().GostergeCard()->Id(), _table->CurrentGame()->Rules().Indicator());
    Game().Wait(10s);

    JoinTable({}, 1);
    Game().Wait(0.5s);
    EXPECT_THAT(Scene::Root()->GetAllInChildren<Card>(), IsEmpty());
}

TEST_F(RackJourney, ASortThatIsOvertakenLaysOutWhatThePlayerHoldsNow) {
    PlayFromDraw(Ordinary);
    Model().SortHand(false);
    // Goes straight to the model while the sort is still under way, without the server, so the
    // rack is compared with the model's hand and not with the server's.
    Model().PlayerTake(Black(12), TakeLocation::Deck, Model().TilesLeft() - 1);
    Game().Wait(1s);
    EXPECT_THAT(RackIds(), UnorderedElementsAreArray(IdsOf(Model().Cards())));

    Model().SortHand(false);
    Model().NoCardsLeft();
    Game().Wait(1s);
    EXPECT_THAT(RackIds(), IsEmpty());
}

TEST_F(RackJourney, AnEndWithoutAWinnerThrowsNoTile) {
    PlayFromDraw(Ordinary);
    int throws = 0;
    // Subscribed before the end, since a throw begun during the call below would otherwise go
    // uncounted.
    const auto counting = Deck::OnFinishingThrowStarted.Subscribe([&] { ++throws; });
    Model().NoCardsLeft();
    Game().Wait(0.3s);
    EXPECT_EQ(throws, 0);
    EXPECT_THAT(Scene::Root()->GetAllInChildren<Card>(), IsEmpty());
}

TEST_F(RackJourney, ANewGameSurvivesTheEndingThatItCutsShort) {
    PlayFromDraw(OneTileShort, {Black(6)});
    DrawFromStack({0, 12});
    DropOnStack(50);
    SignedInTableControls().NextDeal = server::Deal{.Starter = MySeat};
    // Starts the next game while the ending of the won one is still running. The long wait below
    // gives late steps of that ending time to do harm, such as clearing the new tiles or showing
    // the result.
    ASSERT_TRUE(_table->StartGame());
    UntilState(GameState::MyThrow);
    Game().Wait(12s);
    ExpectTableMatchesServer();
    EXPECT_FALSE(Game().Shows("KAZANAN EL"));
}

TEST_F(RackJourney, PlaysAgainstTwoUntilTheStackRunsDry) {
    // The starter throws without drawing, so when the draws come from the stack, eight tiles give
    // the starter two and the other two players three each. That matches the three turns played
    // here.
    SignedInTableControls().NextDeal = server::Deal{.Starter = 0, .StackLimit = 8};
    _table = &JoinTable({}, 2);
    for (int turn = 0; turn < 2; ++turn) {
        UntilState(GameState::MyTurn);
        EXPECT_EQ(PileIds(LeftPlace).back(), _table->CurrentGame()->Offered());
        // The table keeps its hold on the pointer in a window of any shape.
        Game().Resize(turn == 0 ? Vec2{1024, 768} : Vec2{1600, 720});
        PlayTurn();
    }
    UntilState(GameState::MyTurn);
    PlayTurn();
    UntilState(GameState::Unstated);
    Game().Wait(0.6s);
    EXPECT_THAT(Scene::Root()->GetAllInChildren<Card>(), IsEmpty());
}

TEST_F(RackJourney, FranticFingersLoseNoTile) {
    // Random gestures may leave many turns unplayed, so the limit on idle turns is set out of
    // reach.
    SignedInTableControls().IdleTurnLimit = 100;
    PlayFromDraw(Ordinary);
    // The fixed seed makes the generator give the same numbers in every run.
    std::mt19937 random(5);
    const auto pick = [&](int count) { return static_cast<int>(random() % count); };
    const auto anywhere = [&] {
        const Vec2 places[] = {TablePoints::Stack(), TablePoints::LeftPile(), TablePoints::OwnPile()};
        // One press in three goes to the stack or a pile, the others to one of the 30 slots, up to
        // 20 pixels off its centre on each axis.
        return pick(3) == 0 ? places[pick(3)] : Slot({pick(2), pick(15)}) + Vec2{pick(41) - 20, pick(41) - 20};
    };
    for (int round = 0; round < 6; ++round) {
        for (int gesture = 0; gesture < 40; ++gesture) {
            Game().Press(anywhere());
            // The pauses lift whole groups, the sorts come in mid-drag, and one gesture in four is
            // released without moving, as a click.
            if (pick(4) == 0) Game().Wait(0.4s);
            if (pick(12) == 0) Model().SortHand(false);
            if (pick(4) != 0) Game().MoveTo(anywhere(), pick(10) * 16ms);
            Game().Release();
        }
        // The comparison has to wait until the player can act again, because during a throw or
        // another player's turn the screen may still be catching up with the server.
        ASSERT_TRUE(Game().Until([] { return Model().State() == GameState::MyTurn || Model().CanThrow(); }, 60s));
        Game().Wait(0.5s);
        ExpectTableMatchesServer();
        for (const Card* card : TablePoints::Rack().Cards()) {
            EXPECT_LT(glm::distance(Driver::ToWindow(card->Object()->ScreenPosition()), Slot(card->Location())), 1);
        }
    }
    // Without a single throw the rounds would pass while proving little.
    EXPECT_THAT(Sent("g_2"), Not(IsEmpty()));
}

// A popup that opens unasked while a tile is dragged waits for its pictures, and what the player does meanwhile is kept
// for it; but the drag is already going on: the tile follows the pointer in every frame, and lands where let go.
TEST_F(RackJourney, ADraggedTileFollowsThePointerWhileAPopupOpensUnasked) {
    PlayFromDraw(Ordinary);
    Renderer::Open("", Renderer::Mode::Unwatched);
    Game().RunFrame = [](Seconds elapsed) {
        Engine::Frame(elapsed);
        Renderer::DrawFrame();
    };
    Game().Wait(0.5s);
    const Card& held = TileOnRack(29);
    const Vec2 start = Tile(29);
    // The drag begins before the popup is shown, and the textures are given back in between so
    // that the popup has pictures to wait for.
    Game().Press(start);
    Game().MoveTo(start - Vec2{0, 60});
    Renderer::GiveBackIdleTextures();
    ViewManager::Instance()->Show(ViewKey::Settings);
    int waited = 0;
    for (int step = 1; step <= 12; ++step) {
        const Vec2 to = start + Vec2{-12.0f * step, -60};
        Game().MoveTo(to, 0s);
        waited += Renderer::IsOpeningWaiting();
        EXPECT_LT(glm::distance(Driver::ToWindow(held.Object()->ScreenPosition()), to), 1.5f) << "frame " << step;
    }
    // Guards the test itself: had the popup opened at once, the frames above would not have
    // covered the wait.
    EXPECT_GT(waited, 0) << "the settings waited for their pictures";
    Game().MoveTo(Slot({0, 9}), 0s);
    Game().Release();
    Game().Wait(0.5s);
    // Column 9 held the tile 9, with gaps at 8 and 12. The one at 8 is nearer, so 9 steps left and
    // 29 takes its column.
    EXPECT_EQ(Row(0), "0 1 2 . 17 18 19 20 9 29 22 35");
}

// The banner of a new level comes unasked and slides in at the top of the table while play goes on. What the player
// does in its first frames is aimed at what they see: a tile dragged to another slot lands there, and a button of the
// table answers, while the banner stays up, its close button untouched.
TEST_F(RackJourney, WhatThePlayerDoesAtTheTableWhileABannerComesUnaskedReachesWhatTheySee) {
    PlayFromDraw(Ordinary);
    Renderer::Open("", Renderer::Mode::Unwatched);
    Game().RunFrame = [](Seconds elapsed) {
        Engine::Frame(elapsed);
        Renderer::DrawFrame();
    };
    auto& views = *ViewManager::Instance();
    const SceneObject* banner = views.GetView(ViewKey::LevelUp)->Object();
    // Once before, so that its pictures are painted when it comes: it shows at once, and comes in.
    Game().Show(ViewKey::LevelUp);
    Game().Wait(0.5s);
    views.GetView(ViewKey::LevelUp)->Hide();
    Game().Wait(0.5s);
    // Shows the banner and runs a single frame, so that the gesture after it falls in the banner's
    // first frames. A failed assertion in here leaves the lambda, not the test.
    const auto comesIn = [&] {
        Game().Show(ViewKey::LevelUp);
        Game().Frame();
        ASSERT_FALSE(banner->IsHeld());
    };

    comesIn();
    const Vec2 start = Tile(29);
    Game().Press(start);
    Game().MoveTo(Slot({0, 9}));
    Game().Release();
    Game().Wait(0.5s);
    EXPECT_EQ(Row(0), "0 1 2 . 17 18 19 20 9 29 22 35");
    EXPECT_TRUE(views.IsOpen(ViewKey::LevelUp));
    views.GetView(ViewKey::LevelUp)->Hide();
    Game().Wait(0.5s);

    // The button's point is taken before the banner comes, so the tap aims at a place on screen,
    // as a player's finger would, and is not looked up again under the banner.
    const auto sort = Game().FindButton("sort_series");
    ASSERT_TRUE(sort);
    comesIn();
    Game().Tap(sort->Point);
    Game().Wait(0.5s);
    EXPECT_EQ(Row(0), OrdinaryGroups) << "sorted";
    EXPECT_TRUE(views.IsOpen(ViewKey::LevelUp));
}

}  // namespace
}  // namespace velmora
