#include "local_server/LocalServer.h"
#include "local_server/tables/Table.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "support/ConnectionLog.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class ReconnectJourney : public TableJourney {
protected:
    static NetworkManager& Network() { return *NetworkManager::Instance(); }
    server::TestControls& Server() { return Game().Server().Controls(); }

    bool IsBackAtTheTable() {
        return Game().IsOpen(ViewKey::Table) && !Game().IsOpen(ViewKey::Reconnect) &&
               !Game().IsOpen(ViewKey::Disconnected) && Network().IsConnected() && !Network().IsReconnecting();
    }

    /// The server drops every connection and refuses new ones for that long.
    void GoAway(Seconds away) {
        Server().RefuseConnections();
        Server().DropConnections();
        Game().Wait(away);
        Server().AcceptConnections();
    }

    ConnectionLog Connections;
};

/// Each attempt of the reconnect screen opens a connection of its own, on a 3-s rhythm drawn a little early or late.
void ExpectTheRhythmOfTheReconnectScreen(const std::vector<Seconds>& opened) {
    for (std::size_t attempt = 1; attempt < opened.size(); ++attempt) {
        const Seconds gap = opened[attempt] - opened[attempt - 1];
        EXPECT_GE(gap.count(), 2.45) << "attempt " << attempt + 1;
        EXPECT_LE(gap.count(), 3.55) << "attempt " << attempt + 1;
    }
    if (opened.size() > 1) {
        const Seconds mean = (opened.back() - opened.front()) / static_cast<double>(opened.size() - 1);
        EXPECT_LE(mean.count(), 3.2) << "never later on average";
    }
}

TEST_F(ReconnectJourney, AServerBackBeforeTheGiveUpIsReachedWithinSecondsAndTheGameGoesOn) {
    // The player's turns run out on the server while they are away, so the hand there moves on without them.
    server::Table& table = StartGame(server::Deal{.Starter = MySeat});
    const std::vector<int> dealt = RackIds();
    for (const Seconds away : {10s, 35s, 50s}) {
        SCOPED_TRACE(fmt::format("away {} s", away.count()));
        Connections.Clear();
        const Seconds left = Clock::UnscaledTime();
        GoAway(away);
        const Seconds returned = Clock::UnscaledTime();
        ASSERT_TRUE(Game().Until([this] { return IsBackAtTheTable(); }, 4s))
            << "back " << (Clock::UnscaledTime() - returned).count() << " s after the server's return";

        const std::vector<Seconds> opened = Connections.Opened();
        EXPECT_EQ(opened.size(), Connections.Counted()) << "every attempt counted is a connection";
        ASSERT_FALSE(opened.empty());
        EXPECT_LE((opened.front() - left).count(), 0.5) << "the first attempt goes at once";
        ExpectTheRhythmOfTheReconnectScreen(opened);

        Game().Wait(1s);
        const server::Game* game = table.CurrentGame();
        ASSERT_NE(game, nullptr);
        EXPECT_THAT(RackIds(), testing::UnorderedElementsAreArray(game->Hand(MySeat)));
        EXPECT_EQ(UserManager::Instance()->Chips(), Game().Server().Player().Chips);
    }
    EXPECT_NE(RackIds(), dealt) << "the server played the player's turns meanwhile";

    // Away longer, the 21st attempt in a row ends the session, a minute after the loss.
    Connections.Clear();
    const Seconds left = Clock::UnscaledTime();
    Server().RefuseConnections();
    Server().DropConnections();
    Game().UntilText("E: ReconnectFailed", 65s);
    EXPECT_NEAR((Clock::UnscaledTime() - left).count(), 60.25, 0.75);
    EXPECT_EQ(Connections.Opened().size(), 20u);
    EXPECT_EQ(Connections.Counted(), 20u);
    ExpectTheRhythmOfTheReconnectScreen(Connections.Opened());
    Game().Wait(70s - (Clock::UnscaledTime() - left));
    Server().AcceptConnections();
    Game().Wait(5s);
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Table", "Disconnected"));
    EXPECT_TRUE(Network().IsShutdown());
}

}  // namespace
}  // namespace velmora
