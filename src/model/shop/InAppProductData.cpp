/*
 * Reads the shop's records from JSON and derives the figures shown with them, such as extra
 * percentages and fill ratios. Store products and deals guard themselves and come back partly
 * filled after a fault, while wheel rewards, mega spins and piggy banks let JsonError out to
 * whoever reads them. The arithmetic helpers at the top take care of zero divisors and of results
 * too large for an int.
 */
#include "model/shop/InAppProductData.h"

#include <algorithm>
#include <cmath>

#include "core/JsonExtensions.h"
#include "core/RecordLists.h"

namespace velmora {
namespace {

/// By how many whole percent `amount` lies above `base`.
int PercentAbove(std::int64_t amount, std::int64_t base) {
    // Just under the largest int, 2147483647. The clamp has to come before the cast, because
    // converting a float outside the range of int is undefined.
    constexpr float Largest = 2e9f;
    // Nothing can be measured against a base of zero, so the answer is 0 percent.
    if (base == 0) return 0;
    // 150 over a base of 120 gives 25. The cast cuts towards zero, so 100 over 120 gives -16, not
    // -17.
    const float percent = static_cast<float>(amount - base) / static_cast<float>(base) * 100;
    return static_cast<int>(std::clamp(percent, -Largest, Largest));
}

// The flag matters only for a whole of zero, where a division has no meaning: full then counts as
// 1 and anything else as 0.
float Ratio(std::int64_t part, std::int64_t whole, bool isFull) {
    if (whole == 0) return isFull ? 1 : 0;
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// Not negative, so that the difference of two cannot overflow.
std::int64_t GetDeposit(const Json& json, std::string_view key) {
    const std::int64_t amount = GetLong(json, key);
    if (amount < 0) throw JsonError(fmt::format("\"{}\" is negative", key));
    return amount;
}

}  // namespace

InAppProductData InAppProductData::FromJson(const Json& json) {
    InAppProductData product;
    Guarded("Reading a store product", [&] {
        product.Id = GetInt(json, "id");
        product.Name = GetString(json, "name");
        // Either pair of keys is accepted: amount wins over chips, and normal_amount over
        // normal_chips. Each pair is decided separately, and the fallback is 0.
        product.Amount = GetLong(json, HasKey(json, "amount") ? "amount" : "chips", 0);
        product.NormalAmount = GetLong(json, HasKey(json, "normal_amount") ? "normal_amount" : "normal_chips", 0);
        product.InAppProductId = GetString(json, "product_id", "");
        product.ProductCategoryId = GetInt(json, "product_category_id", BuyableProductCategory::Chips);
        product.Price = GetInt(json, "price");
        product.PriceLabel = GetString(json, "price_label");
        product.Platform = GetInt(json, "platform", 0);
        product.Tier = GetInt(json, "tier");
        product.VipPoints = GetInt(json, "vip_points");
    });
    return product;
}

std::vector<InAppProductData> InAppProductData::FromJArray(const Json* array) {
    return ReadUntilFailure<InAppProductData>(array, "Reading the store products");
}

// The prefix keeps a deal and a piggy bank with the same number apart: 7 gives DealChip_7 here and
// Piggy_7 there.
std::string DealProductData::IdForStore() const {
    return fmt::format("DealChip_{0}", Id);
}

std::string DealProductData::Name() const {
    return fmt::format("{0} Çip", Chips);
}

int DealProductData::ExtraChipsPercentage() const {
    return PercentAbove(Chips, NormalChips);
}

DealProductData DealProductData::FromJson(const Json& json) {
    DealProductData deal;
    Guarded("Reading a deal", [&] {
        // A reply without data holds no deal. It may say instead that the player has to wait, and
        // only then is the next time read.
        if (!HasKey(json, "data")) {
            deal.Wait = HasKey(json, "wait");
            if (deal.Wait) deal.NextAvailableAt = GetString(json, "next_available_at", "");
            return;
        }
        // The inner guard ends a fault within data, so the product below is still read. A fault
        // there in turn leaves the deal's own fields in place.
        Guarded("Reading a deal's data", [&] {
            const Json& data = GetJson(json, "data");
            deal.Id = GetInt(data, "id");
            deal.InAppProductId = GetString(data, "product_id");
            deal.Chips = GetInt(data, "chips");
            deal.NormalChips = GetInt(data, "normal_chips");
            deal.ExpiresAt = GetString(data, "expires_at");
            deal.PriceLabel = GetString(data, "price");
        });
        deal.ProductData = InAppProductData::FromJson(GetJson(json, "product"));
    });
    return deal;
}

std::vector<DealProductData> DealProductData::FromJArray(const Json* array) {
    return ReadUntilFailure<DealProductData>(array, "Reading the deals");
}

double LuckyWheelReward::DropPercentage() const {
    return std::nearbyint(static_cast<double>(DropRate * 100) * 10) / 10;
}

LuckyWheelReward LuckyWheelReward::FromJson(const Json& json) {
    return {.Id = GetInt(json, "id"),
            .RewardAmount = GetLong(json, "reward_amount"),
            .RewardType = GetString(json, "reward_type"),
            .IsMega = GetBool(json, "is_mega"),
            .MegaSpinId = GetInt(json, "mega_spin_id", 0),
            .DropRate = GetFloat(json, "drop_rate", DefaultDropRate)};
}

std::vector<LuckyWheelReward> LuckyWheelReward::FromJArray(const Json* array) {
    return ReadUntilFailure<LuckyWheelReward>(array, "Reading a wheel's rewards");
}

// Starts from 0, which is also the answer for a spin without rewards.
std::int64_t MegaSpin::MaxReward() const {
    std::int64_t largest = 0;
    for (const auto& reward : Rewards) largest = std::max(largest, reward.RewardAmount);
    return largest;
}

MegaSpin MegaSpin::FromJson(const Json& json) {
    // The store fields of either platform may be empty, and become an empty string instead of
    // reaching GetString.
    const auto optional = [&](const char* key) { return IsEmpty(json, key) ? std::string() : GetString(json, key); };
    return {.Id = GetInt(json, "id"),
            .DisplayName = GetString(json, "display_name"),
            .Tier = GetInt(json, "tier"),
            .Rewards = LuckyWheelReward::FromJArray(&GetJArray(json, "rewards")),
            .IosPriceLabel = optional("ios_price_label"),
            .IosIapId = optional("ios_iap_id"),
            .AndroidPriceLabel = optional("android_price_label"),
            .AndroidIapId = optional("android_iap_id")};
}

std::vector<MegaSpin> MegaSpin::FromJArray(const Json* array) {
    return ReadUntilFailure<MegaSpin>(array, "Reading the mega spins");
}

// A deposit of 300 with a maximum of 1200 gives 0.25. One above the maximum is held at 1, so a
// progress bar cannot overrun.
float PiggyBankData::DepositRatio() const {
    return Deposit > MaxDeposit ? 1 : Ratio(Deposit, MaxDeposit, IsFull());
}

float PiggyBankData::MinDepositRatio() const {
    return Ratio(MinDeposit, MaxDeposit, IsFull());
}

// Measures only the stretch between the two limits. With a minimum of 200 and a maximum of 1000, a
// deposit of 600 gives 400 / 800, or 0.5. The early return keeps the result from going negative.
float PiggyBankData::FillProgressFromMinDeposit() const {
    if (Deposit < MinDeposit) return 0;
    return Deposit > MaxDeposit ? 1 : Ratio(Deposit - MinDeposit, MaxDeposit - MinDeposit, IsFull());
}

// Chips above the maximum do not count: a deposit of 1500 with limits of 1000 and 1200 gives 20.
// Below the minimum the result is negative, so 500 gives -50.
int PiggyBankData::ExtraChipsPercentage() const {
    return PercentAbove(std::min(Deposit, MaxDeposit), MinDeposit);
}

std::string PiggyBankData::IdForStore() const {
    return fmt::format("Piggy_{0}", Id);
}

std::string PiggyBankData::Name() const {
    return fmt::format("Piggy Bank {0}", Tier);
}

// Not guarded, so a negative or unreadable deposit throws to the caller and no bank is returned.
// The ratios above subtract these amounts and rely on none being negative.
PiggyBankData PiggyBankData::FromJson(const Json& json) {
    PiggyBankData bank;
    bank.Id = GetInt(json, "id");
    bank.Tier = GetInt(json, "tier");
    bank.Deposit = GetDeposit(json, "deposit");
    bank.MinDeposit = GetDeposit(json, "min_deposit");
    bank.MaxDeposit = GetDeposit(json, "max_deposit");
    bank.PriceLabel = GetString(json, "price_label");
    bank.IapId = GetString(json, "android_iap_id");
    return bank;
}

}  // namespace velmora
