/*
 * Runs the lobby's model against the local server, through real requests and replies rather than
 * hand-written ones. Each test sends a request, calls Exchange to let the answers arrive, and then
 * compares the client's managers with what was asked for or with the server's own tables. Reading
 * a result before Exchange would show the state from before the request.
 */
#include "local_server/LocalServer.h"
#include "local_server/lobby/Crowd.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "support/Journey.h"

namespace velmora {
namespace {

/// The lobby's model, signed in to the local server: each side must understand what the other writes.
struct LobbyAgainstServerTest : Journey {
    void SetUp() override {
        LogInAsGuest();
        Exchange();
    }
    /// Long enough for the longest chain of requests and replies.
    void Exchange() { Game().Wait(0.1s); }
    static LobbyManager& Lobby() { return *LobbyManager::Instance(); }
};

TEST_F(LobbyAgainstServerTest, APlayerBrowsesASaloonAndSitsDown) {
    ASSERT_FALSE(Lobby().PlayNowRanges().empty());
    Lobby().JoinOptimumSaloon();
    Exchange();
    // Stops the test here if no saloon was joined, as the next line dereferences it.
    ASSERT_TRUE(Lobby().CurrentSaloon());
    LobbyServices::GetTableList(Lobby().CurrentSaloon()->Id);
    Exchange();
    ASSERT_FALSE(Lobby().Tables().empty());
    EXPECT_GT(Lobby().TotalOnlineUsers(), 0U);
    EXPECT_TRUE(Lobby().Tables().back().IsActive);

    // A copy, so that the id and the player count from before the join are still there to compare
    // with.
    const TableData chosen = Lobby().Tables().front();
    LobbyServices::JoinTable(chosen.Id, true);
    Exchange();
    EXPECT_EQ(GameManager::Instance()->TableId(), chosen.Id);
    // The players seated before, plus the guest.
    EXPECT_EQ(GameManager::Instance()->Players().size(), chosen.Players.size() + 1);
}

TEST_F(LobbyAgainstServerTest, PlayNowOpensATableWhenTheSaloonsAreEmpty) {
    // Empties the saloons first, so that play now finds no table to join and has to open one.
    Game().Server().Get<server::Crowd>().Disperse();
    const PlayNowRange range = Lobby().PlayNowRanges().at(1);
    LobbyServices::PlayNow(range.Min, range.Max);
    Exchange();

    // Null unless the server has seated the player, hence the assertion before it is used.
    const server::Table* table = Game().Server().Get<server::Tables>().Of(Game().Server().Player());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Settings().Cost, range.Min);
    EXPECT_EQ(GameManager::Instance()->TableId(), table->Id());
    EXPECT_EQ(Lobby().CurrentSaloon()->Id, range.SaloonId);
}

}  // namespace
}  // namespace velmora
