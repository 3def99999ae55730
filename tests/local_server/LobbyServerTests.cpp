/*
 * Asks the lobby's commands over a client connected to a server in the same process and checks the
 * replies. A test arranges tables, chips and crowd directly on the server, then asks as the
 * signed-in player would. A seat or a place as a watcher comes as a separate lo_3 message, which
 * has to be taken after the reply.
 */
#include <gtest/gtest.h>

#include "local_server/WireClient.h"
#include "local_server/lobby/Crowd.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

// The members are built in the order they stand: the client needs the server, and player is read
// only after welcome has signed in.
struct LobbyServerTest : testing::Test {
    LocalServer server{TestServerOptions()};
    WireClient client{server};
    Json welcome = client.SignIn();
    Account& player = server.Player();
    Tables& tables = server.Get<Tables>();

    Json List() { return client.Ask("lo_6", {{"saloon_id", 1}}).at("tables"); }
    int Create(std::int64_t cost, int saloon = 1) {
        return client.Ask("lo_5", {{"cost", cost}, {"saloon_id", saloon}}).at("result");
    }
};

TEST_F(LobbyServerTest, TheListLivesAndKeepsWaitingAndRunningTables) {
    // The list is withheld until the player has entered the saloon with lo_2.
    EXPECT_FALSE(client.Ask("lo_6", {{"saloon_id", 1}}).contains("tables"));
    client.Ask("lo_2", {{"saloon_id", 1}});
    Json before = List();
    for (int round = 0; round < 30; ++round) {
        // Thirty rounds of a minute cover half an hour. In each the list must change yet keep its
        // length, with five running and ten waiting tables at least.
        RunFor(server, 1min, 2s);
        const Json now = List();
        const auto running = std::count_if(now.begin(), now.end(), [](const Json& row) { return row.at("is_active"); });
        ASSERT_NE(now, before);
        ASSERT_EQ(now.size(), before.size());
        ASSERT_GE(running, 5);
        ASSERT_GE(std::ssize(now) - running, 10);
        before = now;
    }
}

TEST_F(LobbyServerTest, PlayNowSeatsThePlayerInEveryRange) {
    // Enough chips that no range is refused for lack of them.
    player.Chips = 100'000'000;
    for (const Json& range : welcome.at("play_now_ranges")) {
        ASSERT_EQ(client.Ask("lo_8", {{"range_min", range.at("min")}, {"range_max", range.at("max")}}).at("result"), 0);
        const Json joined = client.Take("lo_3");
        EXPECT_GE(joined.at("pos"), 0);
        EXPECT_GE(joined.at("table").at("cost"), range.at("min"));
        EXPECT_LE(joined.at("table").at("cost"), range.at("max"));
        EXPECT_EQ(joined.at("saloon_id"), tables.Of(player)->Settings().SaloonId);
    }
}

TEST_F(LobbyServerTest, PlayNowHeedsFiltersAndChipsAndEchoesWhatItCannotFind) {
    server.Get<Crowd>().Disperse();
    // None of the three will do: the first is full, the second costs all the player's chips, and
    // the third is a duel, which filter_duel 0 rules out. With -1 the duel is found.
    tables.Open({.Cost = 1000, .SaloonId = 1}, 4);
    tables.Open({.Cost = player.Chips, .SaloonId = 2}, 2);
    const int duel = tables.Open({.Cost = 1000, .IsDuel = true, .SaloonId = 1}, 1).Id();

    const Json refusal = client.Ask("lo_8", {{"range_min", 500}, {"filter_duel", 0}});
    EXPECT_EQ(refusal.at("result"), 80008001);
    EXPECT_EQ(refusal.at("range_min"), 500);
    EXPECT_EQ(refusal.at("filter_duel"), 0);
    EXPECT_FALSE(refusal.contains("range_max"));

    client.Ask("lo_8", {{"filter_duel", -1}});
    EXPECT_EQ(player.TableId, duel);
}

TEST_F(LobbyServerTest, SaloonsRefuseWhatDoesNotBelongInThem) {
    server.Get<Crowd>().Disperse();
    const Saloon& first = server.Get<Saloons>().All().front();
    const Saloon& dearest = server.Get<Saloons>().All().back();
    const Json refusal = client.Ask("lo_2", {{"saloon_id", dearest.Id}});
    EXPECT_EQ(refusal.at("result"), 80008002);
    EXPECT_EQ(refusal.at("min_entry"), dearest.MinEntry);
    EXPECT_EQ(player.SaloonId, 0);

    EXPECT_EQ(Create(first.TableMin - 1), 80008004);
    EXPECT_EQ(Create(first.TableMax + 1), 80008005);
    EXPECT_EQ(Create(dearest.TableMin, dearest.Id), 80008001);
    // Three tables waiting at one cost are enough to refuse another at that cost, while a
    // different cost is still accepted.
    for (int i = 0; i < 3; ++i) tables.Open({.Cost = first.TableMin, .SaloonId = first.Id}, 2);
    EXPECT_EQ(Create(first.TableMin), 80008002);
    EXPECT_EQ(Create(first.TableMax), Success);
}

TEST_F(LobbyServerTest, AFriendsTableIsJoinedOrWatched) {
    const auto follow = [&](const Account& other) {
        client.Ask("lo_4", {{"pl_fb_id", other.UserId}});
        return client.Take("lo_3");
    };
    EXPECT_EQ(follow(player).at("result"), Tables::TableNotFound);
    // With four seated there is no room, so the player watches at position -1; with two seated he
    // gets a seat.
    EXPECT_EQ(follow(*tables.Open({}, 4).PlayerAt(0)).at("pos"), -1);
    const Json joined = follow(*tables.Open({}, 2).PlayerAt(0));
    EXPECT_GE(joined.at("pos"), 0);
    EXPECT_TRUE(joined.contains("to_fr"));
}

}  // namespace
}  // namespace velmora::server
