/*
 * Plays at the table page with the client and the local server running together, covering
 * watching, sitting, turns, timers, leaving and the ending. A test first sets the server's
 * controls, such as the next deal or a bot's win, because they have to be in place before the game
 * reaches that point. It then taps or waits for a game state, and compares the model, the scene
 * and the sent messages. Places are positions on screen, not the server's seat numbers, and a
 * seated player's own place is 0.
 */
#include "core/Helpers.h"
#include "core/sound/SoundKey.h"
#include "engine/audio/Audio.h"
#include "local_server/base/TestControls.h"
#include "local_server/tables/Tables.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/SeatWidgets.h"
#include "screens/table/TableDecorations.h"
#include "screens/table/TableHeader.h"
#include "screens/table/TableThrownTiles.h"
#include "screens/table/TableView.h"
#include "screens/table/TableWidgets.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class TablePageJourney : public TableJourney {
protected:
    static GameManager& Model() { return *GameManager::Instance(); }
    // Dereferences the avatar unchecked, so the table page must be up before this or the helpers
    // below are used.
    static AvatarSprite& Seat(int place) { return *Model().GetAvatarAtUIPos(place); }
    static SceneObject& World() { return *ViewManager::Instance()->GameContainer(); }

    // Asks every place in rising order, hidden seats included, so the results can be compared with
    // an ordered list.
    template <class Test>
    static std::vector<int> PlacesWhere(Test test) {
        std::vector<int> places;
        for (int place = 0; place < TableSeatCount; ++place) {
            if (test(Seat(place))) places.push_back(place);
        }
        return places;
    }
    static std::vector<int> ShownPlaces() {
        return PlacesWhere([](const AvatarSprite& seat) { return seat.IsActive(); });
    }
    static std::vector<int> PlacesOnTurn() {
        return PlacesWhere([](const AvatarSprite& seat) { return seat.IsOnTurn(); });
    }
};

TEST_F(TablePageJourney, WatchesAGameThenTakesASeatAndPlays) {
    // The server must not start a game by itself, since the test starts one with three bots before
    // the player arrives.
    SignedInTableControls().StartsUnasked = false;
    auto& tables = Game().Server().Get<server::Tables>();
    server::Table& table = tables.Open({}, 3);
    ASSERT_TRUE(table.StartGame());
    server::Account& player = Game().Server().Player();
    // Joins without asking for a seat, which makes the player a watcher although one seat is free.
    tables.PushJoin(player, tables.Join(player, table.Id(), false));
    Game().UntilText("Oyunu izliyorsun.");
    Game().Wait(9s);
    EXPECT_THAT(ShownPlaces(), SizeIs(3));
    EXPECT_THAT(PlacesOnTurn(), ElementsAre(Model().CurrentUIPos()));
    EXPECT_FALSE(Game().FindButton("sort_series"));

    // The long limit leaves the bots time to play their game to its end; a seat is offered only
    // then.
    Game().UntilText("Oynamak için boş bir koltuğa otur.", 600s);
    Game().Wait(1s);
    // The server's seat number has to be turned into a place on screen, which the button is named
    // after.
    const int place = Model().GetUIPosition(table.FreeSeat());
    Game().Tap(fmt::format("sit_{}", place));
    Game().UntilText("Oyun birazdan başlıyor...");
    // Whichever place was tapped, the page turns so that the player sits at place 0.
    EXPECT_TRUE(Seat(0).Player()->Self());

    UntilState(GameState::DealingFinished);
    EXPECT_THAT(Sent("tb_7"), SizeIs(1));
    EXPECT_FALSE(Game().FindButton("leave_table"));
    EXPECT_THAT(ShownPlaces(), SizeIs(4));
    PlayTurn();
    // A turn takes one tile and throws one, so the rack is back at its usual size.
    EXPECT_THAT(RackIds(), SizeIs(GameManager::HandSize));
}

TEST_F(TablePageJourney, AWatchersBarMakesWayForTheWinningHand) {
    // Four bots fill the table, so the player can only watch.
    JoinTable({.Cost = 1000}, 4);
    SignedInTableControls().NextBotWin = server::TableControls::BotWin{};
    Game().UntilText("KAZANDI!", 60s);
    EXPECT_FALSE(Game().FindButton("leave_table"));
    UntilState(GameState::Unstated);
    Game().Wait(1s);
    EXPECT_TRUE(Game().FindButton("leave_table"));
}

TEST_F(TablePageJourney, ExtraTimeWarnsOnceTicksAtItsEndAndGlowsUntilItIsOver) {
    JoinTable({.IsStartable = true}, 1);
    int ticks = 0;
    const Subscription played = Audio::OnPlayed.Subscribe(
        [&](const std::string& clip) { ticks += clip == ClipName(SoundKey::Clock2Seconds) ? 1 : 0; });
    // A bar of its own, outside any seat, so that no running turn feeds it and the test decides
    // the seconds.
    auto* bar = World().AddChild("bar")->Add<AvatarBarTimerSprite>(200.0f);
    // Neither call may tick: the first has few seconds left but is not in extra time, the second
    // is in extra time with 6 seconds left. Of the 5 and 4 that follow, exactly one ticks.
    bar->SecondsLeft(4, false, true);
    bar->SecondsLeft(6, true, true);
    EXPECT_EQ(ticks, 0);
    for (const double left : {5, 4}) bar->SecondsLeft(left, true, true);
    EXPECT_EQ(ticks, 1);
    Game().Wait(1s);
    EXPECT_EQ(std::ranges::count(Game().Texts(), "Masada kalmak için hamle yapmalısın!"), 1);

    const SceneObject* page = ViewManager::Instance()->GetView(ViewKey::Table)->Object();
    const CanvasGroup* glow = page->GetInChildren<TableWarningGlow>()->Object()->Get<CanvasGroup>();
    TurnController::OnExtraTimeStartedForPlayer.Raise();
    // The glow has to be nearly full within this time, and fully gone half a second after the
    // extra time ends.
    Game().Wait(0.9s);
    EXPECT_GT(glow->Alpha(), 0.9f);
    TurnController::OnExtraTimeEnded.Raise();
    Game().Wait(0.5s);
    EXPECT_EQ(glow->Alpha(), 0);
}

TEST_F(TablePageJourney, LeavesARunningGameOnlyThroughThePrompt) {
    StartGame({.Starter = MySeat}, {.Cost = 1500, .IsTeamed = true, .IsColored = true});
    Game().Back();
    Game().UntilText(Helpers::ToCurrency(1500) + "  Çipin masada kalacak.");
    Game().Tap("stay");
    Game().Wait(1s);
    EXPECT_THAT(Sent("tb_6"), IsEmpty());

    // The menu leads to the same prompt as Back, and the request to leave goes out only once it is
    // confirmed.
    Game().Tap("menu");
    Game().Tap("leave");
    Game().Tap("confirm_leave");
    Game().Until(ViewKey::Lobby);
    EXPECT_THAT(Sent("tb_6"), SizeIs(1));
    EXPECT_FALSE(World().IsActive());

    JoinTable();
    Game().Wait(1s);
    // Neither the earlier prompt nor the message about changing tables may turn up on a table
    // joined from the lobby.
    EXPECT_FALSE(Game().FindButton("stay"));
    EXPECT_FALSE(Game().Shows("Masa değiştirdin"));
}

TEST_F(TablePageJourney, AHeldBackKeyAsksToLeaveOnce) {
    JoinTable({}, 4);
    Game().Wait(1s);
    // With no answer to the request the page stays open, so the repeated keys reach it while
    // leaving is still pending. One press and 30 repeats must make one request.
    Game().Server().Controls().Withhold("tb_6");
    Game().Back();
    for (int repeat = 0; repeat < 30; ++repeat) Game().Key({.Code = KeyCode::Escape, .IsRepeat = true});
    EXPECT_THAT(Sent("tb_6"), SizeIs(1));
}

TEST_F(TablePageJourney, ADuelHasTwoSeatsAndCannotBeLeft) {
    JoinTable({.IsDuel = true, .IsDoubleCanak = true, .MaxChipsForCanak = 10}, 1);
    Game().Wait(2.5s);
    // The two players of a duel face each other, so places 1 and 3 stay hidden.
    EXPECT_THAT(ShownPlaces(), ElementsAre(0, 2));
    EXPECT_TRUE(Game().FindButton("canak_disabled"));
    UntilState(GameState::DealingFinished);
    Game().Back();
    Game().UntilText("Teke tek oyunu ortasında terkedemezsin.");
    EXPECT_THAT(Sent("tb_6"), IsEmpty());
}

TEST_F(TablePageJourney, ChangingTablesKeepsThePageAndTheNewSeat) {
    // All four seats are taken by bots, so the player has no seat until the change of table brings
    // one.
    JoinTable({}, 4);
    int removals = 0;
    const auto count = TableView::OnTableViewRemoved.Subscribe([&] { ++removals; });
    const int firstTable = Model().TableId();
    Game().Tap("change_table");
    Game().UntilText("Masa değiştirdin");
    Game().Wait(1s);
    EXPECT_EQ(removals, 0);
    EXPECT_NE(Model().TableId(), firstTable);
    ASSERT_TRUE(Model().IsSitting());
    EXPECT_TRUE(Seat(0).Player()->Self());
}

TEST_F(TablePageJourney, TheTwoTimersChangeColourAtTheirOwnPoints) {
    StartGame({.Starter = MySeat});
    UntilState(GameState::MyThrow);
    const auto* bottom = World().GetInChildren<TableBottomTimer>();
    // Waits until less than the given share of the turn is left. Time only runs down, so the
    // shares must be asked for in falling order.
    const auto untilShare = [&](float share) {
        const auto isDue = [=] { return Model().Turn().RemainingTime() < share * TurnController::TotalSecondsLeft; };
        ASSERT_TRUE(Game().Until(isDue, 30s));
    };
    untilShare(0.55f);
    EXPECT_EQ(Seat(0).Timer().CurrentColor(), AvatarBarTimerSprite::GreenColor);
    untilShare(0.45f);
    // At 45% the seat's bar has turned yellow while the bottom timer is still green; that one
    // follows by 35%, and both are red by 15%.
    EXPECT_EQ(Seat(0).Timer().CurrentColor(), AvatarBarTimerSprite::YellowColor);
    EXPECT_EQ(bottom->CurrentColor(), TableBottomTimer::Green);
    untilShare(0.35f);
    EXPECT_EQ(bottom->CurrentColor(), TableBottomTimer::Yellow);
    untilShare(0.15f);
    EXPECT_EQ(Seat(0).Timer().CurrentColor(), AvatarBarTimerSprite::RedColor);
    EXPECT_EQ(bottom->CurrentColor(), TableBottomTimer::Red);

    // Nothing was thrown, so the turn passes on because its time ran out.
    UntilState(GameState::OthersTurn);
    EXPECT_FALSE(bottom->IsActive());
    EXPECT_THAT(PlacesOnTurn(), ElementsAre(1));
}

TEST_F(TablePageJourney, TheTurnHintStandsClearOfTheOwnPlateAtEveryShape) {
    StartGame({.Starter = MySeat});
    UntilState(GameState::MyThrow);
    for (const Vec2 window : {Vec2{1440, 1080}, Vec2{1920, 1080}, Vec2{2400, 1080}}) {
        Game().Resize(window);
        Game().Wait(0.5s);
        const SceneObject* hint = World().Find("your_turn");
        ASSERT_TRUE(hint && hint->IsActive());
        const Rect plate = Seat(0).Object()->Find("plate")->ScreenRect();
        const Rect shown = hint->ScreenRect();
        // Room for the hint's bounce and the plate's halo.
        const float gap = std::max(shown.Min.y - plate.Max().y, plate.Min.y - shown.Max().y);
        EXPECT_GT(gap, 4) << window.x;
    }
}

TEST_F(TablePageJourney, GoingForPairsOpensTheThrownTiles) {
    StartGame({.Starter = MySeat}, {.IsCarpanli = true});
    EXPECT_TRUE(Game().Shows("8x"));
    for (int turn = 0; turn < 3; ++turn) PlayTurn();
    Game().Tap("go_double");
    Game().Tap("VAZGEÇ");
    Game().UntilClosed(ViewKey::Alert);
    EXPECT_THAT(Sent("g_3"), IsEmpty());
    // By the player's next turn the three bots have answered the third throw too, making 3 rounds
    // of 4 throws, the 12 tiles counted below.
    UntilState(GameState::MyTurn);
    Game().Tap("go_double");
    Game().Until(ViewKey::Alert);
    Game().Wait(1s);
    Game().Tap("ÇİFTE GİT");
    Game().Tap("show_ground");
    Game().Wait(1s);

    std::vector<std::pair<CardSuit, int>> listed;
    for (const auto* item :
         ViewManager::Instance()->GetView(ViewKey::Table)->Object()->GetAllInChildren<ThrownTileItem>()) {
        const CardData tile = Model().MakeCard(item->CardId());
        listed.emplace_back(tile.Suit(), tile.Number());
    }
    EXPECT_THAT(listed, SizeIs(12));
    // Pairs compare by suit first and by number within a suit, which is the order the panel must
    // list them in.
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    Game().Tap("close");
    Game().Tap("show_hand");
    EXPECT_TRUE(Game().Until([] { return Model().IsShowHandEnabled(); }));
}

TEST_F(TablePageJourney, AGameThatCutsTheEndingShortStartsWithoutTheWinnersShade) {
    SignedInTableControls().NextBotWin = server::TableControls::BotWin{};
    server::Table& table = StartGame({.Starter = 0});
    UntilState(GameState::WinnerScreen);
    Game().Wait(0.5s);
    const SceneObject* shade = World().Find("winnerShade");
    // Makes sure the shade was really up, or finding it hidden later would prove nothing.
    EXPECT_TRUE(shade->IsActive());

    // Starts the next game on the server while the winner's screen is still showing, so the client
    // has to clear the ending itself.
    ASSERT_TRUE(table.StartGame());
    UntilState(GameState::DealingFinished);
    EXPECT_FALSE(shade->IsActive());
    EXPECT_THAT(PlacesOnTurn(), ElementsAre(Model().CurrentUIPos()));
}

}  // namespace
}  // namespace velmora
