/*
 * Signs one player in to a server held by the fixture, sets points and scores on her account
 * directly, and reads the outcome from the replies. League and challenge tests move the server's
 * time past the end of a week or a day, since results and new challenges appear only then.
 */
#include <gtest/gtest.h>

#include "local_server/WireClient.h"
#include "local_server/base/Calendar.h"
#include "local_server/leagues/Leagues.h"

namespace velmora::server {
namespace {

struct ServerProgress : testing::Test {
    // Members are built in this order: the client needs the server, and the sign-in reply kept in
    // Welcome needs the client.
    LocalServer Server{TestServerOptions()};
    WireClient Client{Server};
    Json Welcome = Client.SignIn();
};

TEST_F(ServerProgress, TablesThatArePrivilegesNeedTheirVipLevel) {
    Client.Ask("lo_2", {{"saloon_id", 1}});
    const auto create = [&](const char* option) {
        return Client.Ask("lo_5", {{"cost", 1500}, {option, true}}).at("result");
    };
    EXPECT_EQ(create("is_teamed"), GenericFailure);
    // Fifty points are enough for is_teamed but not for is_startable, so each option has its own
    // threshold.
    Server.Player().VipPoints = 50;
    EXPECT_EQ(create("is_startable"), GenericFailure);
    EXPECT_EQ(create("is_teamed"), Success);
}

// Each level asks for more experience than the last and pays more for it.
TEST_F(ServerProgress, EveryLevelAsksAndPaysMoreThanTheOneBefore) {
    const Json& levels = Welcome.at("levels");
    ASSERT_GT(levels.size(), 1u);
    for (std::size_t row = 1; row < levels.size(); ++row) {
        EXPECT_GT(levels[row].at("min_xp"), levels[row - 1].at("min_xp")) << "level " << levels[row].at("id");
        EXPECT_GT(levels[row].at("reward"), levels[row - 1].at("reward")) << "level " << levels[row].at("id");
    }
}

TEST_F(ServerProgress, TheBottomGoesDownAndAnIdleWeekChangesNothing) {
    Leagues& leagues = Server.Get<Leagues>();
    leagues.AddScore(Server.Player(), 40'000);
    RunFor(Server, Week.Length, 24h);
    const int tier = Client.Ask("lea_1").at("league_progress").at("division").at("tier");
    ASSERT_EQ(tier, 2);

    RunFor(Server, Week.Length, 24h);
    const Json idle = Client.Ask("lea_1").at("league_progress");
    EXPECT_EQ(idle.at("not_attempted"), true);
    EXPECT_EQ(idle.at("division").at("tier"), 2);

    // Adding a score of 0 still counts as taking part. Unlike the idle week, this one is ranked:
    // place 30, no tokens, and a fall from tier 2 to tier 1.
    leagues.AddScore(Server.Player(), 0);
    RunFor(Server, Week.Length, 24h);
    const Json result = WireClient(Server).SignIn().at("leagues").at("prev_league_result");
    EXPECT_EQ(result.at("rank"), 30);
    EXPECT_EQ(result.at("next_tier"), 1);
    EXPECT_EQ(result.at("reward_tokens"), 0);
}

TEST_F(ServerProgress, AnUnfinishedChallengePaysNothingAndMidnightDealsNewOnes) {
    const Json first = Welcome.at("challenges").at("daily").at(0);
    EXPECT_EQ(Client.Ask("cha_2", {{"id", first.at("id")}}).at("result"), GenericFailure);

    // Stops an hour past midnight, when the daily challenge has been replaced by one with a higher
    // id.
    RunFor(Server, Day.Left() + 1h, 30min);
    EXPECT_GT(Client.Take("cha_1").at("challenge").at("id"), first.at("id"));
}

}  // namespace
}  // namespace velmora::server
