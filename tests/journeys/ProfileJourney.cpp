#include "core/DeviceServices.h"
#include "core/Helpers.h"
#include "core/LocaleManager.h"
#include "core/LongDate.h"
#include "engine/Engine.h"
#include "engine/draw/Renderer.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "local_server/LocalServer.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "model/inbox/InboxManager.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "screens/profile/ProfileTabs.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class ProfileJourney : public TableJourney {
protected:
    server::TestControls& Server() { return Game().Server().Controls(); }
    server::Account& Account() { return Game().Server().Player(); }
    server::Account& RichestBot() { return *Game().Server().Accounts().Bots().back(); }

    void Tap(std::initializer_list<std::string_view> buttons) {
        for (const auto button : buttons) {
            Game().Tap(button);
            Game().Wait(1.2s);
        }
    }

    void OpenProfile(const std::string& userId) {
        UserServices::GetProfile(userId);
        Game().Until(ViewKey::Profile);
        Game().Wait(1s);
    }

    bool Offers(std::string_view button) { return Game().FindButton(button).has_value(); }
};

/// The same journeys with every answer at once, and 300 ms away give or take 100, as over a phone's network.
class LateProfileJourney : public ProfileJourney, public testing::WithParamInterface<int> {
protected:
    LateProfileJourney() {
        Options.SetUpServer = [latency = GetParam()](server::ServerOptions& server) {
            server.Latency = TimeSpan(latency);
            server.Jitter = TimeSpan(latency / 3);
        };
    }

    /// One Escape for each popup, each once the one before has gone: a popup fading out takes the key for itself
    /// (the levels' takes two seconds), and a key kept a frame for a waiting opening would otherwise meet it there.
    void BackToLobby() {
        for (int back = 0; back < 3 && Game().Views().size() > 1; ++back) {
            const size_t open = Game().Views().size();
            Game().Back();
            Game().Until([&] { return Game().Views().size() < open; }, 3s);
        }
        Game().Wait(0.5s);
        ASSERT_THAT(Game().Views(), testing::ElementsAre("Lobby"));
    }

    /// A control of the profile that rests over the lobby's play-now card, where a tap that missed the profile would
    /// sit the player at a table: found by opening the profile once, then closed again.
    std::optional<Driver::Control> ControlOverPlayNow() {
        Tap({"profile"});
        const auto controls = Game().Buttons();
        BackToLobby();
        const auto over = std::ranges::find_if(
            controls, [](const auto& control) { return control.Name != "outside" && PlaysNowAt(control.Point); });
        if (over == controls.end()) return std::nullopt;
        return *over;
    }

    /// Frames drawn one after the other, as the game draws them: an opening that has begun to come in takes a tap
    /// aimed at where it will rest only then.
    void DrawEveryFrame(bool draw) {
        Game().RunFrame = draw ? [](Seconds elapsed) {
            Engine::Frame(elapsed);
            Renderer::DrawFrame();
        } : std::function<void(Seconds)>(Engine::Frame);
    }

    /// Whether a tap there, in the lobby alone, would sit the player at a table.
    static bool PlaysNowAt(Vec2 point) {
        for (auto* at = Input::HitTest({point.x, Screen::Size().y - point.y}); at; at = at->Parent()) {
            if (at->Name().starts_with("play_now")) return true;
        }
        return false;
    }
};

TEST_P(LateProfileJourney, TheOwnProfileChangesNameAndCityAndLeadsToTheCityRanking) {
    LogInAsGuest();
    Account().Stats.Played = 1234;
    Tap({"profile", "cups", "stats"});
    EXPECT_TRUE(Game().Shows("1234"));
    EXPECT_FALSE(Game().Shows(Localised("Profile.League.Highest").Text()));
    for (const auto* button : {"add_friend", "block", "report", "gift_chips"}) EXPECT_FALSE(Offers(button)) << button;

    Tap({"change_username"});
    Game().Type("Okeyci42");
    Game().Key({KeyCode::Enter});
    Game().Until(ViewKey::Alert);
    Tap({"TAMAM"});
    EXPECT_TRUE(Game().Shows("Okeyci42"));
    EXPECT_FALSE(Offers("change_username"));

    Tap({"home_city", "city", "option_1", "save", "EVET", "TAMAM"});
    EXPECT_TRUE(Game().Shows("Adana"));
    EXPECT_FALSE(Offers("change_city"));
    Tap({"home_city"});
    EXPECT_TRUE(Game().Shows("ADANA"));
    EXPECT_EQ(Sent("le_4").size(), 1u);

    Tap({"close", "close"});
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Lobby"));
}

// What the profile works out of its figures follows the language too, ordinals included.
TEST_F(ProfileJourney, AnOpenProfileFollowsAChangeOfLanguage) {
    LogInAsGuest();
    ViewManager::Instance()->Show(ViewKey::Profile, ViewEntry::All().at(ViewKey::Profile)->MakeSample());
    Game().Wait(1s);
    for (const auto& [language, words] : {std::pair{"English", std::array{"Level 14", "128th", "Friends: 48"}},
                                          std::pair{"Turkish", std::array{"Seviye 14", "128.", "Arkadaş: 48"}}}) {
        LocaleManager::Instance()->SetLanguage(language);
        Game().Wait(0.2s);
        for (const char* word : words) EXPECT_TRUE(Game().Shows(word)) << language << ": " << word;
    }
}

TEST_P(LateProfileJourney, APlayerIsBlockedUnblockedAndReportedWithAHelper) {
    JoinTable();
    Game().Wait(2s);
    std::vector<std::string> others;
    for (const auto& player : GameManager::Instance()->Players()) {
        if (!player->Self()) others.push_back(player->FbUid);
    }
    ASSERT_EQ(others.size(), 3u);
    OpenProfile(others[0]);
    Tap({"block"});
    EXPECT_TRUE(FriendManager::Instance()->IsBlocked(others[0]));
    Tap({"unblock"});
    EXPECT_EQ(Sent("us_26").at(1)["unblock"], true);
    EXPECT_TRUE(Offers("block"));

    Tap({"report"});
    EXPECT_FALSE(Offers("submit"));
    Tap({"category", "option_4", "helper_" + others[1], "category", "option_5", "submit"});
    EXPECT_FALSE(Offers("helper_" + others[0]));
    EXPECT_TRUE(Sent("us_10").empty());
    Tap({"helper_" + others[1], "helper_" + others[2], "submit"});
    const Json report = Sent("us_10").at(0);
    EXPECT_EQ(report["cat_id"], 4);
    EXPECT_EQ(report["rep"], others[0]);
    EXPECT_EQ(report["c_with"], others[2]);
    EXPECT_EQ(report["table"], GameManager::Instance()->TableId());
}

TEST_P(LateProfileJourney, AnotherPlayerIsBefriendedRemovedLookedAtAndOfferedChips) {
    LogInAsGuest();
    OpenProfile(RichestBot().UserId);
    EXPECT_FALSE(Offers("remove_friend"));
    Tap({"add_friend"});
    EXPECT_FALSE(Offers("add_friend"));
    ASSERT_TRUE(Game().Until([&] { return Offers("remove_friend"); }));
    Tap({"remove_friend"});
    EXPECT_FALSE(FriendManager::Instance()->IsFriend(RichestBot().UserId));
    EXPECT_TRUE(Offers("add_friend"));

    Tap({"picture"});
    EXPECT_FALSE(Offers("gift_chips"));
    Tap({"close", "gift_chips"});
    EXPECT_TRUE(Game().IsOpen(ViewKey::PurchaseGiftChips));
}

TEST_P(LateProfileJourney, AHostileNameIsShownLiterallyAndMovesNoButton) {
    LogInAsGuest();
    OpenProfile(RichestBot().UserId);
    const Vec2 before = Game().FindButton("report").value().Point;
    RichestBot().Name = "<b>😀" + std::string(10'000, 'W');
    OpenProfile(RichestBot().UserId);
    EXPECT_TRUE(Game().Shows("<b>😀W"));
    EXPECT_EQ(Game().FindButton("report").value().Point, before);
}

// A second tap while the profile is on its way lands where its controls will rest, never on the lobby beneath, however
// late the answer; one that never comes lets the tap go and leaves the game to the player.
TEST_P(LateProfileJourney, ATapWhileTheProfileIsOnItsWayIsKeptForIt) {
    LogInAsGuest();
    Game().Wait(1s);
    const Vec2 avatar = Game().FindButton("profile").value().Point;
    const auto over = ControlOverPlayNow();
    ASSERT_TRUE(over) << "a control of the profile rests over the play-now card";
    const Vec2 target = over->Point;
    SCOPED_TRACE(over->Name);
    Tap({"profile"});
    Game().Tap(target);
    Game().Wait(1.5s);
    const auto atRest = Game().Views();
    BackToLobby();

    Renderer::Open("", Renderer::Mode::Unwatched);
    DrawEveryFrame(true);
    const auto tapTwice = [&] {
        Game().Tap(avatar);
        Game().Wait(0.1s);
        Game().Tap(target);
    };
    tapTwice();
    Game().Until(ViewKey::Profile);
    Game().Wait(1.5s);
    EXPECT_EQ(Game().Views(), atRest) << "as the server answers";
    BackToLobby();

    Server().Withhold("us_4");
    tapTwice();
    Game().Wait(1s);
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Lobby")) << "held back";
    Server().Release();
    Game().Until(ViewKey::Profile);
    Game().Wait(1.5s);
    EXPECT_EQ(Game().Views(), atRest) << "answered at last";
    BackToLobby();

    // Asked again once the first wait has let go, the answer to either brings the profile the tap was aimed at.
    Server().Withhold("us_4", 2);
    Game().Tap(avatar);
    Game().Wait(3s);
    tapTwice();
    Game().Wait(1s);
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Lobby")) << "asked again";
    Server().Release();
    Game().Until(ViewKey::Profile);
    Game().Wait(1.5s);
    EXPECT_EQ(Game().Views(), atRest) << "asked again, answered";
    BackToLobby();

    Server().Withhold("us_4");
    tapTwice();
    Game().Wait(3s);
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Lobby")) << "never answered";
    DrawEveryFrame(false);
    Game().Tap(target);
    EXPECT_TRUE(Game().Until([] { return ViewManager::Instance()->IsOpen(ViewKey::Table); }))
        << "the next tap is the lobby's";
}

// A connection lost while the profile is on its way ends the wait: what was kept for it goes nowhere, and the popup
// that tells of the loss takes a tap at once, within the time a lost answer is waited for; so does the login page
// after a restart.
TEST_P(LateProfileJourney, ALossOrARestartWhileTheProfileIsOnItsWayLetsWhatWasKeptGo) {
    SignIn();
    Game().Wait(1s);
    const Vec2 avatar = Game().FindButton("profile").value().Point;
    const auto over = ControlOverPlayNow();
    ASSERT_TRUE(over) << "a control of the profile rests over the play-now card";
    const auto askedFor = [] { return UserManager::Instance()->ProfileReply.IsLoading(); };
    const auto atTable = [] { return ViewManager::Instance()->IsOpen(ViewKey::Table); };
    const auto restartsAtOnce = [&](ViewKey shown) {
        ASSERT_TRUE(Game().Until([=] { return ViewManager::Instance()->IsOpen(shown); }, 1s)) << ToString(shown);
        EXPECT_FALSE(askedFor());
        Game().Tap("restart");
        EXPECT_TRUE(Game().Until([] { return ViewManager::Instance()->IsOpen(ViewKey::Login); }, 1s))
            << "the restart on " << ToString(shown) << " is kept";
    };

    // Away from the table the session ends; the tap aimed at the profile does not sit the player at a table.
    Server().Withhold("us_4");
    Game().Tap(avatar);
    Game().Wait(0.1s);
    Game().Tap(over->Point);
    ASSERT_TRUE(askedFor());
    Server().DropConnections();
    Server().Release();
    restartsAtOnce(ViewKey::Disconnected);
    EXPECT_FALSE(atTable());

    // At the table the game tries to resume, and the reconnect popup's restart works as well.
    LogInAsGuest();
    JoinTable();
    Game().Wait(1s);
    Server().Withhold("us_4");
    UserServices::GetProfile(RichestBot().UserId);
    ASSERT_TRUE(askedFor());
    Server().RefuseConnections();
    Server().DropConnections();
    Server().Release();
    restartsAtOnce(ViewKey::Reconnect);
    Server().AcceptConnections();

    // A restart while it waits lets the next player sign in with the first tap.
    LogInAsGuest();
    Server().Withhold("us_4");
    UserServices::GetProfile(RichestBot().UserId);
    ASSERT_TRUE(askedFor());
    NetworkManager::Instance()->RestartApp(false);
    EXPECT_FALSE(askedFor());
    Server().Release();
    Game().Until(ViewKey::Login);
    Game().Tap("guest");
    EXPECT_TRUE(Game().Until([] { return UserManager::Instance()->IsAuthorized(); }, 5s)) << "the guest tap is kept";
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndLate, LateProfileJourney, testing::Values(0, 300), [](const auto& info) {
    return info.param == 0 ? std::string("AtOnce") : fmt::format("In{}ms", info.param);
});

TEST_F(ProfileJourney, InboxItemsAreStillReadAfterARestart) {
    LogInAsGuest();
    const auto unread = [] { return InboxManager::Instance()->UnreadCount(); };
    std::string opened;
    const auto links = DeviceServices::Launch->OnOpened.Subscribe([&](std::string url) { opened = url; });
    ASSERT_EQ(unread(), 4);

    // Each one read sinks below the unread ones.
    Tap({"inbox", "message_0", "KAPAT", "message_0", "FORMU DOLDUR"});
    EXPECT_THAT(opened, testing::EndsWith("/feedback"));
    EXPECT_EQ(Sent("in_4").size(), 1u);
    Server().ForceResult("in_2", 0, {{"id", 1}, {"success", false}});
    Tap({"message_0", "KAPAT"});
    EXPECT_EQ(unread(), 2);
    Tap({"message_0", "KAPAT"});
    EXPECT_EQ(unread(), 1);

    Tap({"admin", "admin", "admin", "admin", "admin"});
    EXPECT_EQ(Game().Views().back(), "Inbox");

    NetworkManager::Instance()->RestartApp(true);
    Game().Until(ViewKey::Login);
    LogInAsGuest();
    EXPECT_EQ(unread(), 1);
}

TEST_F(ProfileJourney, TheThreeRankingsSurviveALateCityReply) {
    LogInAsGuest();
    Tap({"hall_of_fame"});
    const auto* rankings = LeaderboardManager::Instance();
    const std::string leader = rankings->GlobalLeaderboard().at(0).Name;
    EXPECT_TRUE(Game().Shows(leader));
    ASSERT_GT(rankings->GlobalRank(), 25);
    EXPECT_THAT(Game().Texts(), testing::Contains(Helpers::ToCurrency(rankings->GlobalRank())));

    Tap({"tab_1"});
    EXPECT_FALSE(Game().Shows(leader));

    Server().Withhold("le_4");
    Tap({"tab_2", "city", "option_1", "save", "EVET", "TAMAM", "tab_0"});
    Server().Release();
    Game().Wait(1s);
    ASSERT_FALSE(rankings->CityLeaderboard().empty());
    EXPECT_TRUE(Game().Shows(leader));

    Tap({"tab_2"});
    EXPECT_TRUE(Game().Shows(rankings->CityLeaderboard().front().DisplayName()));
}

TEST_F(ProfileJourney, AReferralIsSharedAndClaimedOnce) {
    LogInAsGuest();
    Tap({"menu", "referral", "claim"});
    EXPECT_TRUE(Game().Shows("Boş kod girilemez."));
    Tap({"TAMAM", "share"});
    EXPECT_TRUE(Game().Shows(Account().Tag + " kodunu gir"));
    Game().Tap(Localised("Share.Copy").Text());
    Game().UntilText("Paylaşım başarılı");

    Tap({"code"});
    Game().Type(" " + RichestBot().Tag + " ");
    Tap({"claim"});
    EXPECT_TRUE(Game().Shows("Yetersiz Oyun"));

    Account().Stats.Played = 5;
    // Past the pause between two requests for the rewards.
    Game().Wait(120s);
    Tap({"TAMAM", "claim"});
    Game().Until(ViewKey::UnclaimedReward);
    UserServices::ClaimReferralCode(RichestBot().Tag);
    Game().UntilText("Kod Kullanılmış");
}

TEST(ProfileCups, AreCountedByTierWithTheMostWonFirst) {
    const auto cups = ProfileLeagueTab::CountByTier({{.Tier = 5}, {.Tier = 3}, {.Tier = 3}});
    ASSERT_EQ(cups.size(), 2u);
    EXPECT_EQ(std::pair(cups[0].Tier, cups[0].Count), std::pair(3, 2));
    EXPECT_EQ(std::pair(cups[1].Tier, cups[1].Count), std::pair(5, 1));
}

TEST(LongDate, NamesTheDayOrKeepsTheText) {
    EXPECT_EQ(ToLongDate("2024-04-08 00:00:00", "tr-TR"), "Pazartesi, 8 Nisan , 2024");
    EXPECT_EQ(ToLongDate("0001-01-01", "en-US"), "Monday, 1 January , 0001");
    for (const char* text : {"", "soon", "2024-02-31 00:00:00"}) EXPECT_EQ(ToLongDate(text, "en-US"), text);
}

}  // namespace
}  // namespace velmora
