/*
 * Checks the lobby's choices of saloon, stake and range, and the popups shown at first launch. The
 * fixture signs in a guest and loads three saloons; cases change the chips, games played or money
 * spent and read back the choice or the request sent. Saloons, events and the popup queue live in
 * one singleton, so later steps of a case build on earlier ones. Popups advance with frames and
 * with the event for a hidden view.
 */
#include "core/StorageManager.h"
#include "model/dailybonus/DailyBonusProgress.h"
#include "model/lobby/LobbyFixture.h"

namespace velmora {
namespace {

using LobbyManagerTest = LobbyFixture;

TEST_F(LobbyManagerTest, TheShownCountRoundsHalvesToEven) {
    // The count is multiplied by 3.1: 5 gives 15.5, shown as 16, and 15 gives 46.5, shown as 46.
    // The largest count stays at the limit instead of wrapping round.
    for (const auto [count, shown] : {std::pair{0U, 0U}, {5U, 16U}, {10U, 31U}, {15U, 46U}, {UINT32_MAX, UINT32_MAX}}) {
        lobby.UpdateSaloons(&saloons, count);
        EXPECT_EQ(lobby.TotalOnlineUsers(), shown);
    }
}

TEST_F(LobbyManagerTest, TheCurrentSaloonKeepsItsNeighboursWhenAFaultyListArrives) {
    lobby.RestoredInSaloon(2);
    int updates = 0;
    const Subscription counting = LobbyManager::OnSaloonsUpdated.Subscribe([&] { ++updates; });
    // The second entry is now incomplete, so the new list ends after saloon 1 and no update is
    // announced. The current saloon still links to the neighbours of the old list.
    saloons[1].erase("skip_money");
    lobby.UpdateSaloons(&saloons, 0);

    EXPECT_TRUE(log.Contains("Exception at UpdateSaloons"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(lobby.Saloons().size(), 1U);
    EXPECT_EQ(lobby.CurrentSaloon()->PrevSaloon->Id, 1);
    EXPECT_EQ(lobby.CurrentSaloon()->NextSaloon->Id, 3);
    EXPECT_EQ(lobby.CurrentSaloon()->NextSaloon->NextSaloon, nullptr);
}

TEST_F(LobbyManagerTest, TheOptimumSaloonNeedsStrictlyMoreChipsAndTheGamesPlayed) {
    // Saloon 2 asks for 1000 chips, and exactly 1000 is not enough. Saloon 3 also wants 20 games;
    // with 19 the player stays in saloon 2, whatever was spent.
    const std::pair<Standing, int> cases[] = {
        {{0}, 1}, {{1000}, 1}, {{1001}, 2}, {{50'000, 19, 999}, 2}, {{50'000, 20}, 3}};
    for (const auto& [standing, saloonId] : cases) {
        SignIn(standing);
        lobby.JoinOptimumSaloon();
        EXPECT_EQ(LastRequest().at("saloon_id"), saloonId) << standing.Chips;
    }
    EXPECT_TRUE(lobby.IsChangingSaloon());
}

TEST_F(LobbyManagerTest, AutomaticCreationChoosesSaloonAndStake) {
    // Here a saloon's optimum must be exceeded, so 4000 chips stay in saloon 1 and 4001 reach
    // saloon 2. Spending 50 replaces the missing games, 49 does not. Without a usable stake the
    // saloon's own default applies, twice its table minimum: 5001 is more than the 5000 chips
    // held, so it becomes 2000.
    const std::tuple<Standing, std::optional<std::int64_t>, OptimumCreateExtras> cases[] = {
        {{4000}, {}, {1, 200}},
        {{4001}, {}, {2, 2000}},
        {{50'000, 19, 49}, {}, {2, 2000}},
        {{50'000, 19, 50}, {}, {3, 20'000}},
        {{5000}, 3000, {2, 3000}},
        {{5000}, 5001, {2, 2000}},
        {{50'000}, 10'000, {1, 200}},
    };
    for (const auto& [standing, stake, expected] : cases) {
        SignIn(standing);
        EXPECT_EQ(stake ? lobby.FindOptimumCreateExtras(*stake) : lobby.FindOptimumCreateExtras(), expected)
            << standing.Chips << " " << stake.value_or(0);
    }
}

TEST_F(LobbyManagerTest, RangesAreSortedAndChosenBelowTheChips) {
    Json ranges = Json::array();
    // The ranges arrive out of order, and each id is the minimum plus one, so range 101 must end
    // up in the middle at index 1.
    for (const int min : {500, 0, 100})
        ranges.push_back({{"id", min + 1}, {"saloon_id", 1}, {"min", min}, {"max", min + 50}});
    lobby.InitPlayNowRanges(&ranges);

    EXPECT_TRUE(lobby.GetPlayNowRangeWithId(1)->IsMin);
    EXPECT_EQ(lobby.GetPlayNowRangeWithId(101)->Index, 1);
    EXPECT_TRUE(lobby.GetPlayNowRangeWithId(501)->IsMax);
    // A range qualifies when its maximum is strictly below the chips. With 550 chips the range
    // from 500 to 550 just fails and 100 to 150 is chosen; with 50, even 0 to 50 fails.
    EXPECT_EQ(lobby.FindOptimumPlayNowRange(550)->Min, 100);
    EXPECT_FALSE(lobby.FindOptimumPlayNowRange(50));
}

TEST_F(LobbyManagerTest, ATableThatWasLeftStaysClosedForTenSeconds) {
    lobby.LeftTable(7);
    Clock::SkipCalendar(9999ms);
    EXPECT_TRUE(lobby.JustLeftTable(7));
    EXPECT_FALSE(lobby.JustLeftTable(8));
    // At exactly ten seconds the table is open again.
    Clock::SkipCalendar(1ms);
    EXPECT_FALSE(lobby.JustLeftTable(7));
}

TEST_F(LobbyManagerTest, TheActiveEventOutlastsAListWithoutOne) {
    GameEventData announced;
    GameEventData running;
    running.Identifier = GameEventData::IdentifierCarpanliDuel;
    running.IsActive = true;
    lobby.UpdateEventList({announced, running});
    // The running event was sent second but is moved to the front.
    EXPECT_TRUE(lobby.GameEvents().front().IsActive);
    lobby.UpdateEventList({announced});
    EXPECT_TRUE(lobby.ActiveEvent()->IsCarpanli());
}

TEST(LobbyRecordsTest, PlayNowSettingsHaveACompactText) {
    EXPECT_EQ(PlayNowSettingsData().ToJsonString(), R"({"t":-1,"c":-1,"d":-1,"r":0})");
    // A t of 5 is written back as 1, while r keeps its 7.
    EXPECT_EQ(PlayNowSettingsData::FromJsonString(R"({"t":5,"c":0,"d":-1,"r":7})").ToJsonString(),
              R"({"t":1,"c":0,"d":-1,"r":7})");
}

struct FirstLaunchQueueTest : LobbyFixture {
    FirstLaunchQueueTest() {
        AuthorizedAccount account;
        account.AuthTypeId = AuthType::Guest;
        account.DailyBonus = std::make_shared<DailyBonusProgress>();
        account.DailyBonus->IsRewardReady = true;
        user.Authorized(account);
        // The account and its storage are in place before the queue is built.
        StorageManager::Instance()->InitUserSpecific("guest");
        lobby.InitFirstLaunchQueue();
    }

    ViewKey Shown() const { return lobby.LastViewOpenedInFirstLaunchQueue(); }
};

TEST_F(FirstLaunchQueueTest, EachPopupWaitsForTheOneBeforeIt) {
    // The first popup opens between 400 and 600 milliseconds after the start.
    Frame(400ms);
    EXPECT_EQ(Shown(), ViewKey::Unassigned);
    Frame(200ms);
    EXPECT_EQ(Shown(), ViewKey::DailyBonus);

    // Building the queue again, or hiding some other view, must not move past the popup on screen.
    lobby.InitFirstLaunchQueue();
    View::OnViewHidden.Raise(ViewKey::Toast);
    Frame(1s);
    EXPECT_EQ(Shown(), ViewKey::DailyBonus);
    View::OnViewHidden.Raise(ViewKey::DailyBonus);
    // Later popups open as soon as the one before is hidden, with no frame between.
    EXPECT_EQ(Shown(), ViewKey::SelectAvatar);
    View::OnViewHidden.Raise(ViewKey::SelectAvatar);
    EXPECT_EQ(Shown(), ViewKey::ChooseCity);
}

TEST_F(FirstLaunchQueueTest, ARestartDropsWhatWasPendingAndOffersNothingTwice) {
    Frame(1s);
    NetworkManager::OnAppRestarted.Raise();
    // After the restart nothing is pending, so hiding the old popup opens no next one.
    View::OnViewHidden.Raise(ViewKey::DailyBonus);
    EXPECT_EQ(Shown(), ViewKey::Unassigned);

    lobby.InitFirstLaunchQueue();
    // The bonus is still ready and is queued again, but avatar and city, queued once before, do
    // not return.
    EXPECT_EQ(lobby.FirstLaunchQueue(), std::deque{ViewKey::DailyBonus});
}

}  // namespace
}  // namespace velmora
