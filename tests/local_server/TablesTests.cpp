/*
 * Plays whole games over the wire, with people and bots at the same table, and compares the
 * messages each client receives with the server's own Table and Game. A test seats its players,
 * sets NextDeal and the bots' behaviour through the controls, and only then sends tb_7 to start.
 * After that, time passes only through RunFor, which is when bots move and turns run out. Chips
 * are checked as exact sums, so a stake that is lost or paid twice shows up.
 */
#include <gtest/gtest.h>

#include "local_server/WireClient.h"
#include "local_server/tables/Strategy.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

// The result in a g_2 message when the server threw for a player whose time ran out.
constexpr int IdleThrow = 80008004;

// A client together with the account it signed in. Session is declared before Me because Player()
// gives the account of the latest sign-in; in the other order Me could refer to somebody else.
struct Person : WireClient {
    Person(LocalServer& server, const std::string& device)
        : WireClient(server), Session(SignIn(device)), Me(server.Player()) {}

    int ResultOf(const std::string& command, Json body = Json::object()) {
        return Ask(command, std::move(body)).at("result");
    }

    Json Session;
    Account& Me;
};

struct ServerTables : testing::Test {
    LocalServer server{TestServerOptions()};
    Tables& tables = server.Get<Tables>();
    TableControls& controls = tables.Controls();
    Person ada{server, "ada"};

    // Opens the table without bots, so that people sit first, in the order given. Seats fill as 0,
    // 2, 1, 3: the second person faces the first and is her partner in a team game, and in a duel
    // the two sit at 0 and 2.
    Table& Seat(std::initializer_list<Person*> people, TableSettings settings, int bots) {
        Table& table = tables.Open(std::move(settings), 0);
        for (Person* person : people) person->Ask("lo_3", {{"table_id", table.Id()}, {"sit", true}});
        for (int i = 0; i < bots; ++i) table.Bots().SeatOne();
        return table;
    }

    // Counts the pot and the çanak along with the players' chips, so paying a stake or collecting
    // a win leaves the sum unchanged. Watchers are not included.
    static std::int64_t ChipsAt(const Table& table) {
        std::int64_t chips = table.Pot() + table.Canak();
        for (const Account* player : table.Players()) chips += player->Chips;
        return chips;
    }

    /// Answers the reply to the finish or the throw.
    static Json PlayTurn(Person& person, const Game& game) {
        // Call this only on the person's own turn, since the strategy plays for whichever seat is
        // to move. The draw changes the same game object, so the search for a finish below already
        // sees the new tile.
        if (!game.MustThrow()) person.Ask("g_1", {{"take_pos", static_cast<int>(strategy::ChooseTake(game))}});
        if (const auto finish = strategy::FindFinish(game, game.Turn())) {
            return person.Ask("g_4", {{"t_id", finish->Thrown}, {"hand", finish->Hand}});
        }
        return person.Ask("g_2", {{"t_id", strategy::ChooseThrow(game)}});
    }
};

TEST_F(ServerTables, BotsFillEveryKindOfTableAndPlayItOutWithoutLosingAChip) {
    server.Balances().Set(ada.Me, Currency::Chips, 1'000'000);
    const TableSettings kinds[] = {{},
                                   {.IsDuel = true, .IsQuick = true},
                                   {.IsTeamed = true, .IsColored = true},
                                   {.IsCarpanli = true},
                                   {.IsDoubleCanak = true}};
    for (const TableSettings& settings : kinds) {
        // No bots are seated here; they have to arrive by themselves within the nine seconds.
        Table& table = Seat({&ada}, settings, 0);
        RunFor(server, 9s);
        ASSERT_EQ(table.Players().size(), settings.IsDuel ? 2 : 4);
        // Taken before the stakes are paid, so the loop also proves that starting a game neither
        // makes nor loses chips.
        const std::int64_t chips = ChipsAt(table);
        ada.Inbox().clear();
        ASSERT_EQ(ada.ResultOf("tb_7"), Success);

        // The game is fetched anew on each pass, because the table drops it when it ends.
        while (const Game* game = table.CurrentGame()) {
            if (game->Turn() == 0) ASSERT_EQ(PlayTurn(ada, *game).at("result"), Success);
            RunFor(server, 500ms);
            ASSERT_EQ(ChipsAt(table), chips);
        }
        EXPECT_EQ(table.Pot(), 0);
        Json lastBalance;
        for (const Json& message : ada.Inbox()) {
            // The last balance pushed to the client must match the account once everything has
            // been paid out.
            if (message.at("_c") == "us_3") lastBalance = message.at("chips");
            if (message.at("_c") == "g_1") EXPECT_FALSE(message.contains("t_id")) << "another seat's draw";
            if (message.at("_c") == "g_2") EXPECT_EQ(message.at("result"), Success) << "a bot ran out of time";
        }
        EXPECT_EQ(lastBalance, ada.Me.Chips);
    }
}

TEST_F(ServerTables, AnOkeyFinishBreaksTheCanakAndAFalseOneIsRefused) {
    Table& table = Seat({&ada}, {}, 3);
    table.SetCanak(5000);
    controls.NextDeal = Deal::WinningFor(0, FinishKind::Okey);
    const int twin = Judge(controls.NextDeal->Indicator).IndicatorTwin();
    const std::int64_t before = ada.Me.Chips;
    ada.Ask("tb_7");
    const Json hand = ada.Take("tb_11").at("hand");

    // The first claim offers the whole hand as a single group, the second holds a negative number,
    // a text and a number too large for a tile. Neither may disturb the game, because the genuine
    // finish is played afterwards.
    EXPECT_NE(ada.ResultOf("g_4", {{"t_id", hand[0]}, {"hand", Json::array({hand})}}), Success);
    EXPECT_NE(ada.ResultOf("g_4", {{"t_id", hand[0]}, {"hand", {{-7, "x", 1e30}}}}), Success);
    EXPECT_NE(ada.ResultOf("g_6", {{"g_id", twin}}), Success);

    const Json ending = PlayTurn(ada, *table.CurrentGame());
    EXPECT_EQ(ending.at("canak_type"), 1);
    // Four stakes of 1000 make the pot, and four payments of 100 raise the çanak from 5000 to
    // 5400. Ada paid 1100 of that herself, so she ends 8300 chips up.
    EXPECT_EQ(ending.at("chips_won"), 4000 + 5400);
    EXPECT_EQ(ada.Me.Chips, before - 1100 + 9400);
    EXPECT_EQ(table.Canak(), 0);
    EXPECT_EQ(ada.Take("g_7").at("streak"), 1);
}

TEST_F(ServerTables, TheIndicatorPaysOnceAndADryStackReturnsThePot) {
    Table& table = Seat({&ada}, {.IsColored = true, .IsDuel = true}, 1);
    controls.Bots = BotPlay::Passive;
    // Tile 56 is the other copy of indicator 4 and goes to seat 0. With a stack of one tile, the
    // game ends after the bot's first draw.
    controls.NextDeal = Deal{.Indicator = 4, .Starter = 0, .Hands = {{{56}}}, .StackTop = {30}, .StackLimit = 1};
    const std::int64_t before = ada.Me.Chips;
    ada.Ask("tb_7");
    EXPECT_EQ(ada.Ask("g_6", {{"g_id", 56}}).at("chips"), 400);
    EXPECT_NE(ada.ResultOf("g_6", {{"g_id", 56}}), Success);
    // The reply to a throw carries the next tile of the stack, 30, in scrambled form.
    EXPECT_EQ(ada.Ask("g_2", {{"t_id", 56}}).at("nt"), ScrambleNextTile(30, 1));

    RunFor(server, 8s);
    EXPECT_EQ(ada.Take("g_2").at("num_tiles"), 0);
    EXPECT_FALSE(table.CurrentGame());
    // The indicator's 400 are kept and the pot is returned, which leaves 200 of the entry paid.
    EXPECT_EQ(ada.Me.Chips, before + 400 - 200);
}

TEST_F(ServerTables, ALoserWhoCannotPayAgainIsDismissedAfterTheEnding) {
    server.Balances().Set(ada.Me, Currency::Chips, 1200);
    // Keeps the id and not the table, which no longer exists when the test ends.
    const int id = Seat({&ada}, {}, 2).Id();
    controls.NextDeal = Deal{.Starter = 2};
    controls.Bots = BotPlay::Passive;
    controls.NextBotWin = {FinishKind::Pairs};
    ada.Ask("tb_7");
    RunFor(server, 8s);

    std::string order;
    for (const Json& message : ada.Inbox()) {
        const std::string code = message.at("_c");
        if (code == "g_3" || code == "g_4" || code == "tb_6") order += code + " ";
    }
    // The ending has to reach the client before the dismissal, and each message comes exactly
    // once. Ada's 1200 chips covered one entry of 1100, and the 100 left are below the 1200
    // required.
    EXPECT_EQ(order, "g_3 g_4 tb_6 ");
    EXPECT_EQ(ada.Take("tb_6").at("required_chips"), 1200);
    EXPECT_FALSE(tables.Find(id));
}

TEST_F(ServerTables, ATimeOutIsPlayedOnceWhoeverReportsItAndIdlingCostsTheSeat) {
    Person bora(server, "bora");
    Table& table = Seat({&ada, &bora}, {.IsDuel = true, .IsQuick = true}, 0);
    controls.NextDeal = Deal{.Starter = 0};
    ada.Ask("tb_7");
    bora.Ask("tb_7");
    EXPECT_EQ(table.Pot(), 2000);

    RunFor(server, 15s);
    // A quick turn lasts 20 seconds, so a report after 15 is too early and is told to wait 5 more.
    EXPECT_EQ(bora.Ask("g_5").at("idle_in"), 5);
    RunFor(server, 5s);
    EXPECT_EQ(bora.ResultOf("g_5"), Success);
    // The second report is accepted but plays nothing: Ada finds one idle throw in her inbox and
    // no other.
    EXPECT_EQ(ada.ResultOf("g_5"), Success);
    EXPECT_EQ(ada.Take("g_2").at("result"), IdleThrow);
    EXPECT_TRUE(ada.Take("g_2").is_null());

    const std::int64_t before = bora.Me.Chips;
    // Nobody plays from here on. Ada began, so she is the first to idle too often; she loses her
    // seat and Bora takes the pot of 2000.
    RunFor(server, 49s);
    EXPECT_EQ(ada.Take("tb_6").at("result"), 3);
    EXPECT_EQ(bora.Take("tb_10").at("is_ended"), true);
    EXPECT_EQ(bora.Me.Chips, before + 2000);
}

TEST_F(ServerTables, TheGameGoesOnWithoutALeaverUntilOneTeamIsGone) {
    Person bora(server, "bora");
    Person cem(server, "cem");
    Table& table = Seat({&ada, &bora, &cem}, {.IsTeamed = true, .IsStartable = true}, 1);
    controls.NextDeal = Deal{.Starter = 0};
    EXPECT_NE(cem.ResultOf("tb_7"), Success) << "only the dealer starts";
    ada.Ask("tb_7");
    // Read after the stake is paid, so the win at the end is exactly half of the 4000 pot.
    const std::int64_t before = cem.Me.Chips;

    ada.Ask("tb_6");
    EXPECT_EQ(cem.Take("g_2").at("next_pos"), 1);
    EXPECT_EQ(cem.Take("tb_10").at("is_ended"), false);
    EXPECT_EQ(cem.Take("tb_17").at("is_startable"), false);
    // Cem was seated third and so has seat 1, which is next once seat 0 is empty.
    EXPECT_EQ(PlayTurn(cem, *table.CurrentGame()).at("next_pos"), 2);

    // Ada and Bora were partners at seats 0 and 2. With both gone the game ends, and Cem shares
    // the pot with the bot at seat 3.
    bora.Ask("tb_6");
    EXPECT_EQ(cem.Take("tb_10").at("team_win"), true);
    EXPECT_EQ(cem.Me.Chips, before + 2000);
}

TEST_F(ServerTables, ASeatIsHeldAcrossALostConnectionUntilTheSessionEnds) {
    Table& table = Seat({&ada}, {.IsDuel = true, .IsQuick = true}, 1);
    controls.Bots = BotPlay::Passive;
    ada.Ask("tb_7");
    server.Controls().DropConnections();
    RunFor(server, 70s);

    // A new connection gets back in with the user and channel ids alone. The game must still be
    // running at this point, since its hand and pile are compared with the snapshot.
    const Json snapshot = WireClient(server).Reconnect(ada.Me.UserId, server.Sessions().Find(ada.Me)->ChannelId);
    EXPECT_EQ(snapshot.at("hand"), Json(table.CurrentGame()->Hand(0)));
    EXPECT_EQ(snapshot.at("thrown").at(2), Json(table.CurrentGame()->Pile(2)));
    EXPECT_EQ(WireClient(server).SignIn("ada").at("restore_data").at("is_active"), true);

    // Once the grace period is over, the session ends and the seat goes with it.
    RunFor(server, SessionList::Grace + 1s);
    EXPECT_FALSE(tables.Of(ada.Me));
}

TEST_F(ServerTables, JoiningSittingAndCreatingAreRefusedForTheirReasons) {
    const int busy = tables.Open({}, 4).Id();
    const int dear = tables.Open({.Cost = 10 * ada.Me.Chips}, 1).Id();
    EXPECT_EQ(ada.ResultOf("lo_3", {{"table_id", -1}}), Tables::TableNotFound);
    EXPECT_EQ(ada.ResultOf("lo_3", {{"table_id", busy}, {"sit", true}}), Tables::GameIsActive);
    // Too few chips to sit is answered with the table's cost.
    EXPECT_EQ(ada.Ask("lo_3", {{"table_id", dear}, {"sit", true}}).at("cost"), 10 * ada.Me.Chips);
    EXPECT_EQ(ada.ResultOf("lo_5", {{"cost", -5}}), Tables::CostTooLow);
    EXPECT_EQ(ada.ResultOf("lo_5", {{"cost", INT64_MAX}}), Tables::CostTooHigh);

    // Without "sit" she only watches, which needs no chips. Seat 0 is the bot's and seat 99 does
    // not exist, and both get the same refusal.
    EXPECT_EQ(ada.Ask("lo_3", {{"table_id", dear}}).at("pos"), NoSeat);
    EXPECT_EQ(ada.ResultOf("tb_8", {{"pos", 0}}), 80008001);
    EXPECT_EQ(ada.ResultOf("tb_8", {{"pos", 99}}), 80008001);
    // Sitting takes 1.2 times the cost: the table costs 10 times her chips, so it asks for 12
    // times.
    EXPECT_EQ(ada.Ask("tb_8", {{"pos", 1}}).at("minChips"), 12 * ada.Me.Chips);
}

TEST_F(ServerTables, AWatcherSitsDownAndShowsHerHandAtTheEnd) {
    Table& table = tables.Open({}, 1);
    ada.Ask("lo_3", {{"table_id", table.Id()}});
    const Json seated = ada.Ask("tb_8", {{"pos", 2}});
    EXPECT_EQ(seated.at("me").at("pos"), 2);
    EXPECT_EQ(seated.at("is_owner"), false);
    EXPECT_TRUE(table.Watchers().empty());

    // The bot at seat 0 wins before Ada has a turn, so the hand shown at the end is the one she
    // was dealt.
    controls.NextDeal = Deal::WinningFor(0);
    ada.Ask("tb_7");
    const Json hand = ada.Take("tb_11").at("hand");
    EXPECT_EQ(ada.Ask("us_45", {{"show_hand", true}, {"manual", true}}).at("show_hand"), true);
    RunFor(server, 10s);
    EXPECT_EQ(ada.Take("g_4").at("hands"), Json::array({{{"fb_id", ada.Me.UserId}, {"hand", hand}}}));
}

TEST_F(ServerTables, BotsAtOneTableLookDifferent) {
    for (int opened = 0; opened < 10; ++opened) {
        // A set drops duplicates, so four entries mean four different avatars.
        std::set<int> avatars;
        for (const Account* bot : tables.Open({}, 4).Players()) avatars.insert(bot->AvatarId);
        EXPECT_EQ(avatars.size(), 4);
    }
}

TEST_F(ServerTables, BotsAlonePlayOnlyWhileSomeoneWatches) {
    Table& table = tables.Open({}, 4);
    const std::int64_t chips = ChipsAt(table);
    RunFor(server, 1min);
    EXPECT_FALSE(table.CurrentGame());

    // Ada's arrival as a watcher is what starts the game. She has no hand and may not move.
    EXPECT_TRUE(ada.Ask("lo_3", {{"table_id", table.Id()}}).at("table").contains("gos"));
    EXPECT_TRUE(ada.Ask("g_9").at("hand").empty());
    EXPECT_NE(ada.ResultOf("g_1", {{"take_pos", 1}}), Success);
    EXPECT_NE(ada.ResultOf("g_3"), Success);
    RunFor(server, 6min);
    EXPECT_FALSE(ada.Take("tb_11").is_null()) << "the next game begins by itself";

    ada.Ask("tb_6");
    EXPECT_FALSE(table.CurrentGame());
    // Stopping in the middle of a game gives the stakes back, so the bots hold what they had at
    // the start.
    EXPECT_EQ(ChipsAt(table), chips);
}

}  // namespace
}  // namespace velmora::server
