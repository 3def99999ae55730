#include <gtest/gtest.h>

#include "app/dispatch/LobbyActionDispatcher.h"
#include "app/dispatch/UserActionDispatcher.h"
#include "core/Configuration.h"
#include "drive/ServerLink.h"
#include "local_server/WireClient.h"
#include "local_server/lobby/Crowd.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// The lobby's model, signed in to the local server: each side must understand what the other writes.
struct LobbyAgainstServerTest : testing::Test {
    LobbyAgainstServerTest() {
        Configuration::Current().BuildKey = server::TestBuildKey;
        link.StartServer(server::TestServerOptions());
        SceneObject* systems = Scene::Root()->AddChild("systems");
        systems->Add<ViewManager>();
        systems->Add<UserActionDispatcher>();
        systems->Add<LobbyActionDispatcher>();
        UserManager::Instance()->PrepareGuestLogin();
        NetworkManager::Instance()->Connect();
        Exchange();
        UserServices::PreAuth();
        Exchange();
        UserServices::CheckUser(true, {}, {});
        Exchange();
    }
    ~LobbyAgainstServerTest() override { Scene::Quit(); }

    /// Long enough for the longest chain of requests and replies.
    void Exchange() {
        for (int frame = 0; frame < 5; ++frame) {
            link.Settle();
            Clock::Advance(20ms);
            Scene::Step();
        }
    }

    ServerLink link;
    LobbyManager& lobby = *LobbyManager::Instance();
};

TEST_F(LobbyAgainstServerTest, APlayerBrowsesASaloonAndSitsDown) {
    ASSERT_FALSE(lobby.PlayNowRanges().empty());
    lobby.JoinOptimumSaloon();
    Exchange();
    ASSERT_TRUE(lobby.CurrentSaloon());
    LobbyServices::GetTableList(lobby.CurrentSaloon()->Id);
    Exchange();
    ASSERT_FALSE(lobby.Tables().empty());
    EXPECT_GT(lobby.TotalOnlineUsers(), 0U);
    EXPECT_TRUE(lobby.Tables().back().IsActive);

    const TableData chosen = lobby.Tables().front();
    LobbyServices::JoinTable(chosen.Id, true);
    Exchange();
    EXPECT_EQ(GameManager::Instance()->TableId(), chosen.Id);
    EXPECT_EQ(GameManager::Instance()->Players().size(), chosen.Players.size() + 1);
}

TEST_F(LobbyAgainstServerTest, PlayNowOpensATableWhenTheSaloonsAreEmpty) {
    link.Server().Get<server::Crowd>().Disperse();
    const PlayNowRange range = lobby.PlayNowRanges().at(1);
    LobbyServices::PlayNow(range.Min, range.Max);
    Exchange();

    const server::Table* table = link.Server().Get<server::Tables>().Of(link.Server().Player());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Settings().Cost, range.Min);
    EXPECT_EQ(GameManager::Instance()->TableId(), table->Id());
    EXPECT_EQ(lobby.CurrentSaloon()->Id, range.SaloonId);
}

}  // namespace
}  // namespace velmora
