/*
 * Feeds raw league replies to LeagueActionDispatcher over a connected and authorised test network,
 * and checks what reaches LeagueManager.
 */
#include "app/dispatch/ProgressDispatchers.h"
#include "model/leagues/LeagueManager.h"
#include "support/WiredNetwork.h"

namespace velmora {
namespace {

class LeagueDispatcherTest : public WiredNetwork {
protected:
    LeagueDispatcherTest() {
        Scene::Root()->AddChild("dispatcher")->Add<LeagueActionDispatcher>();
        Connect();
        Authorize();
    }

    LeagueManager& leagues = *LeagueManager::Instance();
};

TEST_F(LeagueDispatcherTest, ANullListOrProgressIsReadAsNone) {
    // Starts with one cup, so that the empty list at the end shows that a reply cleared it.
    leagues.SetLeagueCups({{.Tier = 4, .Week = 1}});
    int cupUpdates = 0;
    int progressUpdates = 0;
    const auto cups = LeagueManager::OnLeagueCupsUpdated.Subscribe([&] { ++cupUpdates; });
    const auto progress = LeagueManager::OnLeagueProgressUpdated.Subscribe([&](auto) { ++progressUpdates; });
    const LogCapture logged;

    Receive(R"({"_c":"lea_2","result":0,"cups":null})");
    Receive(R"({"_c":"lea_1","result":0,"league_progress":null})");
    // Here the field is absent rather than null. The two cup replies raise one update between
    // them, and neither form may log an error.
    Receive(R"({"_c":"lea_2","result":0})");

    EXPECT_TRUE(leagues.LeagueCups().empty());
    EXPECT_EQ(cupUpdates, 1);
    EXPECT_EQ(progressUpdates, 0);
    EXPECT_EQ(logged.Errors(), "");
}

}  // namespace
}  // namespace velmora
