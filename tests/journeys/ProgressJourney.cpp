/*
 * Plays a guest's progress through levels, VIP steps, leagues and challenges against the local
 * server, and checks what the screens show. A test sets the stage on the server's account, reached
 * through Me(), and reads the result from the game's own managers and texts. What is written
 * straight into the account reaches the game only with a later sign-in or server message, so the
 * order of writing, relaunching and looking matters. Games are won by fixed deals, and a test that
 * wins again first waits for the next deal.
 */
#include <gmock/gmock.h>

#include "local_server/base/Calendar.h"
#include "local_server/leagues/Leagues.h"
#include "local_server/tables/Strategy.h"
#include "model/account/UserManager.h"
#include "model/challenges/ChallengeManager.h"
#include "model/leagues/LeagueManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "net/NetworkManager.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::SizeIs;

class ProgressJourney : public TableJourney {
protected:
    server::Account& Me() { return Game().Server().Player(); }
    static LeagueManager& League() { return *LeagueManager::Instance(); }

    // Gives points through the server's leagues without a game being played. The short wait lets
    // the news arrive, so that League() can be read right after the call.
    void AddScore(std::int64_t points) {
        Game().Server().Get<server::Leagues>().AddScore(Me(), points);
        Game().Wait(0.2s);
    }

    /// Plays the winning deal that lies on the rack, and fixes the same for the next game.
    void Win(server::Table& table) {
        // Fixed before the finish, since the next deal follows the winner screen without any
        // further call from the test.
        SignedInTableControls().NextDeal = server::Deal::WinningFor(MySeat);
        // Needs a game under way whose rack can be finished: value() throws when no finish is
        // found.
        const auto finish = server::strategy::FindFinish(*table.CurrentGame(), MySeat).value();
        TableServices::Finish(finish.Thrown, finish.Hand);
        UntilState(GameState::WinnerScreen);
    }

    // Belongs between two calls of Win, which returns at the winner screen, when the next winning
    // rack has yet to be dealt.
    void UntilNextDeal() {
        UntilState(GameState::DealingFinished);
        Game().Wait(1.5s);
    }

    // Restarts the game but not the server, so the account keeps what a test wrote into it and the
    // new sign-in reads it.
    void Relaunch() {
        NetworkManager::Instance()->RestartApp(false);
        Game().Wait(4s);
        Game().Tap("guest");
        UntilAuthorized();
    }

    // Compares the game's balance with the server's once late payouts have had time to land; a
    // payout counted twice by one side alone would part them.
    void ExpectBalanceAgrees() {
        Game().Wait(3s);
        EXPECT_EQ(UserManager::Instance()->Chips(), Me().Chips);
    }
};

TEST_F(ProgressJourney, AWinLevelsThePlayerUpAndPaysOnce) {
    server::Table& table = StartGame(server::Deal::WinningFor(MySeat));
    // Credited before the win, so that it is the game's own XP that lifts the player into level 2.
    Game().Server().Balances().Credit(Me(), server::Currency::Xp, 90);
    Win(table);
    Game().UntilText("TEBRİKLER, 2. SEVİYEYE YÜKSELDİN!");
    EXPECT_EQ(UserManager::Instance()->Xp(), 120);
    Game().UntilClosed(ViewKey::LevelUp, 5s);
    ExpectBalanceAgrees();
}

TEST_F(ProgressJourney, TheLobbyBarsLeadToTheLevelsAndTheVipLadder) {
    LogInAsGuest();
    // Written past the server's services, so the game learns of it only by the relaunch below.
    Me().VipPoints = 1500;
    Game().Server().Balances().Credit(Me(), server::Currency::Xp, 3500);
    Relaunch();
    Game().UntilText("25%");
    EXPECT_THAT(Game().Texts(), Contains("III"));
    Game().Wait(6s);

    Game().Tap("xp");
    Game().Wait(3s);
    EXPECT_TRUE(Game().Shows("Seviye 12"));
    EXPECT_TRUE(Game().Shows("BURADASIN"));
    Game().Tap("close");
    Game().UntilClosed(ViewKey::Xp);

    Game().Tap("vip");
    Game().Wait(3s);
    EXPECT_TRUE(Game().Shows("ŞU ANKİ SEVİYEN"));
    EXPECT_TRUE(Game().Shows("35%"));
    Game().Wheel({400, 360}, -1);
    Game().UntilText("50%");

    Game().Tap("vip_step_7");
    Game().UntilText("Pırlanta VIP");
    EXPECT_TRUE(Game().Shows("100%"));
    EXPECT_FALSE(Game().FindButton("vip_next")) << "nothing lies beyond the top level";
    Game().Tap("vip_previous");
    Game().UntilText("60%");
}

TEST_F(ProgressJourney, GamesBringARankAClimbAndAnInstantPromotion) {
    server::Table& table = StartGame(server::Deal::WinningFor(MySeat));
    Game().Tap("league");
    Game().UntilText("en az 1 oyun oynamalısın");
    Game().Tap("accept");
    Game().UntilClosed(ViewKey::Alert);

    Win(table);
    UntilNextDeal();
    // Kept to compare with the rank after the second win; a smaller number is a better place.
    const int firstRank = League().Rank();
    EXPECT_GT(firstRank, 0);
    EXPECT_FALSE(Game().IsOpen(ViewKey::LeagueLeaderboard)) << "a first rank is no change";

    Win(table);
    Game().Until(ViewKey::LeagueLeaderboard, 30s);
    Game().Wait(1.1s);
    EXPECT_TRUE(Game().IsOpen(ViewKey::LeagueLeaderboard)) << "the climb is being played";
    Game().UntilClosed(ViewKey::LeagueLeaderboard);
    EXPECT_LT(League().Rank(), firstRank);

    UntilNextDeal();
    // Stops one point short of promotion, so that the next win crosses the line: with 1000 points
    // to go, 999 are added.
    AddScore(League().Division()->PromoteChips - League().Score() - 1);
    Win(table);
    Game().UntilText("ÜST LİGE ÇIKTIN!", 30s);
    Game().Until(ViewKey::LeagueLeaderboard);
    Game().Wait(1s);
    EXPECT_TRUE(Game().Shows("Gümüş"));
    Game().UntilClosed(ViewKey::LeagueLeaderboard);
    ExpectBalanceAgrees();
}

TEST_F(ProgressJourney, AFallIsPlayedAndTheLeaderboardClosesItself) {
    LogInAsGuest();
    AddScore(9000);
    const int rank = League().Rank();
    // Ranks count from 1 and rows from 0, so the row at index rank is the rival just below: for
    // rank 3, index 3 is the fourth row. One point less than that rival's score costs exactly one
    // place.
    const std::int64_t rivalsScore = League().DivisionLeaderboard().at(rank).Score;
    Me().Features["leagues"]["score"] = rivalsScore - 1;
    // Adding nothing changes no score, but makes the league take up the one written above, and the
    // game's rank falls with it.
    AddScore(0);
    ASSERT_EQ(League().Rank(), rank + 1);

    ViewManager::Instance()->Show(ViewKey::LeagueLeaderboard, ProgressChangeDirection::Downgrade);
    Game().Wait(1.2s);
    EXPECT_TRUE(Game().IsOpen(ViewKey::LeagueLeaderboard));
    Game().UntilClosed(ViewKey::LeagueLeaderboard);
}

TEST_F(ProgressJourney, TheLeagueScreensShownAsSamplesFillTheirBoardsWithThePlayerInSight) {
    LogInAsGuest();
    // The sample board goes in only where there is none, so the test has to start from an empty
    // one.
    ASSERT_TRUE(League().DivisionLeaderboard().empty());
    const std::string empty = Localised("League.Empty").Text();

    Game().Show(ViewKey::LeagueLeaderboard);
    Game().Wait(1.5s);
    EXPECT_THAT(League().DivisionLeaderboard(), SizeIs(20));
    EXPECT_GT(League().Rank(), 0) << "the player stands on the sample board";
    const auto mine = std::ranges::find_if(League().DivisionLeaderboard(), &LeagueRankingData::IsMe);
    ASSERT_NE(mine, League().DivisionLeaderboard().end());
    EXPECT_TRUE(Game().Shows(mine->DisplayName()));
    EXPECT_TRUE(Game().Shows("Elif Yıldız")) << "two rows above the player's";
    EXPECT_FALSE(Game().Shows(empty));
    Game().Tap("close");
    Game().UntilClosed(ViewKey::LeagueLeaderboard);

    const int rank = League().Rank();
    Game().Show(ViewKey::LeagueSummary);
    Game().Wait(1.5s);
    EXPECT_EQ(League().Rank(), rank) << "a board already there is kept";
    EXPECT_TRUE(Game().Shows(League().Division()->DisplayLabel()));
    EXPECT_FALSE(Game().Shows(empty));
}

TEST_F(ProgressJourney, TheLeagueWelcomesThenReportsTheWeekOnce) {
    LogInAsGuest();
    AddScore(39'000);
    Relaunch();
    Game().Until(ViewKey::WelcomeToLeagues);
    Game().Wait(3s);
    Game().Tap("accept");
    Game().UntilClosed(ViewKey::WelcomeToLeagues);
    Game().Tap("league");
    Game().Until(ViewKey::LeagueSummary);
    Game().UntilText("Hafta sonunda ilk 10 oyuncu Gümüş Ligine yükselir.");
    EXPECT_EQ(League().WeekEndsAtDate(), server::Week.EndOf(server::Week.Current()));

    const std::int64_t keys = Me().RewardTokens;
    // Moves the calendar to the end of the league week; the relaunch after it fetches the result.
    Clock::SkipCalendar(server::Week.Left());
    Relaunch();
    Game().Until(ViewKey::LeagueResult);
    Game().UntilText("ligi 1. bitirdin ve Gümüş Ligine yükseldin");
    EXPECT_EQ(UserManager::Instance()->RewardTokens(), keys + 5);
    Game().Tap("claim");
    Game().UntilClosed(ViewKey::LeagueResult);
    EXPECT_FALSE(League().PrevLeagueResult());

    // A further sign-in must bring neither popup back nor pay the keys again.
    Relaunch();
    Game().Wait(2s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::LeagueResult) || Game().IsOpen(ViewKey::WelcomeToLeagues));
    EXPECT_EQ(Me().RewardTokens, keys + 5);
    EXPECT_THAT(Sent("lea_3"), SizeIs(1));
}

TEST_F(ProgressJourney, AChallengeIsTrackedAtTheTableAndClaimed) {
    server::Table& table = StartGame(server::Deal::WinningFor(MySeat));
    Json& playGames = Me().Features["challenges"]["daily"]["list"][0];
    // One short of the goal, so that a single win completes it: for a goal of 3, progress becomes
    // 2.
    playGames["progress"] = playGames["goal"].get<int>() - 1;
    const ChallengeData challenge = ChallengeManager::Instance()->DailyChallenges().at(0);

    Win(table);
    EXPECT_FALSE(Game().Shows(challenge.ScenarioWithGoal())) << "nothing is shown before the next deal";
    Game().UntilText(challenge.ScenarioWithGoal(), 60s);
    Game().Wait(1.5s);
    Game().UntilText("TAMAMLANDI!");

    // Read after the win, so that the difference checked below is the challenge's reward alone.
    const std::int64_t chips = Me().Chips;
    Game().Tap("challenges");
    Game().Wait(1s);
    // The first claim is made to fail; the second tap shows that the button still works afterwards
    // and that the reward is paid once.
    Game().Server().Controls().ForceResult("cha_2", server::GenericFailure);
    Game().Tap("claim");
    Game().Wait(0.5s);
    Game().Tap("claim");
    Game().Until(ViewKey::Reward);
    EXPECT_EQ(Me().Chips, chips + challenge.RewardChips);
    EXPECT_FALSE(ChallengeManager::Instance()->HasCompletedChallenges());
    ExpectBalanceAgrees();
}

TEST_F(ProgressJourney, TheChallengeCountdownRunsOnBetweenShowingsAndARowFindsItsTable) {
    LogInAsGuest();
    Game().Execute(
        R"(push {"_c":"cha_1","amount":0,"challenge":{"id":9,"scenario":"Eşli ve Renkli","current_progress":0,)"
        R"("goal":1,"bet":2000,"reward_chips":1,"reward_tokens":0,"reward_challenge_points":0,)"
        R"("is_completed":false,"is_daily":true,"is_weekly":false,"expires_in":0}})");
    // Leaves 2 h 30 min 30 s of the day: with 10 h left, 7 h 29 min 30 s are skipped. The spare 30
    // s keep the countdown at 30 minutes while the screen opens.
    Clock::SkipCalendar(server::Day.Left() - 2h - 30min - 30s);
    Game().Tap("quests");
    Game().UntilText("2sa 30dk");

    Game().Tap("challenge_9");
    Game().Until(ViewKey::Table);
    Game().UntilClosed(ViewKey::Challenges);
    const Json request = Sent("lo_8").at(0);
    // The bet of the challenge pushed above, carried into the search for a table.
    EXPECT_EQ(request.at("range_min"), 2000);
    EXPECT_EQ(request.at("filter_team"), 1);
    EXPECT_EQ(request.at("filter_colored"), -1);
}

}  // namespace
}  // namespace velmora
