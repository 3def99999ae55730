/*
 * Drives the lobby as a guest would, by tapping named buttons, against a local server that the
 * tests can also reach into directly. A test enters the lobby, opens tables on the server, lets
 * the client fetch them, and then checks both what the screen shows and which messages went out.
 * Sent messages pile up until ForgetSent clears them, so a count of requests depends on where that
 * call stands. Waits are measured against the list's polling, which asks again roughly every five
 * seconds.
 */
#include "core/StorageManager.h"
#include "drive/LobbyPanels.h"
#include "local_server/LocalServer.h"
#include "local_server/lobby/Crowd.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyMessages.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "screens/lobby/LobbyMatchMaking.h"
#include "screens/lobby/LobbyTableScroller.h"
#include "support/Journey.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// A guest in the lobby, with no tables but those that the test opens.
struct LobbyJourney : Journey {
    // The server is emptied and its bots are kept from free seats before the login, so that player
    // counts stay as the test set them and the list holds no strangers' tables.
    void EnterLobby() {
        Tables().Controls().BotsFillSeats = false;
        Game().Server().Get<server::Crowd>().Disperse();
        LogInAsGuest();
        Game().Wait(1s);
    }
    void OpenList() {
        Game().Tap("select_tables");
        Game().Wait(2s);
    }
    server::Tables& Tables() { return Game().Server().Get<server::Tables>(); }
    // Returns the id that the list's cells are named after. A saloon id of zero or less becomes 1,
    // while {.SaloonId = 2} is kept.
    int Open(server::TableSettings settings, int bots) {
        if (settings.SaloonId <= 0) settings.SaloonId = 1;
        return Tables().Open(settings, bots).Id();
    }
    static std::string Cell(int tableId) { return fmt::format("table_{}", tableId); }
    /// The ids of the tables within reach, in reading order.
    std::vector<int> Listed() {
        // Works from the buttons on screen, not from the model, so a row scrolled out of reach is
        // missing. Sorting by y and then x gives rows from the top, each from left to right. The
        // prefix "table_" has six characters, so "table_12" yields 12.
        auto cells = Game().Buttons();
        std::erase_if(cells, [](const auto& button) { return !button.Name.starts_with("table_"); });
        std::ranges::sort(cells, {}, [](const auto& cell) { return std::pair(cell.Point.y, cell.Point.x); });
        std::vector<int> ids;
        for (const auto& cell : cells) ids.push_back(std::stoi(cell.Name.substr(6)));
        return ids;
    }
    // The option buttons are named by their index in the dropdown, which has to be opened first.
    void Pick(const char* dropdown, int entry) {
        Game().Tap(dropdown);
        Game().Tap(fmt::format("option_{}", entry));
    }
    // The credit is made on the server; the pause gives the client time to hear of it.
    void Enrich() {
        Game().Server().Balances().Credit(Game().Server().Player(), server::Currency::Chips, 100'000);
        Game().Wait(0.5s);
    }
    void LogOut() {
        for (const char* button : {"menu", "logout", "EVET"}) Game().Tap(button);
        Game().Until(ViewKey::Login);
    }
    // Hands the client a message as if it had come over the network, without involving the server.
    static void Receive(const Json& message) { NetworkManager::OnReadMessage.RaiseUnguarded(message); }
};

TEST_F(LobbyJourney, FirstLaunchPopupsFollowOneAnotherHoweverEachIsClosed) {
    Game().Until(ViewKey::Login);
    StorageManager::Instance()->CompleteTutorial();
    StorageManager::Instance()->WelcomeShown();
    LogInAsGuest(FirstLaunch::Show);
    // A copy of the queue, so the loop still walks the full list while the popups are being
    // closed.
    const std::deque<ViewKey> due = LobbyManager::Instance()->FirstLaunchQueue();
    ASSERT_GE(due.size(), 2u);
    for (int i = 0; const ViewKey popup : due) {
        Game().Until(popup);
        Game().Wait(2s);
        // An exact match: the next popup must not be stacked on this one while it is still open.
        EXPECT_THAT(Game().Views(), ElementsAre("Lobby", ToString(popup)));
        if (!Game().FindButton("close")) {
            ViewManager::Instance()->Hide(popup);
        } else {
            // Only popups with a close button advance the counter, so these alternate between Back
            // and the button, starting with Back.
            i++ % 2 == 0 ? Game().Back() : Game().Tap("close");
        }
        Game().UntilClosed(popup);
    }
    Game().Wait(2s);
    EXPECT_THAT(Game().Views(), ElementsAre("Lobby"));
}

TEST_F(LobbyJourney, PlayNowTakesAWaitingTable) {
    EnterLobby();
    const int waiting = Open({.Cost = 500}, 2);
    Game().Tap("play_now");
    Game().Until(ViewKey::Table);
    EXPECT_EQ(Game().Server().Player().TableId, waiting);
    EXPECT_THAT(Sent("lo_5"), IsEmpty());
}

TEST_F(LobbyJourney, PlayNowOpensATableWhenNoneWaits) {
    EnterLobby();
    Game().Tap("play_now");
    Game().Until(ViewKey::Table);
    ASSERT_THAT(Sent("lo_5"), SizeIs(1));
    // A table made through the creation form carries this key as true; one opened by playing at
    // once leaves it out.
    EXPECT_FALSE(Sent("lo_5")[0].contains("is_manual"));
}

TEST_F(LobbyJourney, TablesAreSortedFilteredAndJoined) {
    EnterLobby();
    const int running = Open({}, 4), lonely = Open({}, 1), teamed = Open({.IsTeamed = true}, 3);
    const int duel = Open({.IsDuel = true}, 0), colored = Open({.IsTeamed = true, .IsColored = true}, 2);
    OpenList();
    // Fuller tables come first: 3, 2, 1 and 0 players, then the one with all 4 seats taken. The
    // tables were opened in another order, so sorting by id would fail here.
    EXPECT_THAT(Listed(), ElementsAre(teamed, colored, lonely, duel, running));

    Game().Tap("filter");
    Pick("filter_teamed", 1);
    Pick("filter_colored", 2);
    // Choices stay in the panel until they are applied, so the stored filters still equal the
    // defaults.
    EXPECT_EQ(StorageManager::Instance()->GetTableSelectFilters(), TableSelectFilterData{});
    Game().Tap("apply");
    EXPECT_THAT(Listed(), ElementsAre(teamed)) << "the recycled row's other cells are gone";
    EXPECT_THAT(Game().Texts(), testing::Contains("Gösterilen masalar: Eşli"));

    Game().Tap("back_to_lobby");
    OpenList();
    EXPECT_THAT(Listed(), ElementsAre(teamed)) << "the filters were stored";
    Game().Tap("filter");
    Pick("filter_duel", 1);
    // Back applies the choice just as the button does. The duel is not a teamed table, so it could
    // not be listed if the earlier filter still held.
    Game().Back();
    EXPECT_THAT(Listed(), ElementsAre(duel)) << "a duel drops the teamed filter";

    Game().Tap("reset_filters");
    Game().Tap(Cell(teamed));
    Game().Until(ViewKey::Table);
    EXPECT_FALSE(Sent("lo_3").at(0).contains("sit"));
}

TEST_F(LobbyJourney, AnEmptyListSaysWhetherTheFiltersHideTables) {
    EnterLobby();
    OpenList();
    EXPECT_TRUE(Game().Shows("Bu salonda henüz açık masa yok."));

    Open({.IsDuel = true}, 1);
    Game().Tap("filter");
    Pick("filter_teamed", 1);
    Game().Tap("apply");
    // Longer than one polling interval, so the client has had the chance to hear of the duel that
    // the filter hides.
    Game().Wait(6s);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_TRUE(Game().Shows("Burada sana uygun masa yok."));
    EXPECT_FALSE(Game().Shows("Bu salonda henüz açık masa yok."));

    Game().Tap("reset_filters");
    EXPECT_THAT(Listed(), SizeIs(1));
}

TEST_F(LobbyJourney, TheListRefusesWhatCannotBeJoinedAndClearsOldDealers) {
    EnterLobby();
    OpenList();
    // Builds a table as the server would describe it. Players are called g0, g1 and so on by
    // position and the dealer is g1, so a row with one player has no dealer among those seated.
    const auto row = [](int id, int players, bool isActive) {
        Json seated = Json::array();
        for (int pos = 0; pos < players; ++pos) {
            seated.push_back({{"pos", pos}, {"name", "Ali"}, {"fb_id", fmt::format("g{}", pos)}, {"avatar_id", 1}});
        }
        return Json{{"id", id},         {"cost", 500},           {"canak", 0},           {"ps", seated},
                    {"dealer", "g1"},   {"is_active", isActive}, {"is_teamed", false},   {"is_colored", false},
                    {"is_duel", false}, {"is_quick", false},     {"is_startable", false}};
    };
    const auto list = [](Json rows) { Receive({{"_c", "lo_6"}, {"result", 0}, {"tables", rows}}); };
    const auto dealers = [] {
        return std::ranges::count_if(
            FindLobbyPanel<LobbyTableScroller>()->Object()->GetAllInChildren<Image>(),
            [](Image* image) { return image->IsActive() && image->Sprite() == "lobby/dealer"; });
    };
    // Without this, the next poll's answer would replace the handmade rows.
    FindLobbyPanel<LobbyTableScroller>()->StopRefreshTables();
    list({row(1, 2, true), row(2, 4, false), row(3, 2, false)});
    EXPECT_EQ(dealers(), 3);
    LobbyManager::Instance()->LeftTable(3);
    // Each row is refused for its own reason: 3 has room and no game but was just left, 1 has a
    // game running, and 2 has four players.
    for (const auto& [id, message] : {std::pair{3, "az önce kalktın"}, {1, "oyun sürüyor"}, {2, "boş yer kalmadı"}}) {
        Game().Tap(Cell(id));
        Game().UntilText(message);
        Game().Wait(4s);
    }
    EXPECT_THAT(Sent("lo_3"), IsEmpty());

    // The array is spelled out because braces around a single Json value may be taken as a copy of
    // it. The new row reuses a cell that showed a dealer before, and must now show none.
    list(Json::array({row(4, 1, false)}));
    EXPECT_EQ(dealers(), 0);
    Game().Tap(Cell(4));
    // The server has no table 4, so this time the request does go out and the refusal comes from
    // there.
    Game().UntilText("Masa bulunamadı");
    EXPECT_EQ(Sent("lo_3").at(0).at("sit"), true);
}

TEST_F(LobbyJourney, AScrolledListStaysStillAndPollingFollowsTheList) {
    EnterLobby();
    for (int i = 0; i < 18; ++i) Open({}, 1);
    OpenList();
    EXPECT_THAT(Sent("lo_6"), SizeIs(1));
    Game().Wheel({600, 400}, -4);
    Game().Wait(1s);
    const std::vector<int> inSight = Listed();
    // With three players it sorts above the others, so adding it at once would push the rows in
    // sight down.
    const int fresh = Open({}, 3);
    Game().Wait(5s);
    EXPECT_THAT(Sent("lo_6"), SizeIs(2));
    EXPECT_EQ(Listed(), inSight);
    Game().Tap("load_new_tables");
    EXPECT_EQ(Listed().at(0), fresh);

    Game().Tap("back_to_lobby");
    Game().Wait(1s);
    ForgetSent();
    // Long enough for two polls, had the hidden list gone on asking.
    Game().Wait(12s);
    EXPECT_THAT(Sent("lo_6"), IsEmpty());

    // Shown again, it asks at once and starts from the top.
    Game().Tap("select_tables");
    Game().Wait(0.5s);
    EXPECT_THAT(Sent("lo_6"), SizeIs(1));
    EXPECT_EQ(Listed().at(0), fresh);
    Game().Wait(5s);
    EXPECT_THAT(Sent("lo_6"), SizeIs(2));
}

TEST_F(LobbyJourney, AnotherSaloonShowsItsTablesAtOnce) {
    EnterLobby();
    Open({}, 1);
    const int dearer = Open({.Cost = 5000, .SaloonId = 2}, 1);
    Enrich();
    OpenList();
    ForgetSent();
    Game().Tap("saloon_1");
    Game().Tap("saloon_2");
    // Shorter than a polling interval, so the table must have come with the change of saloon. The
    // two taps together send one request.
    Game().Wait(0.3s);
    EXPECT_THAT(Sent("lo_2"), SizeIs(1));
    EXPECT_THAT(Listed(), ElementsAre(dearer));
}

TEST_F(LobbyJourney, ARefusedStepLeavesTheEnlargedListUsable) {
    EnterLobby();
    const int table = Open({}, 1);
    OpenList();
    Game().Tap("enlarge");
    Game().Wait(1s);
    EXPECT_FALSE(Game().FindButton("previous_saloon"));
    // Makes the server refuse the next change of saloon, after which the first saloon's table must
    // still be listed.
    Game().Server().Controls().ForceResult("lo_2", 80008099);
    Game().Tap("next_saloon");
    Game().Wait(1.5s);
    EXPECT_THAT(Listed(), ElementsAre(table));

    Enrich();
    Game().Tap("next_saloon");
    Game().UntilText("Çay Bahçesi");
    Game().Tap("close");
    Game().Wait(1s);
    ForgetSent();
    Game().Wait(5s);
    EXPECT_THAT(Sent("lo_6"), SizeIs(1)) << "only the plain list polls now";
}

TEST_F(LobbyJourney, ACreatedTableHasTheStakeThatWasShown) {
    EnterLobby();
    OpenList();
    Game().Tap("new_table");
    Game().Tap("teamed_limit");
    Game().UntilText("Eşli masa açmak için");
    Game().Tap("TAMAM");
    Game().UntilClosed(ViewKey::Alert);
    EXPECT_FALSE(Game().FindButton("teamed"));
    // 5.5 steps make 2750, which is no whole step; the form shows six steps, 3000, and the request
    // below must carry the same sum.
    EXPECT_THAT(Game().Texts(), testing::Contains("3.000")) << "halfway is 5.5 steps of 500";
    Game().Tap("quick");
    Game().Tap("create");
    Game().Until(ViewKey::Table);
    Game().UntilClosed(ViewKey::CreateTable);
    const Json request = Sent("lo_5").at(0);
    EXPECT_EQ(request.at("cost"), 3000);
    EXPECT_EQ(request.at("is_quick"), true);
    EXPECT_EQ(request.at("is_manual"), true);
}

TEST_F(LobbyJourney, ALockedOptionExplainsItselfWithoutAVipLadder) {
    Game().Until(ViewKey::Login);
    Game().Show(ViewKey::CreateTable);
    Game().Tap("duel_limit");
    // Nobody has logged in yet, so nothing fills the gap between the two spaces, yet the
    // explanation still appears.
    Game().UntilText("en az  olmalısın");
}

TEST_F(LobbyJourney, ASavedRangeOutlastsALogOutAndAnUnsavedOneIsDropped) {
    EnterLobby();
    Game().Tap("play_now_settings");
    Pick("filter_price", 1);
    while (Game().FindButton("previous_range")) Game().Tap("previous_range");
    Game().Tap("next_range");
    Pick("filter_colored", 2);
    Game().Tap("save");
    Game().Tap("play_now_settings");
    Game().Tap("next_range");
    // Closing without saving must drop this second step, so the request still holds 1500 to 2500.
    Game().Tap("close");

    LogOut();
    LogInAsGuest();
    Game().Tap("play_now");
    Game().Until(ViewKey::Table);
    const Json request = Sent("lo_8").at(0);
    EXPECT_EQ(request.at("range_min"), 1500);
    EXPECT_EQ(request.at("range_max"), 2500);
    // Option 2 of the dropdown goes out as 0: the index of an entry is not the value sent.
    EXPECT_EQ(request.at("filter_colored"), 0);
}

TEST_F(LobbyJourney, TheUnreachedPanelsWorkWhenShown) {
    EnterLobby();
    ShowLobbyPanel("SaloonTabs");
    Game().Tap("target_20");
    Game().Wait(1s);
    EXPECT_EQ(std::ranges::count(Game().Buttons(), "play_template", &Driver::Control::Name), 3);

    ShowLobbyPanel("SaloonCards");
    ForgetSent();
    Game().Tap("Kahvehane");
    Game().Wait(0.5s);
    EXPECT_THAT(Sent("lo_2"), SizeIs(1));

    ShowLobbyPanel("Matchmaking");
    Game().UntilText("Aranıyor..");
    ShowLobbyPanel("MatchFound");
    Game().UntilText("Oyun 8 saniye");
    EXPECT_TRUE(Game().FindButton("ready"));
    // Stands in for the server's word that this player is ready, which takes the button away.
    LobbyMessages::WhenPlayerReady.Raise(UserManager::Instance()->ProfileId());
    EXPECT_FALSE(Game().FindButton("ready"));
}

}  // namespace
}  // namespace velmora
