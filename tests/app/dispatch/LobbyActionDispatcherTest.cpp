/*
 * Gives LobbyActionDispatcher hand-written replies and checks how it reacts: by changing the
 * lobby's state, by sending a request of its own or by offering chips. Reply wraps a body in the
 * command and result that the dispatcher reads, and the OfferChips hook notes the amount in
 * needed. LobbyFixture supplies the lobby, the user and the last request sent.
 */
#include "app/dispatch/LobbyActionDispatcher.h"

#include "model/lobby/LobbyFixture.h"
#include "model/lobby/LobbyServices.h"
#include "model/shop/ShopManager.h"
#include "model/vip/VipLevelData.h"

namespace velmora {
namespace {

struct LobbyDispatcherTest : LobbyFixture {
    LobbyDispatcherTest() {
        Scene::Root()->AddChild("dispatcher")->Add<LobbyActionDispatcher>();
        // The shop sets this hook as it wakes, so it must be awake first.
        ShopManager::Instance();
        ViewManager::Ask.OfferChips = [this](std::int64_t amount) {
            needed = amount;
            return std::any();
        };
    }

    void Reply(const char* command, int result, Json body = Json::object()) {
        // The body must be an object; a command or result already in it is overwritten.
        body.update({{"_c", command}, {"result", result}});
        Receive(body.dump());
    }

    // The last amount offered. It isn't reset between replies, so a test that loops over cases
    // needs a different amount in each.
    std::int64_t needed = 0;
};

TEST_F(LobbyDispatcherTest, EveryAnswerEndsASaloonChange) {
    // Success comes last because the loop expects no current saloon at the start of each round.
    for (const int result : {Results::JoinSaloonNotEnoughChips, Results::Fail, Results::Success}) {
        EXPECT_EQ(lobby.CurrentSaloon(), nullptr);
        LobbyServices::JoinSaloon(3);
        Reply("lo_2", result, {{"saloon_id", 3}, {"min_entry", 10'000}});
        EXPECT_FALSE(lobby.IsChangingSaloon());
    }
    // Success carries the same min_entry, so the amount shows that chips were offered but not by
    // which answer.
    EXPECT_EQ(needed, 10'000);
    EXPECT_EQ(lobby.CurrentSaloon()->Id, 3);
}

TEST_F(LobbyDispatcherTest, AListWithoutTablesLeadsToTheOptimumSaloon) {
    // A refused list is answered with a request to join a saloon, here the one with id 2.
    Reply("lo_6", Results::Fail);
    const Json request = LastRequest();
    EXPECT_EQ(request.at("_c"), "lo_2");
    EXPECT_EQ(request.at("saloon_id"), 2);
}

TEST_F(LobbyDispatcherTest, ARefusedSeatOffersTheMissingChips) {
    // A cost decides before min_entry does: 1000 needs 2500 chips, and the 7 is ignored. Without a
    // cost the min_entry of 7000 is the amount, and the largest cost stays at INT64_MAX instead of
    // overflowing.
    const std::pair<Json, std::int64_t> cases[] = {
        {{{"cost", 1000}, {"min_entry", 7}}, 2500}, {{{"min_entry", 7000}}, 7000}, {{{"cost", INT64_MAX}}, INT64_MAX}};
    for (const auto& [body, amount] : cases) {
        Reply("lo_3", Results::JoinTableNotEnoughChips, body);
        EXPECT_EQ(needed, amount);
    }
}

TEST_F(LobbyDispatcherTest, PlayNowCreatesATableOnlyWithChipsForTheRange) {
    const Json colouredRange{{"range_min", 1000}, {"range_max", 5000}, {"filter_colored", 1}};
    // One chip below the 2400 that this range calls for, so no request goes out.
    user.SetChips(2399);
    Reply("lo_8", Results::PlayNowTableNotFound, colouredRange);
    EXPECT_TRUE(LastRequest().is_null());

    user.SetChips(2400);
    Reply("lo_8", Results::PlayNowTableNotFound, colouredRange);
    const Json request = LastRequest();
    EXPECT_EQ(request.at("_c"), "lo_5");
    EXPECT_EQ(request.at("cost"), 1000);
    EXPECT_EQ(request.at("saloon_id"), 2);
    EXPECT_EQ(request.at("is_colored"), true);
}

TEST_F(LobbyDispatcherTest, PlayNowMakesATeamedTableOnlyForAVipWhoMay) {
    const auto level = std::make_shared<VipLevelData>();
    UserManager::VipLevelByPoints = [level](int) { return level; };
    user.SetVipPoints(0);
    for (const bool may : {false, true}) {
        // The hook hands out this same shared level, so the change takes effect for the next
        // reply.
        level->CanCreateTeamed = may;
        // Both filters are set: a player who may create teamed tables gets one, and another gets a
        // duel instead.
        Reply("lo_8", Results::PlayNowTableNotFound, {{"filter_team", 1}, {"filter_duel", 1}});
        const Json request = LastRequest();
        EXPECT_EQ(request.at("is_teamed"), may);
        EXPECT_EQ(request.at("is_duel"), !may);
    }
}

TEST_F(LobbyDispatcherTest, OnlySomeRefusalsOfAnEventTableLeaveTheEvent) {
    std::vector<int> leftOn;
    int result = 0;
    const Subscription noting = LobbyManager::OnLeftGameEvent.Subscribe([&] { leftOn.push_back(result); });
    // The loop counts in the variable that the subscriber reads, so leftOn collects the very codes
    // that ended the event. 80008003, 80008004 and 80008008 are missing from it, as they keep the
    // player in.
    for (result = 80008001; result <= 80008008; ++result) Reply("lo_13", result, {{"min_entry", 9000}});
    EXPECT_EQ(leftOn, (std::vector{80008001, 80008002, 80008005, 80008006, 80008007}));
    EXPECT_EQ(needed, 9000);
}

}  // namespace
}  // namespace velmora
