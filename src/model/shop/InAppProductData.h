#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "engine/base/Json.h"

namespace velmora {

struct StoreProduct;

/// A package of chips or gems.
struct InAppProductData {
    int Id = 0;
    std::string Name;
    std::int64_t Amount = 0;
    std::int64_t NormalAmount = 0;
    /// The product's id in the platform store.
    std::string InAppProductId;
    int ProductCategoryId = 0;
    int Price = 0;
    /// Without the currency.
    std::string PriceLabel;
    int Platform = 0;
    /// From 1; picks the picture and the badges.
    int Tier = 0;
    int VipPoints = 0;
    std::shared_ptr<const StoreProduct> BillingProduct;

    std::string IdForStore() const { return std::to_string(Id); }
    bool IsLinked() const { return BillingProduct != nullptr; }
    bool IsChips() const { return ProductCategoryId == BuyableProductCategory::Chips; }
    bool IsGems() const { return ProductCategoryId == BuyableProductCategory::Gems; }
    bool IsMegaSpin() const { return ProductCategoryId == BuyableProductCategory::MegaSpin; }
    bool IsBestValue() const { return Tier == 8; }
    bool IsMostPopular() const { return Tier == 6; }

    /// A failure is logged, and what was read before it is kept.
    static InAppProductData FromJson(const Json& json);
    static std::vector<InAppProductData> FromJArray(const Json* array);
};

/// A limited-time chip deal, or the marker that the next one is being waited for.
struct DealProductData {
    int Id = 0;
    std::string InAppProductId;
    int Chips = 0;
    int NormalChips = 0;
    /// In the server's date form.
    std::string ExpiresAt;
    std::string PriceLabel;
    std::optional<InAppProductData> ProductData;
    bool Wait = false;
    std::string NextAvailableAt;
    std::shared_ptr<const StoreProduct> BillingProduct;

    std::string IdForStore() const;
    std::string Name() const;
    bool IsLinked() const { return BillingProduct != nullptr; }
    int ExtraChipsPercentage() const;

    /// A failure is logged, and what was read before it is kept.
    static DealProductData FromJson(const Json& json);
    static std::vector<DealProductData> FromJArray(const Json* array);
};

/// One slice of a wheel, free or mega.
struct LuckyWheelReward {
    static constexpr float DefaultDropRate = 0.125f;

    int Id = 0;
    std::int64_t RewardAmount = 0;
    std::string RewardType;
    bool IsMega = false;
    int MegaSpinId = 0;
    /// From 0 to 1.
    float DropRate = DefaultDropRate;

    /// To one decimal place.
    double DropPercentage() const;

    /// Throws JsonError.
    static LuckyWheelReward FromJson(const Json& json);
    /// Logs a failure and answers the elements before it.
    static std::vector<LuckyWheelReward> FromJArray(const Json* array);
};

/// A paid spin of the lucky wheel.
struct MegaSpin {
    int Id = 0;
    std::string DisplayName;
    int Tier = 0;
    std::vector<LuckyWheelReward> Rewards;
    std::string IosPriceLabel;
    std::string IosIapId;
    std::string AndroidPriceLabel;
    std::string AndroidIapId;
    std::shared_ptr<const StoreProduct> BillingProduct;

    std::string IdForStore() const { return "MegaSpin_" + std::to_string(Id); }
    const std::string& PlatformSpecificIapId() const { return AndroidIapId; }
    const std::string& PlatformSpecificPriceLabel() const { return AndroidPriceLabel; }
    std::int64_t MaxReward() const;

    /// Throws JsonError.
    static MegaSpin FromJson(const Json& json);
    /// Logs a failure and answers the elements before it.
    static std::vector<MegaSpin> FromJArray(const Json* array);
};

/// A bank that fills while the player plays, and can be bought once it holds its minimum.
struct PiggyBankData {
    int Id = 0;
    int Tier = 0;
    std::string IapId;
    std::int64_t MinDeposit = 0;
    std::int64_t Deposit = 0;
    std::int64_t MaxDeposit = 0;
    std::string PriceLabel;
    std::shared_ptr<const StoreProduct> BillingProduct;

    bool IsUnlockEnabled() const { return Deposit >= MinDeposit; }
    std::int64_t RequiredChipsForUnlocking() const { return MinDeposit - Deposit; }
    bool IsFull() const { return Deposit >= MaxDeposit; }
    // A ratio over an empty span is 1 for a full bank and 0 otherwise.
    float DepositRatio() const;
    float MinDepositRatio() const;
    float FillProgressFromMinDeposit() const;
    /// The bonus above the minimum; 0 when there is no minimum.
    int ExtraChipsPercentage() const;
    std::string IdForStore() const;
    std::string Name() const;

    /// Throws JsonError.
    static PiggyBankData FromJson(const Json& json);
};

/// The parameter of the purchase confirmation.
struct PurchasedViewExtras {
    InAppProductData InAppProduct;
    std::optional<std::string> GiftedUser;
};

struct GameTemplateData;

/// The parameter of the not-enough-chips offer.
struct NotEnoughChipsViewExtras {
    /// The chips still missing.
    std::int64_t ChipsRequired = 0;
    std::shared_ptr<const velmora::GameTemplateData> GameTemplateData;
    std::optional<InAppProductData> SuggestedProduct;
};

/// A price as it is shown everywhere.
inline std::string PriceText(const std::string& priceLabel) {
    return priceLabel + " TL";
}

}  // namespace velmora
