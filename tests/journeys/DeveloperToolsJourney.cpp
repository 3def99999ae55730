/*
 * Drives the administrator and tester tools through the running client, mostly by tapping named
 * buttons, then checks both the screen and the requests that Sent finds under a command name.
 * Administrator rights are set up on the local server and tester rights in the client's
 * Configuration, and a test grants them before it logs in. The later tests open prototype scenes
 * without a login, and the last one calls a fake card server directly, with no fixture around it.
 */
#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/StorageManager.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/admin/AdminServices.h"
#include "model/developer/TestGameServer.h"
#include "net/NetworkManager.h"
#include "platform/Haptics.h"
#include "screens/developer/Prototypes.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class DeveloperTools : public TableJourney {
protected:
    void BeAdministrator() {
        // This only stores a callback for the server's set-up, so it has to run before the client
        // and its server start. The wildcard lets the guest in without the test knowing its device
        // id.
        Options.SetUpServer = [](server::ServerOptions& options) { options.AdminDevices = {"*"}; };
    }
    void BeTester() {
        // A tester is recognised by the device id being in the list, so both are set to the same
        // value.
        Configuration::Current().DeviceId = "tester-device";
        Configuration::Current().TestDeviceIds = {"tester-device"};
    }
};

TEST_F(DeveloperTools, FiveTapsInTheInboxLetAnAdministratorBroadcast) {
    BeAdministrator();
    LogInAsGuest();
    Game().Tap("inbox");
    Game().Until(ViewKey::Inbox);
    for (int tap = 0; tap < 5; ++tap) Game().Tap("admin");
    Game().Until(ViewKey::AdminPanel);
    Game().Tap("announce_done");
    // The alert confirms the announcement, so the request is read only after it. The ASSERT on the
    // size below guards the sent[0] that follows.
    EXPECT_TRUE(Game().Until([&] { return Game().IsOpen(ViewKey::Alert); }));
    const auto sent = Sent("ad_1");
    ASSERT_THAT(sent, testing::SizeIs(1));
    EXPECT_EQ(sent[0].at("title"), "Duyuru");
    EXPECT_EQ(sent[0].at("message"), "Bakım tamamlandı. Sabrın için teşekkürler, iyi oyunlar!");
}

TEST_F(DeveloperTools, APauseReachesASeatedPlayerWithTheRefund) {
    BeAdministrator();
    const server::Table& table = StartGame({});
    // One seat's share of the pot: a pot of 4,000 gives 1,000. It is read before the pause, and so
    // is the balance, from which the cost of the game has already been taken.
    const std::int64_t refund = table.Pot() / 4;
    const std::int64_t before = UserManager::Instance()->Chips();
    Game().Show(ViewKey::AdminPanel);
    Game().Tap("pause_server");
    // Refusing the confirmation first proves that the button alone sends nothing; only the second
    // round goes through.
    Game().Tap("İPTAL");
    EXPECT_THAT(Sent("daf"), testing::IsEmpty());
    Game().Tap("pause_server");
    Game().Tap("DURAKLAT");

    Game().UntilText("Çip hesabına geri yüklendi.");
    Game().Until(ViewKey::Lobby);
    EXPECT_TRUE(Game().Until([&] { return UserManager::Instance()->Chips() == before + refund; }));
}

TEST_F(DeveloperTools, ATesterOpensThePanelFlipsTheDebugSwitchAndSwitchesAccount) {
    BeTester();
    // The token has to reach the login request unchanged and must not turn up in the log. Both are
    // checked at the end, so it is kept in a variable.
    const std::string token = "simulated:100000000000002:" + std::string(100, 'x');
    Configuration::Current().TestIdentities = {{"100000000000002", "Elif Kaya", "elif@example.com", token}};
    LogInAsGuest();
    Game().Show(ViewKey::Settings);
    Game().Tap("dev_mode");
    // The game-state overlay is dormant: it switches itself off each time it comes on.
    SceneObject* tracker = ViewManager::Instance()->ScreenDebugger()->Find("game_state");
    ASSERT_TRUE(tracker);
    // The short wait gives the overlay time to switch itself off; the argument tells in a failure
    // which step had switched it on.
    const auto expectDormant = [&](const char* after) {
        Game().Wait(0.1s);
        EXPECT_FALSE(tracker->IsActiveSelf()) << after;
        EXPECT_FALSE(Game().Shows("Unstated")) << after;
    };
    Game().Tap("debug_switch");
    expectDormant("the switch");
    // Two taps, off and on again, so that the check covers a second switching on. The single tap
    // after the direct SetActive makes four in all, which leaves the switch as it was found.
    Game().Tap("debug_switch");
    Game().Tap("debug_switch");
    expectDormant("the switch, again");
    tracker->SetActive(true);
    expectDormant("switching it on directly");
    Game().Tap("debug_switch");
    Game().Tap("dev_hammer");
    Game().Tap("reset_tutorial");
    Game().UntilText("Tutorial Progress Cleared!");

    NetworkManager::Instance()->RestartApp(true);
    Game().Tap("test_login");
    Game().Tap("Elif Kaya");
    UntilAuthorized();
    EXPECT_EQ(UserManager::Instance()->FbUid(), "100000000000002");
    // The guest login sent this command as well, so the last entry is the one to read. A missing
    // field reads as empty and fails the comparison instead of throwing.
    EXPECT_EQ(Sent("us_2").back().value("fb_ac", ""), token);
    EXPECT_FALSE(Logged.Contains(token));
}

TEST_F(DeveloperTools, TheHapticTesterPlaysWhatItNamesWhateverTheSwitchSays) {
    struct Recorder : Haptics {
        void Play(HapticPattern pattern) override { Played.push_back(pattern); }
        std::vector<HapticPattern> Played;
    };
    // Shared, so that the test can still read Played after the service has taken the recorder.
    const auto recorder = std::make_shared<Recorder>();
    DeviceServices::Vibration.Replace(recorder);
    BeTester();
    LogInAsGuest();
    // Vibration is switched off before the taps: the tester has to play its patterns regardless of
    // the player's choice.
    StorageManager::Instance()->StoreSwitches({{SharedSwitch::Vibration, false}});
    Game().Show(ViewKey::Test);
    for (const char* entry : {"PresetHeavy", "PresetSelection", "Vibrate"}) Game().Tap(entry);
    EXPECT_THAT(recorder->Played,
                testing::ElementsAre(HapticPattern::Of(HapticPreset::HeavyImpact),
                                     HapticPattern::Of(HapticPreset::Selection), HapticPattern{1, 0, 0.5f}));
}

TEST_F(DeveloperTools, AnOrdinaryPlayerGetsNothingEvenWithThePanelsForcedOpen) {
    // An absence proves something only once the button has had time to appear, hence the wait
    // before looking.
    Game().Wait(4s);
    EXPECT_FALSE(Game().FindButton("test_login"));
    LogInAsGuest();
    // Show opens the panel past its usual entry, so it is the action behind the button that has to
    // refuse.
    Game().Show(ViewKey::AdminPanel);
    Game().Tap("announce_done");
    EXPECT_THAT(Sent("ad_1"), testing::IsEmpty());
    Game().Show(ViewKey::Test);
    Game().Tap("piggy_broken");
    ViewManager::Instance()->ToggleDebugger(true);
    Game().Tap("debug_switch");
    EXPECT_FALSE(Game().IsOpen(ViewKey::PiggyBroken) || Game().Shows("G: "));

    // Calling the services directly leaves out the panel too; the second of waiting gives an alert
    // or a pause time to arrive.
    AdminServices::SendAnnouncement("Sahte", "duyuru");
    AdminServices::PauseServer();
    Game().Wait(1s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::Alert));
    EXPECT_FALSE(Game().Server().Options().IsInMaintenance);
}

TEST_F(DeveloperTools, ACancelledChainSkipsItsRemainingMoves) {
    // Called for its effect alone: the client has to be running before the scene opens.
    Game();
    const auto* flow = TestAsyncFlow::OpenScene();
    Game().Tap("ASYNC");
    Game().Wait(3s);
    Game().Key({KeyCode::Character, 'c'});
    Game().Wait(0.1s);
    EXPECT_FALSE(flow->IsTestAnimationInProgress());
    // One contiguous text, so the order counts: card 2 still reports its move after the
    // cancellation, the third move stops at its check, and the completion callback runs all the
    // same.
    EXPECT_TRUE(Logged.Contains(
        "Operation cancelled 2.\n++ Moved card 2.\nCancellation was requested at TestMoveCard3.\nOnComplete!!"));
}

TEST_F(DeveloperTools, ThePrototypeRankingShowsAMedalOrANumberAndOnlyTheLatestRows) {
    Game();
    auto* tab = LeaderboardTab::OpenSheet();
    Game().Wait(2.5s);  // past its own test rows
    // Three cases of rank: 1 gets the medal, 4 its number, and 0 neither. The score 20'000 is
    // expected as "20.000".
    tab->UpdateLeaderboardListItems({{1, "Ayla", 10}, {4, "Bora", 20'000}, {0, "Cem", 30}});
    Game().Wait(0.1s);
    const auto texts = Game().Texts();
    const auto labels = tab->Object()->GetAllInChildren<Text>();
    EXPECT_EQ(std::ranges::count_if(labels, [](const Text* label) { return label->Source() == "military_tech"; }), 1)
        << "rank 1 alone has a medal";
    for (const char* text : {"Ayla", "Bora", "Cem", "4", "20.000"}) EXPECT_THAT(texts, testing::Contains(text));
    // Contains compares whole texts, so the scores "10" and "30" do not count as a "1" or a "0".
    for (const char* text : {"1", "0", "Zeynep"}) EXPECT_THAT(texts, testing::Not(testing::Contains(text)));

    // A shorter list than the last, so rows that were merely overwritten from the top would leave
    // Bora and Cem behind.
    tab->UpdateLeaderboardListItems({{2, "Deniz", 5}});
    Game().Wait(0.1s);
    EXPECT_THAT(Game().Texts(), testing::Contains("Deniz"));
    for (const char* text : {"Ayla", "Bora", "Cem"}) EXPECT_FALSE(Game().Shows(text)) << text;
}

TEST(TestGameServerTest, PlaysARoundOfRummy) {
    auto* fake = Scene::Root()->AddChild("fake")->Add<TestGameServer>();
    fake->Join();
    // Of these 23 cards two are left after the deal: the first draw reports one left, and the
    // second empties the deck, so the throw after it ends the round.
    std::vector<int> deck(23);
    std::iota(deck.begin(), deck.end(), 0);
    fake->Deal(deck, TestGameServer::PlayerPos);

    EXPECT_EQ(fake->IdleCheck(), R"({"_c":"g_3","pos":1,"cur_pos":0})");
    fake->Pass(0);
    EXPECT_EQ(fake->TakeDiscard(1, 2), R"({"err":"Cannot take from discard"})");
    EXPECT_EQ(fake->TakeDeck(1), R"({"card":1,"cards_left":1,"pos":1,"result":0})");
    EXPECT_EQ(fake->Throw(1, 57), R"({"_c":"g_2","err":"Card 57 not found in hand."})");
    // The refused throw of 57 left the turn with seat 1, so the idle check throws the card just
    // drawn, 1, and hands the turn to seat 0.
    EXPECT_EQ(fake->IdleCheck(), R"({"_c":"g_5","cards_left":1,"card":1,"pos":1,"cur_pos":0,"result":0})");
    EXPECT_EQ(fake->TakeDiscard(0, 2), "{}");
    fake->TakeDeck(0);
    EXPECT_THAT(fake->Throw(0, 22), testing::EndsWith(R"("cards_left":0,"ended":true})"));
    // No fixture tears the scene down here, so the test does it itself.
    Scene::Quit();
}

}  // namespace
}  // namespace velmora
