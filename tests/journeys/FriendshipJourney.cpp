#include "local_server/friends/Friends.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "model/friends/FriendManager.h"
#include "model/table/GameManager.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class FriendshipJourney : public TableJourney {
protected:
    server::LocalServer& Server() { return Game().Server(); }
    server::Friends& Social() { return Server().Get<server::Friends>(); }
    server::Tables& Tables() { return Server().Get<server::Tables>(); }
    static FriendManager& Model() { return *FriendManager::Instance(); }

    /// A well-off bot that sits nowhere, and a different one each time.
    server::Account& Stranger(std::string name) {
        const auto& bots = Server().Accounts().Bots();
        while (bots.at(bots.size() - ++_botsUsed)->TableId != 0) continue;
        server::Account& bot = *bots.at(bots.size() - _botsUsed);
        bot.Name = std::move(name);
        return bot;
    }
    server::Account& Friend(std::string name) {
        server::Account& bot = Stranger(std::move(name));
        Social().Befriend(Server().Player(), bot);
        Game().Wait(4s);
        return bot;
    }
    server::Table& TableOf(server::Account& bot) {
        server::Table& table = Tables().Open({}, 1);
        table.Enter(bot, table.FreeSeat());
        return table;
    }
    void UntilAt(const server::Table& table) {
        ASSERT_TRUE(Game().Until([&] { return Server().Player().TableId == table.Id(); }));
        Game().Until(ViewKey::Table);
    }

private:
    std::size_t _botsUsed = 0;
};

TEST_F(FriendshipJourney, InvitedPlayersComeAndTheFullTableClosesThePanel) {
    SignedInTableControls().BotsFillSeats = false;
    // Or the game would begin with two, before the guests are there.
    SignedInTableControls().StartsUnasked = false;
    JoinTable({.IsStartable = true}, 1);
    const server::Account& guest = Friend("Davetli");
    Game().Tap("DAVET ET");
    Game().Tap("invite_friend");
    // The news of it waits for the panel, which covers the table.
    ASSERT_TRUE(Game().Until([&] { return GameManager::Instance()->InPlayers(guest.UserId); }));
    Game().Wait(1s);
    EXPECT_FALSE(Game().Shows("masana katıldı."));

    EXPECT_FALSE(Game().FindButton("refresh"));
    Game().Wait(10s);
    Game().Tap("refresh");
    Game().Tap("invite_player");
    Game().UntilClosed(ViewKey::InvitePlayers);
    Game().UntilText("masana katıldı.");
    Game().Wait(11s);
    EXPECT_EQ(Sent("lo_1").size(), 2u);
}

TEST_F(FriendshipJourney, InvitationsQueueAndTheAcceptedOneIsJoined) {
    LogInAsGuest();
    server::Account &first = Stranger("Birinci"), &second = Stranger("İkinci");
    server::Table& wanted = TableOf(second);
    Social().Invite(first, Server().Player(), TableOf(first));
    Social().Invite(second, Server().Player(), wanted);
    Game().UntilText("Birinci");
    Game().UntilText("İkinci", 6s);
    EXPECT_TRUE(Game().Shows("(5)"));
    Game().Tap("accept_invitation");
    UntilAt(wanted);

    Game().UntilClosed(ViewKey::IncomingInvitation);
    Social().Invite(first, Server().Player(), *Tables().Of(first));
    Game().Wait(1s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::IncomingInvitation)) << "a seated player is left alone";
}

TEST_F(FriendshipJourney, RequestsQueueShowNamesLiterallyAndSpareTheBlocked) {
    LogInAsGuest();
    server::Account &marked = Stranger("<size=300>😀</size>"), &endless = Stranger(std::string(10'000, 'W'));
    Social().Ask(marked, Server().Player());
    Game().Until(ViewKey::FriendRequest);
    EXPECT_TRUE(Game().Shows(marked.Name));
    Game().Tap("confirm_friend");
    // This one arrives while the card is on its way out.
    Social().Ask(endless, Server().Player());
    Game().Wait(3s);
    Game().Tap("deny_friend");
    Game().UntilClosed(ViewKey::FriendRequest);
    EXPECT_THAT(Social().Of(Server().Player()), ElementsAre(&marked));
    EXPECT_TRUE(Model().IsFriend(marked.UserId));

    UserServices::BlockUser(endless.UserId);
    ASSERT_TRUE(Game().Until([&] { return ChatManager::IsBlocked(endless.UserId); }));
    Social().Ask(endless, Server().Player());
    Game().Wait(1s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::FriendRequest));
    EXPECT_EQ(Sent("us_24").size(), 2u);
    EXPECT_EQ(Model().FriendRequestCount(), 0);
}

// While a popup of the player's own is up, in the lobby or at the table, a card waits rather than hide what the popup
// asks of them; its time runs from when it shows.
TEST_F(FriendshipJourney, ACardWaitsUntilThePopupThatIsUpCloses) {
    SignIn();  // Signs in, to the lobby.
    const auto waitsFor = [&](ViewKey popup, std::string name) {
        Game().Show(popup);
        Game().Wait(1s);
        Social().Ask(Stranger(name), Server().Player());
        // A toast tells of the request meanwhile; the card, which asks for an answer, waits.
        Game().Wait(2s);
        EXPECT_FALSE(Game().FindButton("confirm_friend")) << ToString(popup);
        // Longer than a request is shown for.
        Game().Wait(10s);
        ViewManager::Instance()->Hide(popup);
        Game().Wait(1s);
        EXPECT_TRUE(Game().FindButton("confirm_friend")) << ToString(popup);
        Game().Tap("deny_friend");
        Game().UntilClosed(ViewKey::FriendRequest);
    };
    waitsFor(ViewKey::DailyBonus, "Sabırlı");
    JoinTable();
    waitsFor(ViewKey::Settings, "Bekleyen");
}

TEST_F(FriendshipJourney, AFriendWhoComesOnlineIsWelcomedAndAnswers) {
    LogInAsGuest();
    server::Account& bot = Friend("<i>Ayşe</i>");
    bot.SaloonId = 0;
    ASSERT_TRUE(Game().Until([] { return Model().OnlineFriendCount() == 0; }));
    bot.SaloonId = 1;
    Game().UntilText("Velmora'e giriş yaptı.");
    EXPECT_TRUE(Game().Shows(bot.Name));
    Game().Tap("HOŞGELDİN!");
    Game().UntilText("hoşbulduk dedi.");
    EXPECT_EQ(Sent("us_11").at(0).at("replying_to"), FriendFeedType::BecameOnline);

    Social().Tell(bot, Server().Player(), server::Friends::Feed::Streak, {{"streak", 2}});
    Game().UntilText("üst üste 3 oyun kazandı!.");
    Game().UntilClosed(ViewKey::FriendNotification, 6s);

    UserServices::RemoveFriend(bot.UserId);
    EXPECT_TRUE(Game().Until([] { return Model().List().empty(); }));
}

TEST_F(FriendshipJourney, TheTablePanelListsInOrderAndAsksBeforeLeavingAGame) {
    StartGame({});
    server::Table& wanted = TableOf(Friend("Zehra"));
    Friend("Ali").SaloonId = 0;
    Friend("Berk");
    Model().SetFriendRequests({{1, "Yeni", "g1", 1}});
    Game().Tap("table_friends");
    Game().Wait(3s);
    std::vector<std::string> names = Game().Texts();
    std::erase_if(
        names, [](const auto& text) { return !std::set<std::string>{"Ali", "Berk", "Yeni", "Zehra"}.contains(text); });
    EXPECT_THAT(names, ElementsAre("Yeni", "Berk", "Zehra", "Ali"));

    Game().Tap("join_friend");
    Game().Tap("HAYIR");
    EXPECT_TRUE(Sent("lo_4").empty());
    Game().Tap("join_friend");
    Game().Tap("EVET");
    UntilAt(wanted);
    Game().UntilClosed(ViewKey::TableFriends);
}

TEST_F(FriendshipJourney, SociableBotsInviteTheirFriend) {
    LogInAsGuest();
    Friend("Ayşe");
    Social().LetBotsSocialise();
    for (int round = 0; round < 20 && !Game().IsOpen(ViewKey::IncomingInvitation); ++round) {
        Clock::SkipCalendar(75s);
        Game().Wait(0.5s);
    }
    EXPECT_TRUE(Game().IsOpen(ViewKey::IncomingInvitation));
}

TEST_F(FriendshipJourney, TheModelKeepsAccountsApartAndItsListsTidy) {
    LogInAsGuest();
    const Json groups = Json::parse(R"({
        "online": {"a": {"id":1, "uid":"g1", "name":"123", "is_guest":true, "ig":0, "chips":5, "avatar_id":1, "gs":0}},
        "offline": {"b": {"id":2, "uid":"2", "name":"123", "is_guest":false, "ig":1, "chips":5, "avatar_id":1, "gs":2}}})");
    const Json blocked = Json::array({"g9"});
    Model().BeginSession("one");
    Model().Authorized(&groups, nullptr, &blocked);
    Model().Authorized(&groups, nullptr, nullptr);
    EXPECT_TRUE(Model().IsBlocked("g9"));
    EXPECT_EQ(Model().GetFriend("g1")->GameState, FriendGameState::Online);
    EXPECT_EQ(Model().GetFriend("2")->GameState, FriendGameState::Offline);
    EXPECT_EQ(Model().GetFriend("g1")->DisplayName(), "M-123");
    EXPECT_EQ(Model().GetFriend("2")->DisplayName(), "123");
    Model().AddFriend({{"fb_id", "2"}, {"name", "Again"}, {"chips", 1}});
    EXPECT_EQ(Model().List().size(), 2u);

    const Json requests = Json::parse(R"([{"id": 1, "from_avatar_id": "7"}, {"id": 2}])");
    Model().SetFriendRequests(FriendRequestData::FromJArray(&requests));
    EXPECT_EQ(Model().FriendRequests().at(0).FromAvatarId, 7);
    EXPECT_EQ(Model().FriendRequests().at(1).FromAvatarId, -1);
    Model().BeginSession("two");
    EXPECT_FALSE(Model().IsBlocked("g9"));
    EXPECT_EQ(Model().FriendRequestCount(), 0);

    Player met;
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0, 24}) {
        met.FbUid = std::to_string(id);
        Model().RecordRecentlyPlayedPlayer(met);
        Clock::SkipCalendar(1s);
    }
    ASSERT_EQ(Model().RecentlyPlayedPlayers().size(), 24u);
    EXPECT_EQ(Model().RecentlyPlayedPlayers().at(1).FbUid, "0");
    EXPECT_EQ(Model().RecentlyPlayedPlayers().back().FbUid, "2");
}

}  // namespace
}  // namespace velmora
