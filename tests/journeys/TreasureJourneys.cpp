/*
 * Plays the chest, reward and vault screens as a player would, then compares what they show with
 * the account held by the server running beside the game. A test logs in as a guest or starts a
 * game, arranges the server's side directly through Me() and ServerChests(), and then taps and
 * waits, so each step starts from what the last one put on screen. Unlock times are passed by
 * skipping the calendar, while Wait lets the game itself run on. Both sides read the same account,
 * so the order of arranging, signing in and tapping matters.
 */
#include <gmock/gmock.h>

#include "core/DeviceServices.h"
#include "core/Helpers.h"
#include "core/NotificationManager.h"
#include "engine/draw/Image.h"
#include "local_server/chests/Chests.h"
#include "local_server/rewards/UnclaimedRewards.h"
#include "local_server/tables/Strategy.h"
#include "model/account/UserManager.h"
#include "model/chests/ChestManager.h"
#include "model/chests/ChestServices.h"
#include "model/table/TableServices.h"
#include "net/NetworkManager.h"
#include "platform/AdNetwork.h"
#include "platform/Notifications.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// Its advertisements are watched out the moment they are shown.
class InstantAds : public AdNetwork {
    // Has to be owned by a shared_ptr, as Load makes it, because Show calls shared_from_this.
    struct Ad : FullScreenAd, std::enable_shared_from_this<Ad> {
        bool CanShow() const override { return true; }
        void Show(std::function<void(const AdReward&)> whenRewarded) override {
            // The reward callback may let go of the last other reference to this ad. Without this
            // one, OnClosed could be raised on a destroyed object.
            const auto keepAlive = shared_from_this();
            whenRewarded({});
            OnClosed.Raise();
        }
    };

    void Initialize(std::function<void()> whenDone) override { whenDone(); }
    // Answers before it returns, with a new ad each time whatever format is asked for, so a second
    // shortening in a row has an ad of its own.
    void Load(AdFormat, const std::string&, LoadCallback whenDone) override { whenDone(std::make_shared<Ad>(), {}); }
};

class TreasureJourney : public TableJourney {
protected:
    // A reference to the server's live account. Writing a field here sends nothing to the game, so
    // the tests that do so sign in again before they look at the screen.
    server::Account& Me() { return Game().Server().Player(); }
    server::Chests& ServerChests() { return Game().Server().Get<server::Chests>(); }

    /// The lobby's slots learn of a new chest only when the lobby opens.
    void LogInWithChests(std::vector<int> kinds) {
        LogInAsGuest();
        for (int kind : kinds) ASSERT_TRUE(ServerChests().Give(Me(), kind));
        Game().Wait(0.5s);
        ViewManager::Instance()->Show(ViewKey::Lobby);
        Game().Wait(1s);
    }

    // Restarts only the app. The server keeps running, so what the game shows afterwards has been
    // read anew from the server's account.
    void SignInAgain() {
        NetworkManager::Instance()->RestartApp(true);
        LogInAsGuest();
        Game().Wait(1s);
    }

    // Leaves the chest's popup open on its remaining time. Callers either go on tapping in it or
    // call Close.
    void Unlock(int slot) {
        Game().Tap(fmt::format("chest_slot_{}", slot));
        Game().Tap("start_unlock");
        Game().UntilText("Kalan süre");
    }

    void Close() {
        Game().Tap("close");
        Game().Wait(1s);
    }

    void ExpectBalancesOfTheServer() {
        EXPECT_EQ(UserManager::Instance()->Gems(), Me().Gems);
        EXPECT_EQ(UserManager::Instance()->RewardTokens(), Me().RewardTokens);
        // Waited for rather than compared at once, because the chips shown may still be catching
        // up. The account is read again at each try.
        EXPECT_TRUE(Game().Until([this] { return Game().Shows(Helpers::ToCurrency(Me().Chips)); }));
    }
};

TEST_F(TreasureJourney, AWinDropsAChestThatIsUnlockedUpgradedOpenedAndCreditedOnce) {
    auto& table = StartGame(server::Deal::WinningFor(MySeat));
    // The finish is worked out from the server's own game, so the client sends a throw and a hand
    // that the server is bound to accept.
    const auto finish = server::strategy::FindFinish(*table.CurrentGame(), MySeat).value();
    TableServices::Finish(finish.Thrown, finish.Hand);
    Game().UntilText("Sandık kazandın!", 30s);
    TableServices::Leave();
    Game().Until(ViewKey::Lobby);
    Game().UntilText("Ahşap Sandık");

    Game().Tap("chest_slot_0");
    Game().UntilText("01:00:00");
    Game().Tap("start_unlock");
    // Matches 00:59:50 to 00:59:59, so the check does not hang on the exact second at which the
    // text is read.
    Game().UntilText("00:59:5");
    // Less than an hour is left by now, so a skip of one full hour puts the chest past its time.
    Clock::SkipCalendar(1h);
    EXPECT_TRUE(Game().Until([this] { return !Game().Shows("AHŞAP SANDIK"); }));

    Game().Tap("chest_slot_0");
    Game().UntilText("4 yükseltme hakkın kaldı");
    // A chance of 1 makes this tap upgrade for certain; the 0 set further down makes the other
    // three fail for certain, so the chest ends as silver.
    ServerChests().SetUpgradeChance(1);
    Game().Tap("chest");
    Game().UntilText("Gümüş Sandık");
    // Leaving halfway keeps the better chest, and its slot shows it.
    Close();
    const auto* slot = ViewManager::Instance()->GetView(ViewKey::Lobby)->Object()->Find("chest_slot_0");
    EXPECT_EQ(slot->Find("chest_picture")->Get<Image>()->Sprite(), "chests/chest_tier_2");
    Game().Tap("chest_slot_0");
    ServerChests().SetUpgradeChance(0);
    // Of four upgrades one is used, so left runs 3, 2, 1. Waiting for each count proves that the
    // tap before it was answered.
    for (int left = 3; left > 0; --left) {
        Game().UntilText(fmt::format("{} yükseltme", left));
        Game().Wait(1.1s);
        Game().Tap("chest");
    }
    Game().UntilText("DOKUN VE SANDIĞI AÇ!");
    Game().Wait(1.1s);

    // Taken just before the opening tap, so the differences below are exactly what the chest gave.
    const auto chips = Me().Chips, gems = Me().Gems;
    Game().Tap("chest");
    Game().Wait(1.5s);
    // The chest was tapped five times: four tries at an upgrade, and the last tap that opened it.
    EXPECT_THAT(Sent("che_1"), SizeIs(4));
    Game().Until(ViewKey::Reward);
    Game().UntilText(Helpers::ToCurrency(Me().Chips - chips));
    EXPECT_GE(Me().Chips - chips, 3000);
    EXPECT_GT(Me().Gems, gems);
    // Time enough for two cards, and not for a second popup.
    Game().UntilClosed(ViewKey::Reward, 3.5s);
    Game().Wait(1s);
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Lobby"));
    EXPECT_THAT(ChestManager::Instance()->UserChests(), IsEmpty());
    ExpectBalancesOfTheServer();
}

TEST_F(TreasureJourney, OneChestUnlocksAtATimeAndAdvertisementsShortenIt) {
    Game().Until(ViewKey::Login);
    DeviceServices::Ads.Replace(std::make_shared<InstantAds>());
    LogInWithChests({2, 3});
    Unlock(0);
    // Each advertisement takes a quarter of an hour off, from 02:44 to 02:29. The seconds are left
    // out, as they run on meanwhile.
    for (const char* timeLeft : {"02:44:", "02:29:"}) {
        Game().Wait(1s);
        Game().Tap("shorten");
        Game().UntilText(timeLeft);
    }

    // After a new sign-in the shortened time can come only from the server, which shows that the
    // advertisements counted there too.
    SignInAgain();
    Game().Tap("chest_slot_1");
    Game().UntilText("başka bir sandığın");
    Game().UntilText("02:29:");
    EXPECT_FALSE(Game().FindButton("start_unlock"));
    // Three hours are more than the 02:29 left on the first chest. The popup of the second, still
    // open, must then turn to its own full eight hours.
    Clock::SkipCalendar(3h);
    Game().UntilText("08:00:00");
}

TEST_F(TreasureJourney, StartingAnUnlockSwapsTheNudgeForAReminder) {
    using testing::Contains, testing::Key, testing::Not;
    LogInWithChests({2});
    // The cast to a reference throws if other notifications are in place, since only these list
    // what is pending.
    auto& reminders = dynamic_cast<DesktopNotifications&>(*DeviceServices::Reminders);
    reminders.RequestPermission([](NotificationPermissionStatus) {});
    EXPECT_TRUE(NotificationManager::Ask.AreThereLockedChests());
    NotificationManager::Instance()->ForgotToUnlockChest();
    ASSERT_THAT(reminders.PendingById(), Contains(Key(NotificationId::ForgotToUnlockChest)));

    Unlock(0);
    Game().Wait(1s);
    EXPECT_FALSE(NotificationManager::Ask.AreThereLockedChests());
    EXPECT_THAT(reminders.PendingById(), Not(Contains(Key(NotificationId::ForgotToUnlockChest))));
    // The reminder of a chest that is ready is filed under the FreeSpin id, so that is where it
    // has to be looked up.
    const auto& ready = reminders.PendingById().at(NotificationId::FreeSpin);
    EXPECT_THAT(ready.Title, testing::HasSubstr("sandığı açıldı"));
    // The reminder must fall due when the chest is ready, give or take five seconds.
    EXPECT_LT(std::chrono::abs(ready.Due - *ChestManager::Instance()->UserChests().at(0)->ReadyAt), 5s);
}

TEST_F(TreasureJourney, SlotsExplainThemselvesAndVipOpensTheFourth) {
    LogInWithChests({1, 1});
    Game().Tap("chest_slot_2");
    Game().UntilText("Sandık kazanmak için oyun kazanmalısın.");
    Game().Tap("TAMAM");
    Game().UntilClosed(ViewKey::Alert);
    Game().Tap("chest_slot_3");
    Game().UntilText("en az VIP2 olmalısın");
    // Two chests are held already. The third takes the last slot open without VIP, and the one
    // after it is refused.
    EXPECT_TRUE(ServerChests().Give(Me(), 1));
    EXPECT_FALSE(ServerChests().Give(Me(), 1));

    Game().Wait(0.5s);
    // Enough points for the fourth slot; signing in again brings them to the game.
    Me().VipPoints = 300;
    SignInAgain();
    EXPECT_FALSE(Game().Shows("VIP 2"));
    EXPECT_TRUE(ServerChests().Give(Me(), 1));
}

TEST_F(TreasureJourney, OpeningEarlyCostsGems) {
    LogInWithChests({3});
    Unlock(0);
    const int id = ChestManager::Instance()->UserChests().at(0)->Id;
    // Eight hours are left here, more than the gems can pay for. After seven of them are skipped,
    // the same call is affordable.
    ChestServices::OpenChest(id);
    Game().UntilText("Bu sandığı açmak için yeterli elmasın yok.");
    Close();

    Clock::SkipCalendar(7h);
    ChestServices::OpenChest(id);
    Game().Until(ViewKey::Reward);
    Game().UntilClosed(ViewKey::Reward);
    // OpenChest was called twice, yet one request went out: the refused call must stop before
    // sending it.
    EXPECT_THAT(Sent("us_44"), SizeIs(1));
    EXPECT_FALSE(Game().Shows("ALTIN SANDIK"));
    ExpectBalancesOfTheServer();
}

TEST_F(TreasureJourney, TheRulesAreAskedForAgainAfterARefusalAndThenKept) {
    LogInAsGuest();
    Game().Server().Controls().ForceResult("che_4", server::GenericFailure);
    Game().Tap("chest_rules");
    Game().UntilText("gösterilemiyor");
    for (int showing = 0; showing < 2; ++showing) {
        Close();
        Game().Tap("chest_rules");
        Game().UntilText("Sultan Sandığı");
    }
    // Three openings but two requests: the refused one is repeated, and the last showing uses the
    // rules already held.
    EXPECT_THAT(Sent("che_4"), SizeIs(2));
    Game().Tap("Sultan Sandığı");
    Game().UntilText("Düşme olasılığı: %15");
    EXPECT_TRUE(Game().Shows("Açılma süresi: 24 saat"));
}

TEST_F(TreasureJourney, ALostReplyForTheRulesGivesWayAndTheyAreAskedForAgain) {
    LogInAsGuest();
    Game().Server().Controls().Withhold("che_4");
    Game().Tap("chest_rules");
    // The wait for a reply must last beyond ten seconds and end within the six that follow.
    Game().Wait(10s);
    EXPECT_TRUE(Game().Shows("Sandıklar yükleniyor"));
    Game().UntilText("gösterilemiyor", 6s);
    Close();
    Game().Tap("chest_rules");
    Game().UntilText("Sultan Sandığı");
    EXPECT_THAT(Sent("che_4"), SizeIs(2));
}

TEST_F(TreasureJourney, UnclaimedRewardsAreOfferedOneAtATime) {
    LogInAsGuest();
    Game().Wait(1s);
    auto& unclaimed = Game().Server().Get<server::UnclaimedRewards>();
    unclaimed.Grant(Me(), server::Currency::Chips, 7500, "referral");
    unclaimed.Grant(Me(), server::Currency::Gems, 137, "support");
    // Read after both grants, since a grant alone leaves the balance as it was. The 7500 is added
    // when the reward is claimed.
    const auto chips = Me().Chips;
    Game().Wait(121s);
    ViewManager::Instance()->Show(ViewKey::Lobby);

    Game().Until(ViewKey::UnclaimedReward);
    // The request for the next one is let through only two minutes after the last.
    Game().Wait(121s);
    // Closing the offer is what claims it and brings up the reward. The reward of the round before
    // must be gone first, or its popup would be taken for this one.
    for (int amount : {7500, 137}) {
        Game().Until(ViewKey::UnclaimedReward);
        Game().UntilClosed(ViewKey::Reward);
        Game().Tap("close");
        Game().Until(ViewKey::Reward);
        Game().UntilText(Helpers::ToCurrency(amount));
    }
    Game().UntilClosed(ViewKey::Reward);
    EXPECT_EQ(Me().Chips, chips + 7500);
    ExpectBalancesOfTheServer();
}

TEST_F(TreasureJourney, RewardsThatArriveTogetherAreAllShownInTurn) {
    LogInAsGuest();
    std::vector<int> completed;
    // The callback keeps its own copy of amount, because the loop variable is gone by the time the
    // popup closes.
    for (int amount : {771, 772})
        ViewManager::Instance()->RewardChipAdded(amount, [&, amount] { completed.push_back(amount); });
    Game().UntilText("771");
    EXPECT_FALSE(Game().Shows("772"));
    Game().UntilText("772");
    Game().UntilClosed(ViewKey::Reward);
    EXPECT_THAT(completed, testing::ElementsAre(771, 772));
}

TEST_F(TreasureJourney, AVaultOpensWithKeysAndARefusedOneCanBeTriedAgain) {
    LogInAsGuest();
    Me().RewardTokens = 15;
    SignInAgain();
    const auto chips = Me().Chips;
    Game().Server().Controls().ForceResult("us_32", server::GenericFailure);
    Game().Tap("reward_center");
    Game().Tap("open_vault_2");
    Game().Wait(3s);
    // After the refusal this vault has no button until the reward centre is opened again. The
    // first vault stays within reach, so the refusal took no keys.
    EXPECT_FALSE(Game().FindButton("open_vault_2"));
    EXPECT_FALSE(Game().FindButton("open_vault_3"));
    EXPECT_TRUE(Game().FindButton("open_vault_1"));

    Close();
    Game().Tap("reward_center");
    Game().Tap("open_vault_2");
    Game().Until(ViewKey::Reward);
    Game().UntilText(Helpers::ToCurrency(Me().Chips - chips));
    Game().UntilClosed(ViewKey::Reward);
    // The second vault costs all fifteen, which leaves too few even for the first.
    EXPECT_EQ(Me().RewardTokens, 0);
    EXPECT_FALSE(Game().FindButton("open_vault_1"));
    ExpectBalancesOfTheServer();
}

}  // namespace
}  // namespace velmora
