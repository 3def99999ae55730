/*
 * Plays the lucky wheel, the daily bonus and the timed play reward through named buttons, against
 * a local server whose account the tests can read and change directly. BonusJourney holds the
 * steps for advertisements, signing in again and comparing chips on both sides. WheelJourney also
 * keeps the latest "us_39" message, which ExpectStopOnTheServersSlice checks against the wheel,
 * adds to Won and clears, so it has to run once after a spin and before the chips are compared.
 * Hours and days pass by skipping the calendar, followed by a short wait in which the game catches
 * up.
 */
#include "core/Helpers.h"
#include "core/LocaleManager.h"
#include "local_server/LocalServer.h"
#include "model/account/UserManager.h"
#include "model/playreward/PlayRewardProgress.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "screens/wheel/LuckyWheel.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class BonusJourney : public TableJourney {
protected:
    static UserManager& User() { return *UserManager::Instance(); }
    server::TestControls& Server() { return Game().Server().Controls(); }
    server::Account& Account() { return Game().Server().Player(); }

    // A time-out ends only this helper, because ASSERT returns from the function it stands in, and
    // the test carries on. The button's name is printed so that the failure tells which wait it
    // was.
    void UntilButton(std::string_view name) {
        ASSERT_TRUE(Game().Until([&] { return Game().FindButton(name).has_value(); }, 20s)) << name;
    }

    void TapWhenThere(std::string_view name) {
        UntilButton(name);
        Game().Tap(name);
    }

    // Needs an advertisement that gets its reward. After closing it, the helper waits for the
    // Reward view to open and then to go away by itself, so a refused reward would make it wait in
    // vain.
    void WatchAdvertisement(std::string_view button) {
        TapWhenThere(button);
        Game().Wait(6s);
        Game().Tap("ad_close");
        Game().Until(ViewKey::Reward);
        Game().UntilClosed(ViewKey::Reward, 15s);
    }

    void SignInAgain() {
        Server().DropConnections();
        TapWhenThere("restart");
        // The old session has to be seen gone first. Without this wait the next one could pass at
        // once on the authorisation from before the drop. After it, either a held session signs
        // itself in or the guest button appears, and only the second case needs a login.
        Game().Until([&] { return !User().IsAuthorized() && Game().IsOpen(ViewKey::Login); });
        Game().Until([&] { return User().IsAuthorized() || Game().FindButton("guest"); });
        if (!User().IsAuthorized()) LogInAsGuest();
    }

    // Compares the server's account and the client's own count with the same sum, so a payment
    // that reaches only one of them fails.
    void ExpectChips(std::int64_t chips) {
        EXPECT_EQ(Account().Chips, chips);
        EXPECT_EQ(User().Chips(), chips);
    }
};

class WheelJourney : public BonusJourney {
protected:
    void SignInWithTenGames() {
        LogInAsGuest();
        // The account has to exist before its games can be set, and the client learns the new
        // count by signing in again. Ten is what opens the wheel: a new guest sees "0 / 10".
        Account().Stats.Played = 10;
        SignInAgain();
    }

    /// Lets a spin that has been asked for run until the wheel stands, and checks where.
    void ExpectStopOnTheServersSlice(bool isMega) {
        // Waits for a reply that carries "reward". A refusal is stored in Spun as well, but
        // without that field it does not end the wait.
        ASSERT_TRUE(Game().Until([&] { return Spun.contains("reward"); }));
        Game().Wait(6s);
        const std::int64_t chips = Spun.at("reward").at("reward_amount");
        // The flag doubles as an index: false picks wheel 0, the free one, and true picks wheel 1,
        // the mega one. Their labels are written differently, hence the two formats in the
        // comparison.
        const auto wheels =
            ViewManager::Instance()->GetView(ViewKey::LuckyWheel)->Object()->GetAllInChildren<LuckyWheel>();
        EXPECT_EQ(wheels.at(isMega)->LabelAtPointer().Source(),
                  isMega ? Helpers::ToCurrencyWithK(chips) : Helpers::ToCurrency(chips));
        // The VIP bonus is paid on top of the slice, so it belongs in Won but not in the label
        // check. Clearing Spun makes the next call wait for a new reply instead of accepting this
        // one.
        Won += chips + Spun.value("vip_bonus", 0);
        Spun.clear();
    }

    Json Spun = Json::object();
    std::int64_t Won = 0;
    // Declared after Spun and Won, so it is destroyed before the members its handler uses.
    Subscription Replies = NetworkManager::OnReadMessage.Subscribe([this](const Json& message) {
        if (message.value("_c", "") == "us_39") Spun = message;
    });
};

TEST_F(WheelJourney, TheLockedWheelOnlySaysWhatItTakes) {
    LogInAsGuest();
    TapWhenThere("lucky_wheel");
    Game().UntilText("Açmak için 10 oyun oyna!");
    EXPECT_TRUE(Game().Shows("0 / 10"));
    EXPECT_FALSE(Game().IsOpen(ViewKey::LuckyWheel));
}

TEST_F(WheelJourney, AFreeSpinAndItsAdvertisementPayAgainWhenTheTimeIsUp) {
    SignInWithTenGames();
    const std::int64_t before = Account().Chips;
    for (int round = 1; round <= 2; ++round) {
        TapWhenThere("lucky_wheel");
        TapWhenThere("free_spin");
        ExpectStopOnTheServersSlice(false);
        WatchAdvertisement("wheel_watch");
        // Won grows over both rounds while each advertisement adds 2000, so the second round
        // expects the starting chips, both spins and 4000.
        ExpectChips(before + Won + round * 2000);
        UntilButton("mega_spin");
        Game().Tap("close");
        Clock::SkipCalendar(4h);
        Game().Wait(2s);
    }
}

TEST_F(WheelJourney, TheWaitingFreeWheelSaysWhenItIsFreeAgain) {
    LogInAsGuest();
    // The server counts in milliseconds: 2 h 5 min is 7,500,000.
    Server().Push({{"_c", "us_42"}, {"progress", {{"next_free_spin_in", (2h + 5min) / 1ms}}}});
    Game().Wait(0.5s);
    Game().Show(ViewKey::LuckyWheel);
    Game().Wait(2s);
    const std::string freeIn = Localised("LuckyWheel.FreeIn").Text(), freeNow = Localised("LuckyWheel.FreeNow").Text();
    // The last digit is left out on purpose. A few seconds into 02:05:00 the countdown reads
    // 02:04:5x, and the prefix holds for ten seconds, so the exact frame does not matter.
    EXPECT_TRUE(Game().Shows(freeIn + "02:04:5")) << "the mega wheel is in front, and the free one counts down";
    EXPECT_FALSE(Game().Shows(freeNow));

    Clock::SkipCalendar(2h + 5min);
    Game().Wait(3s);
    EXPECT_TRUE(Game().Shows(freeNow));
    EXPECT_FALSE(Game().Shows(freeIn));
}

TEST_F(WheelJourney, ARefusedSpinLeavesTheWheelUsable) {
    SignInWithTenGames();
    ExpectError("Lucky wheel consume error");
    // The refusal reports 0 ms until the next free spin, so the spin stays due and the same button
    // can be tapped again. The forced result serves one reply; the second spin is answered
    // normally.
    Server().ForceResult("us_39", Results::LuckyWheelConsumeError, {{"progress", {{"next_free_spin_in", 0}}}});
    TapWhenThere("lucky_wheel");
    TapWhenThere("free_spin");
    Game().UntilText("çevrilemedi");
    TapWhenThere("free_spin");
    ExpectStopOnTheServersSlice(false);
}

TEST_F(WheelJourney, ARefusedAdvertisementRewardLetsAnotherBeWatched) {
    SignInWithTenGames();
    const std::int64_t before = Account().Chips;
    TapWhenThere("lucky_wheel");
    TapWhenThere("free_spin");
    ExpectStopOnTheServersSlice(false);
    Server().ForceResult("us_46", Results::Fail);
    TapWhenThere("wheel_watch");
    // The steps are written out because WatchAdvertisement expects the Reward view, while this try
    // ends in a refusal text. Two advertisements are watched in all, but only one 2000 is added at
    // the end.
    Game().UntilText("Ödül kazanıldı, kapatabilirsin");
    Game().Tap("ad_close");
    Game().UntilText("Reklam ödülü şu anda verilemedi.");
    Game().Wait(3s);  // Another advertisement loads.
    WatchAdvertisement("wheel_watch");
    ExpectChips(before + Won + 2000);
}

TEST_F(WheelJourney, ABoughtSpinTurnsByItselfAndOnlyOnce) {
    SignInWithTenGames();
    const std::int64_t before = Account().Chips;
    TapWhenThere("lucky_wheel");
    TapWhenThere("mega_wheel");
    TapWhenThere("mega_kind_2");
    // The point is noted while the button is still there, so that the later tap can hit the same
    // place whatever the wheel shows by then.
    const Vec2 hub = Game().FindButton("mega_spin").value().Point;
    // Holding the reply back keeps the bought spin in flight while the hub is tapped. A second
    // request would then show up in the count of "us_39" below.
    Server().Withhold("us_39");
    Game().Tap("mega_spin");
    Game().Tap("store_pay");
    Game().Wait(2s);
    Game().Tap(hub);
    Server().Release();
    ExpectStopOnTheServersSlice(true);
    UntilButton("mega_spin");
    ASSERT_EQ(Sent("us_39").size(), 1u);
    EXPECT_EQ(Sent("us_39")[0].at("mega_spin_id"), 2);
    ExpectChips(before + Won);
}

TEST_F(WheelJourney, ASpinOfAnotherKindIsDrawnOnItsOwnWheelAndTheOldPickStillWorks) {
    LogInAsGuest();
    Game().Show(ViewKey::LuckyWheel);
    TapWhenThere("mega_kind_2");
    const Json kind = server::ReadCatalogue("lucky_wheel").at("mega").at(2);
    // A spin the client never asked for. It is pushed without paying the account, which is why
    // this test compares no chips.
    Server().Push({{"_c", "us_39"},
                   {"result", 0},
                   {"progress", {{"next_free_spin_in", 100000}}},
                   {"mega_spin_id", kind.at("id")},
                   {"reward", kind.at("rewards").at(3)}});
    ExpectStopOnTheServersSlice(true);
    TapWhenThere("mega_kind_2");
    EXPECT_EQ(LuckyWheelManager::Instance()->SelectedMegaSpin()->Id, 2);
}

TEST_F(WheelJourney, AnOpenWheelTakesUpANewLanguage) {
    LogInAsGuest();
    Game().Show(ViewKey::LuckyWheel);
    TapWhenThere("mega_kind_2");
    Game().UntilText("ALTIN ÇARK");
    LocaleManager::Instance()->SetLanguage("English");
    Game().Wait(1s);
    for (const char* text : {"GOLD WHEEL", "Gold", "20M"}) EXPECT_TRUE(Game().Shows(text)) << text;
    for (const char* text : {"ALTIN ÇARK", "Altın", "MN"}) EXPECT_FALSE(Game().Shows(text)) << text;
    Game().Tap("drop_rates");
    Game().Wait(1s);
    for (const char* text : {"Gold Odds", "25%"}) EXPECT_TRUE(Game().Shows(text)) << text;
    EXPECT_FALSE(Game().Shows("%25"));
}

TEST_F(WheelJourney, PricesFollowTheLatestAuthorisation) {
    LogInAsGuest();
    Game().Show(ViewKey::LuckyWheel);
    Game().UntilText("199,99 TL");
    Game().Tap("close");
    // Only the label of the kind at index 2 changes, from 199,99 to 149,99, and Authorized is
    // called directly in place of a new sign-in. The page adds " TL" itself.
    Json kinds = server::ReadCatalogue("lucky_wheel").at("mega");
    kinds[2]["android_price_label"] = "149,99";
    LuckyWheelManager::Instance()->Authorized({{"progress", {{"next_free_spin_in", 100000}}},
                                               {"free_rewards", Json::array()},
                                               {"mega_spin_list", kinds},
                                               {"user_mega_spins", Json::array()},
                                               {"interval_free_ms", 100000}});
    Game().Show(ViewKey::LuckyWheel);
    Game().UntilText("149,99 TL");
    EXPECT_FALSE(Game().Shows("199,99 TL"));
}

TEST_F(BonusJourney, TheDailyBonusGreetsThePlayerOnTwoDaysRunning) {
    ShowsDailyBonus = true;
    LogInAsGuest();
    const std::int64_t before = Account().Chips;
    TapWhenThere("collect");
    WatchAdvertisement("daily_watch");
    Game().UntilClosed(ViewKey::DailyBonus);
    // The first day pays 2000 and the advertisement the same again, 4000 in all. The second day
    // pays 3000 without an advertisement, which makes 7000.
    ExpectChips(before + 2 * 2000);

    Clock::SkipCalendar(24h);
    SignInAgain();
    TapWhenThere("collect");
    TapWhenThere("close");
    Game().UntilClosed(ViewKey::DailyBonus);
    ExpectChips(before + 2 * 2000 + 3000);
}

TEST_F(BonusJourney, ARefusedDailyBonusCanBeLeftAndCollectedFromTheMenu) {
    ShowsDailyBonus = true;
    LogInAsGuest();
    const std::int64_t before = Account().Chips;
    // Refuses a single collection, so the one made later from the menu succeeds and pays the first
    // day's 2000.
    Server().ForceResult("us_38", Results::Fail);
    TapWhenThere("collect");
    TapWhenThere("close");
    Game().UntilClosed(ViewKey::DailyBonus);
    Game().Tap("menu");
    TapWhenThere("daily_bonus");
    TapWhenThere("collect");
    UntilButton("close");
    ExpectChips(before + 2000);
}

TEST_F(BonusJourney, ThePlayRewardFollowsTheServersTimer) {
    JoinTable({}, 4);
    Game().Wait(2s);
    TapWhenThere("play_reward");
    Game().UntilText("Çiplik ödül 09:");
    Game().Tap("TAMAM");

    // Shortens only the client's countdown. The server still has about nine minutes to go, so the
    // early claim pays nothing and the display returns to the server's "09:".
    User().UpdatePlayRewardProgressSecondsLeft(1);
    TapWhenThere("claim_play_reward");
    Game().UntilText("09:");

    Clock::SkipCalendar(10min);
    Game().Wait(10s);
    EXPECT_TRUE(Game().Shows("HAZIR"));
    LocaleManager::Instance()->SetLanguage("English");
    Game().Wait(0.1s);
    EXPECT_TRUE(Game().Shows("READY"));
    // Read just before the claim, so that chips moved earlier at the table do not enter the sum.
    const std::int64_t before = Account().Chips;
    TapWhenThere("claim_play_reward");
    UntilButton("play_reward");
    Game().Wait(1s);
    ExpectChips(before + 2500);
}

}  // namespace
}  // namespace velmora
