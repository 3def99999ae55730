/*
 * Checks the chest and reward records under a calendar that moves only on request. Small helpers
 * build the JSON a server would send, and the fixture passes it to the chest singleton as one
 * authorisation. The cases then look at costs, at unlocking and at what is left after a faulty
 * reply. Faults are partly logged and partly thrown, so both the captured log and the exceptions
 * are checked.
 */
#include <gtest/gtest.h>

#include "core/JsonExtensions.h"
#include "model/chests/ChestManager.h"
#include "model/lobby/LobbyRecords.h"
#include "model/rewards/RewardManager.h"
#include "support/LogCapture.h"

namespace velmora {
namespace {

Json Kind(int id, float gemsPerMinute = 0.5f) {
    return {
        {"id", id}, {"tier", id}, {"name", "Sandık"}, {"duration", 180}, {"unlock_gem_cost_per_minute", gemsPerMinute}};
}

// Without the unlock times that ReadyIn adds, a chest counts as locked.
Json Locked(int id, int kind = 1) {
    return {{"id", id}, {"chest_id", kind}, {"index", id - 1}};
}

Json ReadyIn(int id, TimeSpan left, int kind = 1) {
    Json chest = Locked(id, kind);
    chest.update({{"started_unlock_for_ms", 1000}, {"ready_in_ms", left.count()}, {"ads_remaining", 1}});
    return chest;
}

class ChestModel : public testing::Test {
protected:
    // A calendar that stands still keeps the time left from shrinking between building a chest and
    // checking it.
    ChestModel() { Clock::UseVirtualCalendar(DateTime(std::chrono::years(56))); }

    // By default kind 1 costs half a gem a minute and kind 2 nothing, which lets the cases tell
    // the rate from the minimum price.
    void Authorize(std::vector<Json> chests, std::vector<Json> info = {Kind(1), Kind(2, 0)}) {
        Chests.Authorized({{"chests", chests}, {"info", info}});
    }

    ChestManager& Chests = *ChestManager::Instance();
    LogCapture Logged;
};

TEST_F(ChestModel, TimeLeftDecidesTheCostAndTheAdvertisement) {
    // Under a minute is free, and from one minute on the price is at least 1, even at a rate of 0.
    // Fifteen minutes at 0.5 make 7.5, charged as 8. An advertisement needs more than 15 minutes
    // left, so one second decides. The extreme spans must not overflow when combined with the
    // calendar.
    const struct {
        TimeSpan Left;
        int Kind, Cost;
        bool IsReady, CanShorten;
    } cases[] = {{0s, 1, 0, true, false},
                 {59s, 1, 0, false, false},
                 {1min, 2, 1, false, false},
                 {15min, 1, 8, false, false},
                 {15min + 1s, 1, 8, false, true},
                 {90min + 59s, 1, 45, false, true},
                 {TimeSpan::min(), 1, 0, true, false},
                 {TimeSpan::max(), 2, 1, false, true}};
    Authorize({});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Left.count());
        const auto chest = UserChestData::FromJson(ReadyIn(1, each.Left, each.Kind));
        EXPECT_EQ(chest.UnlockNowCost(), each.Cost);
        EXPECT_EQ(chest.IsReadyToOpen(), each.IsReady);
        EXPECT_EQ(chest.IsUnlockInProgress(), !each.IsReady);
        EXPECT_EQ(chest.CanBeShortenedWithAd(), each.CanShorten);
    }
}

TEST_F(ChestModel, LockedChestsAreForgottenOnlyWhileNoneIsBeingUnlocked) {
    Authorize({Locked(1), ReadyIn(2, 1h)});
    EXPECT_FALSE(Chests.AreThereLockedChests());
    // Chest 2 is the one being unlocked, so it is another unlock for chest 1 but not for itself.
    // Once its hour is over, chest 1 counts as locked again.
    EXPECT_TRUE(Chests.IsAnotherUnlockInProgress(*Chests.FindUserChestDataWithId(1)));
    EXPECT_FALSE(Chests.IsAnotherUnlockInProgress(*Chests.FindUserChestDataWithId(2)));
    Clock::SkipCalendar(1h);
    EXPECT_TRUE(Chests.AreThereLockedChests());
}

TEST_F(ChestModel, ABadReplyKeepsWhatWasReadBeforeTheFault) {
    Json dropping = Kind(1);
    dropping["can_be_dropped_at"] = {101};
    // Chest 2 names kind 9, which the catalogue lacks. Reading ends there, so chest 1 is kept and
    // the sound chest 3 is lost as well.
    Authorize({Locked(1), Locked(2, 9), Locked(3)}, {dropping});
    EXPECT_NE(Logged.Errors().find("Exception at ChestManager.Init"), std::string::npos);
    EXPECT_EQ(Chests.UserChests().size(), 1u);
    EXPECT_EQ(Chests.GetChestsAvailableForGameTemplate({.Id = 101}).size(), 1u);
    EXPECT_TRUE(Chests.GetChestsAvailableForGameTemplate({.Id = 102}).empty());

    // This reply has no info and throws, so its 4 slots are not taken over and the limit stays at
    // 3.
    EXPECT_THROW(Chests.Authorized({{"chests", Json::array()}, {"slots", 4}}), JsonError);
    EXPECT_EQ(Chests.MaxSlots(), 3);
    EXPECT_THROW(Chests.ChestUpgraded(1, 2, 9, true), std::out_of_range);
    // The failed upgrade must leave the chest with the kind it had.
    EXPECT_EQ(Chests.UserChests().at(0)->Chest->Id, 1);
}

TEST_F(ChestModel, APlayerSentNullChestsOwnsNoneButKeepsTheCatalogue) {
    Authorize({Locked(1)});
    // Null counts as an empty list here, not as a fault, so nothing is logged.
    Chests.Authorized({{"chests", nullptr}, {"info", {Kind(1), Kind(2)}}});
    EXPECT_TRUE(Chests.UserChests().empty());
    EXPECT_EQ(Chests.GetChest(2)->Id, 2);
    EXPECT_EQ(Logged.Errors(), "");
}

TEST_F(ChestModel, GroupsDropRulesByRangeInOrderOfFirstAppearance) {
    // The rule without a drop forms no group. The two rules for 500 to 900 share the first group
    // in the order given, chest 2 before chest 1, and groups are not sorted by amount. Equal ends
    // are written as one number.
    Chests.SetChestDropRules({{.ChestId = 2, .MaxGameCost = 900, .MinGameCost = 500},
                              {.MaxGameCost = 7, .IsNoDrop = true},
                              {.ChestId = 3, .MaxGameCost = 100, .MinGameCost = 100},
                              {.ChestId = 1, .MaxGameCost = 900, .MinGameCost = 500}});
    const auto& groups = Chests.RangeGroupedChestDropRules();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].RangeText, "500 - 900");
    EXPECT_EQ(groups[0].ChestDropRules.at(1).ChestId, 1);
    EXPECT_EQ(groups[1].RangeText, "100");
}

TEST(RewardRecords, SurviveBadEntries) {
    LogCapture logged;
    const auto unclaimed = UnclaimedRewardData::FromJson({{"id", 7}, {"reward_type", "gem"}});
    EXPECT_EQ(unclaimed.Id, 7);
    // The type was sent but comes after a missing key, so it stays empty while the id is kept.
    EXPECT_EQ(unclaimed.RewardType, "");
    EXPECT_TRUE(FromUnclaimedRewardData(UnclaimedRewardData::FromJson({{"id", 7}, {"chips", 5}})).IsChip());

    const auto vault = [](int tokens) {
        return Json{{"id", 1}, {"color", "gold"}, {"reward_min", 1.9}, {"reward_max", 2}, {"tokens", tokens}};
    };
    auto* rewards = RewardManager::Instance();
    // The empty entry ends the reading, so the vault for 10 tokens never counts. The lowest price
    // is 50, and the later list with 80 does not raise it.
    rewards->Init(Json::array({vault(50), Json::object(), vault(10)}));
    EXPECT_EQ(rewards->Vaults().size(), 1u);
    rewards->Init(Json::array({vault(80)}));
    EXPECT_EQ(rewards->MinTokensForVault(), 50);
}

}  // namespace
}  // namespace velmora
