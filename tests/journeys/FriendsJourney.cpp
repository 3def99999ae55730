#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "core/StringExtensions.h"
#include "core/storage/SettingsData.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "local_server/LocalServer.h"
#include "local_server/friends/Friends.h"
#include "local_server/tables/Tables.h"
#include "model/friends/FriendManager.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "support/Overlays.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class FriendsJourney : public TableJourney {
protected:
    void SetUp() override { SignIn(); }

    server::Friends& Circle() { return Game().Server().Get<server::Friends>(); }
    server::Tables& Tables() { return Game().Server().Get<server::Tables>(); }
    server::Account& Me() { return Game().Server().Player(); }
    static FriendManager& Model() { return *FriendManager::Instance(); }
    /// A bot who waits at a table of its own.
    server::Account& WaitingBot() { return *Tables().Open({}, 1).Players().front(); }
};

// In the lobby's lane for cards they stand one under another or side by side, or wait their turn, as they come and go.
TEST_F(FriendsJourney, CardsStackRatherThanCoverEachOther) {
    Game().Show(ViewKey::FriendNotification);
    Game().Show(ViewKey::IncomingInvitation);
    Game().Wait(1s);
    const auto news = Game().FindButton("close_news"), invitation = Game().FindButton("deny_invitation");
    ASSERT_TRUE(news && invitation) << "two cards that must be read at once do not show together";

    Game().Show(ViewKey::FriendRequest);
    std::set<std::string> seen;
    for (int check = 0; check < 30; ++check) {
        Game().Wait(0.5s);
        const auto cards = ShownPassingOver();
        for (const auto& card : cards) {
            seen.insert(card.Name);
            for (const auto& other : cards) {
                if (&card != &other)
                    EXPECT_TRUE(card.Area.Intersect(other.Area).IsEmpty()) << card.Name << " on " << other.Name;
            }
        }
    }
    EXPECT_THAT(seen, testing::UnorderedElementsAre("FriendNotification", "GameRequest", "FriendRequest"));
}

// A card that is up when the player switches language says what it says in the new one.
TEST_F(FriendsJourney, CardsThatAreUpTakeTheLanguageThePlayerSwitchesTo) {
    Game().EnterLobby();
    Game().Execute("language tr");
    Game().Show(ViewKey::FriendNotification);
    Game().Show(ViewKey::IncomingInvitation);
    Game().Wait(1s);
    // What the samples say: the news of a broken çanak, its answer, and the invitation's rules.
    const auto words = [] {
        return std::vector<std::string>{Localised("{0} Çip'lik çanak kırdı.", Helpers::ToCurrency(1'250'000)),
                                        Localised("TEBRİK ET!"),
                                        Localised("TEKE TEK").Text() + " - " + Localised("RENKLİ").Text()};
    };
    const auto turkish = words();
    for (const std::string& text : turkish) ASSERT_TRUE(Game().Shows(text)) << text;
    Game().Execute("language en");
    Game().Wait(0.1s);
    const auto english = words();
    for (size_t each = 0; each < english.size(); ++each) {
        ASSERT_NE(english[each], turkish[each]);
        EXPECT_TRUE(Game().Shows(english[each])) << english[each];
        EXPECT_FALSE(Game().Shows(turkish[each])) << turkish[each];
    }
}

// In the lobby of a 16:9 and of a 4:3 window, a request and an invitation stay clear of the round buttons in the top
// right corner rather than cut them in half.
TEST_F(FriendsJourney, CardsAcrossTheTopLeaveTheCornerButtonsWhole) {
    Game().EnterLobby();
    const auto buttons = [](ViewKey key) {
        std::vector<Rect> places;
        for (const Button* button : ViewManager::Instance()->GetView(key)->Object()->GetAllInChildren<Button>()) {
            if (button->IsEnabled()) places.push_back(button->Object()->ScreenRect());
        }
        return places;
    };
    const auto place = [](ViewKey key, std::string_view name) {
        for (const Button* button : ViewManager::Instance()->GetView(key)->Object()->GetAllInChildren<Button>()) {
            if (button->Object()->Name() == name) return button->Object()->ScreenRect();
        }
        return Rect{};
    };
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1024, 768)}) {
        Game().Resize(size);
        Game().Show(ViewKey::IncomingInvitation);
        Game().Show(ViewKey::FriendRequest);
        Game().Wait(1s);
        const Rect radio = place(ViewKey::Lobby, "radio");
        ASSERT_GT(radio.Min.x, size.x / 2);
        // From the first of the round buttons to the window's edge, with a little air.
        const Rect corner{radio.Min - 12.0f, {Screen::Size().x - radio.Min.x + 12, radio.Size.y + 24}};
        for (const ViewKey card : {ViewKey::IncomingInvitation, ViewKey::FriendRequest}) {
            const auto own = buttons(card);
            EXPECT_FALSE(own.empty()) << ToString(card);
            for (const Rect& button : own) {
                EXPECT_TRUE(button.Intersect(corner).IsEmpty()) << ToString(card) << " at " << size.x << "x" << size.y;
            }
        }
        for (const ViewKey card : {ViewKey::IncomingInvitation, ViewKey::FriendRequest}) {
            ViewManager::Instance()->GetView(card)->Hide();
            Game().UntilClosed(card);
        }
    }
}

// A guest's all-digit name reads the same in every list of people.
TEST_F(FriendsJourney, AGuestsNumericNameCarriesItsMarkInEveryList) {
    Game().EnterLobby();
    for (const ViewKey list : {ViewKey::TableFriends, ViewKey::InvitePlayers}) {
        Game().Show(list);
        Game().Wait(2s);
        const auto texts = Game().Texts();
        EXPECT_THAT(texts, testing::Contains("M-204817")) << ToString(list);
        EXPECT_THAT(texts, testing::Not(testing::Contains("204817"))) << ToString(list);
        ViewManager::Instance()->GetView(list)->Hide();
        Game().UntilClosed(list);
    }
    EXPECT_EQ(StringExtensions::GuestName("204817", "g5"), "M-204817");
    EXPECT_EQ(StringExtensions::GuestName("M-204817", "g5"), "M-204817");
    EXPECT_EQ(StringExtensions::GuestName("204817", "5"), "204817");
    EXPECT_EQ(StringExtensions::GuestName("Ali 2", "g5"), "Ali 2");
}

TEST_F(FriendsJourney, ARecentOpponentIsBefriendedAndTheirTableJoined) {
    server::Table& table = StartGame({});
    const server::Account& opponent = *table.Players().front();
    table.Dismiss(Me(), {});
    Game().Until(ViewKey::Lobby);
    EXPECT_EQ(StorageManager::Instance()->UserSettings()->RecentlyPlayedPlayers.size(), 3u);

    Game().Tap("friends");
    Game().Tap("tab_3");
    Game().Tap("search");
    Game().Type(opponent.Name);
    Game().Tap("add_friend");
    ASSERT_TRUE(Game().Until([&] { return Model().IsInGameFriend(opponent.UserId); }));

    Game().Tap("tab_0");
    Game().Until([&] { return Game().FindButton("join_friend").has_value(); });
    Game().Tap("join_friend");
    Game().Until(ViewKey::Table);
    EXPECT_FALSE(Game().IsOpen(ViewKey::Friends));
    EXPECT_EQ(GameManager::Instance()->TableId(), opponent.TableId);
}

TEST_F(FriendsJourney, AnInvitedPlayerComesAndPollingStopsWithThePanel) {
    const server::Table& table = JoinTable({}, 1);
    Game().Tap("invite_1");
    Game().Tap("invite_player");
    EXPECT_TRUE(Game().Until([&] { return table.Players().size() == 3; }));
    Game().Back();
    Game().UntilClosed(ViewKey::InvitePlayers);
    ForgetSent();
    Game().Wait(11s);
    EXPECT_THAT(Sent("lo_1"), testing::IsEmpty());
}

TEST_F(FriendsJourney, AWatcherWhoAcceptsAnInvitationGetsThatTableHoweverLongTheyThink) {
    JoinTable({}, 4);
    server::Account& first = WaitingBot();
    server::Account& second = WaitingBot();
    Circle().Invite(first, Me(), *Tables().Of(first));
    Circle().Invite(second, Me(), *Tables().Of(second));
    Game().Tap("accept_invitation");
    // The second waits while the player is asked.
    Game().Wait(15s);
    Game().Tap("EVET");
    EXPECT_TRUE(Game().Until([&] { return GameManager::Instance()->TableId() == first.TableId; }));
    EXPECT_FALSE(GameManager::Instance()->IsSpectating());
}

TEST_F(FriendsJourney, ARequestArrivingAsTheLastLeavesIsShownLiterallyAndNoneOutlivesTheAccount) {
    server::Account& first = WaitingBot();
    server::Account& second = WaitingBot();
    second.Name = "<b>Ayşe</b> 😀" + std::string(10'000, 'W');
    Circle().Ask(first, Me());
    Game().Tap("confirm_friend");
    Game().Wait(0.2s);
    Circle().Ask(second, Me());
    Game().Wait(2s);
    EXPECT_TRUE(Model().IsFriend(first.UserId));
    EXPECT_TRUE(Game().FindButton("confirm_friend"));
    EXPECT_TRUE(Game().Shows("<b>Ayşe</b>"));

    Circle().Tell(first, Me(), server::Friends::Feed::Streak, {{"streak", 2}});
    Game().UntilText("üst üste 3 oyun kazandı!.");
    Game().Tap("answer_news");
    const Json answer = Sent("us_11").at(0);
    EXPECT_EQ(answer["f_type"], FriendFeedType::Congrats);
    EXPECT_EQ(answer["replying_to"], FriendFeedType::Streak);

    Me().DeviceId = "another device";  // So that the next guest is someone new.
    NetworkManager::Instance()->RestartApp(true);
    LogInAsGuest();
    EXPECT_EQ(Model().FriendRequestCount(), 0);
    EXPECT_THAT(Model().List(), testing::IsEmpty());
}

// Within a session a search stays as the player left it; the next player to sign in finds nothing of it, nor of a
// half-written receipt or referral code.
TEST_F(FriendsJourney, NothingTypedOutlivesThePlayerWhoTypedIt) {
    const auto fieldsOf = [](ViewKey key) {
        return ViewManager::Instance()->GetView(key)->Object()->GetAllInChildren<InputField>();
    };
    const auto holdsTheSearch = [&] {
        return std::ranges::any_of(fieldsOf(ViewKey::Friends), [](auto* field) { return field->Value() == "zey"; });
    };
    Game().Tap("friends");
    Game().Tap("search");
    Game().Type("zey");
    Game().Back();
    Game().UntilClosed(ViewKey::Friends);
    Game().Tap("friends");
    EXPECT_TRUE(holdsTheSearch()) << "reopened in the same session";
    Game().Back();
    Game().UntilClosed(ViewKey::Friends);
    for (const ViewKey key : {ViewKey::Friends, ViewKey::Referral, ViewKey::SendFeedback}) {
        for (auto* field : fieldsOf(key)) field->SetText("zey");
    }

    Me().DeviceId = "another device";  // So that the next guest is someone new.
    Game().Tap("menu");
    Game().Tap("logout");
    Game().Tap("EVET");
    Game().Until(ViewKey::Login);
    LogInAsGuest();
    for (const ViewKey key : {ViewKey::Referral, ViewKey::SendFeedback}) {
        ViewManager::Instance()->Show(key);
        Game().Wait(1s);
        ASSERT_FALSE(fieldsOf(key).empty()) << ToString(key);
        for (auto* field : fieldsOf(key))
            EXPECT_EQ(field->Value(), "") << ToString(key) << " " << field->Object()->Name();
        Game().Back();
        Game().UntilClosed(key);
    }
    server::Account& friendOfTheNext = WaitingBot();
    Circle().Ask(friendOfTheNext, Me());
    Game().Tap("confirm_friend");
    ASSERT_TRUE(Game().Until([&] { return Model().IsFriend(friendOfTheNext.UserId); }));
    Game().Tap("friends");
    Game().Wait(1s);
    EXPECT_FALSE(holdsTheSearch());
    EXPECT_FALSE(Game().Shows("zey"));
    EXPECT_FALSE(Game().Shows(Localised("Friends.NoFriendsWarning").Text()));
}

}  // namespace
}  // namespace velmora
