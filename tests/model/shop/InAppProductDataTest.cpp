/*
 * Checks how shop records are read from incomplete JSON and how the piggy bank derives its ratios.
 * The records differ in strictness: a product keeps the fields read before a missing key, a list
 * of spins ends at its first bad entry, and a piggy bank throws.
 */
#include "model/shop/InAppProductData.h"

#include <gtest/gtest.h>

#include "core/JsonExtensions.h"

namespace velmora {
namespace {

TEST(StoreRecords, AProductKeepsWhatWasReadBeforeAMissingKey) {
    const auto product = InAppProductData::FromJson(Json::parse(
        R"({"id": 3, "name": "n", "amount": 0, "chips": 500, "normal_chips": 7, "price": 9, "price_label": "8,99",
            "vip_points": 4})"));
    // amount is present, so its 0 stands and the 500 under chips is not used.
    EXPECT_EQ(product.Amount, 0);
    EXPECT_EQ(product.NormalAmount, 7);
    EXPECT_TRUE(product.IsChips());
    EXPECT_EQ(product.PriceLabel, "8,99");
    // vip_points is in the JSON, but it is read after a key that is missing, so the field keeps
    // its default.
    EXPECT_EQ(product.VipPoints, 0);
}

TEST(StoreRecords, AListOfMegaSpinsEndsAtItsFirstBadEntry) {
    // The second entry lacks an id, which also drops the valid third. The reward of five billion
    // does not fit in 32 bits.
    const Json list = Json::parse(R"([
        {"id": 1, "display_name": "a", "tier": 1,
         "rewards": [{"id": 1, "reward_amount": 5000000000, "reward_type": "chip", "is_mega": true}]},
        {"display_name": "b", "tier": 2, "rewards": []},
        {"id": 3, "display_name": "c", "tier": 3, "rewards": []}])");
    const auto spins = MegaSpin::FromJArray(&list);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].MaxReward(), 5'000'000'000);
    EXPECT_EQ(spins[0].Rewards.at(0).DropPercentage(), 12.5);
}

TEST(StoreRecords, PiggyRatiosHoldForEveryShapeOfBank) {
    const struct {
        std::int64_t Min, Deposit, Max;
        float Ratio, MinRatio, FromMin;
        int Extra;
    } cases[] = {
        {100, 150, 500, 0.3f, 0.2f, 0.125f, 50},
        {100, 700, 500, 1, 0.2f, 1, 400},
        {0, 50, 100, 0.5f, 0, 0.5f, 0},
        {0, 0, 0, 1, 1, 1, 0},
        {100, 100, 100, 1, 1, 1, 0},
        {100, 50, 100, 0.5f, 1, 0, -50},
    };
    // For 100, 150, 500 the ratios are 150 / 500, 100 / 500 and 50 / 400, with 50 percent extra. A
    // deposit above the maximum is cut to it first, so 700 gives (500 - 100) / 100 = 400 percent.
    // Zero minimums and maximums must not cause a division by zero.
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", each.Min, each.Deposit, each.Max));
        const PiggyBankData bank{.MinDeposit = each.Min, .Deposit = each.Deposit, .MaxDeposit = each.Max};
        EXPECT_FLOAT_EQ(bank.DepositRatio(), each.Ratio);
        EXPECT_FLOAT_EQ(bank.MinDepositRatio(), each.MinRatio);
        EXPECT_FLOAT_EQ(bank.FillProgressFromMinDeposit(), each.FromMin);
        EXPECT_EQ(bank.ExtraChipsPercentage(), each.Extra);
    }
    EXPECT_THROW(PiggyBankData::FromJson({{"id", 1}}), JsonError);
}

}  // namespace
}  // namespace velmora
