#pragma once

#include <span>

#include "core/Singleton.h"
#include "model/shop/InAppProductData.h"
#include "platform/Store.h"

namespace velmora {

/// Holds this login's store catalogue, and carries a purchase from the server's order, through the store's payment, to
/// the server's verdict. Only that verdict finishes a paid transaction.
class ShopManager : public MonoSingleton<ShopManager> {
public:
    /// The chips added.
    static inline Event<std::int64_t> OnPiggyBankUpdated;
    static inline Event<> OnPiggyBankChanged;
    static inline Event<> OnDealProductUpdated;

    /// The lucky wheel's model answers this with its own list, whose entries the shop then links.
    static inline std::function<std::span<MegaSpin>()> MegaSpinsOnSale;

    // The catalogue.
    void Init(const Json& products, const Json* deal, const Json* piggyBank);
    const std::vector<InAppProductData>& BuyableChipProducts() const { return _chipProducts; }
    const std::vector<InAppProductData>& BuyableGemProducts() const { return _gemProducts; }
    const std::optional<DealProductData>& DealChipProduct() const { return _deal; }
    bool HasDealProduct() const { return _deal.has_value(); }
    bool IsGiftingChipsEnabled() const { return _isGiftingChipsEnabled; }
    void SetIsGiftingChipsEnabled(bool isEnabled) { _isGiftingChipsEnabled = isEnabled; }
    /// The smallest chip package that is larger than that.
    std::optional<InAppProductData> SuggestProductToAchieve(std::int64_t chipsNeeded) const;
    /// What the player lacks for that many chips, with the package that covers it when there is one.
    NotEnoughChipsViewExtras ChipsOffer(std::int64_t chipsNeeded,
                                        std::shared_ptr<const GameTemplateData> gameTemplate = nullptr) const;
    bool IsInitializingBillingService() const { return _isInitializingBillingService; }

    // The piggy bank.
    const std::optional<PiggyBankData>& PiggyBank() const { return _piggyBank; }
    const std::optional<PiggyBankData>& NextPiggyBank() const { return _nextPiggyBank; }
    bool IsPiggyBankSupported() const { return _piggyBank.has_value(); }
    bool CanBreakPiggyBank() const { return _piggyBank && _piggyBank->IsUnlockEnabled(); }
    void UpdatePiggyProgress(const PiggyBankData& bank, std::int64_t amountDeposited);
    void LoadNextPiggyBank();
    static constexpr int TestPiggyBankCount = 8;
    static std::string TestPiggyBankId(int tier) { return fmt::format("ios.velmora.piggy.{0}", tier); }
    /// Puts one bank of every tier on sale; for testers only. Answers whether it did.
    bool EnableTestMode();
    const std::vector<PiggyBankData>& TestPiggyBanks() const { return _testPiggyBanks; }

    // Buying. Other sellers send UserServices::CreateMobileOrder themselves and join at ContinuePurchase.
    static bool CanMakePayments();
    void BuyProduct(const InAppProductData& product);
    void BuyProduct(const DealProductData& deal);
    void ContinuePurchase(const std::string& orderId, const std::string& inAppProductId);
    void MarkPurchaseVerified(const std::string& transactionId, bool isVerified,
                              const std::optional<std::string>& giftedUser = {});
    void PurchaseWasProcessedBefore(const std::string& transactionId);
    const std::string& LastOrderId() const { return _lastOrderId; }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    using BillingProductPtr = std::shared_ptr<const StoreProduct>;

    void InitBillingService();
    void OnInitializeStoreComplete(const StoreInitialization& result);
    void LinkBillingProduct(const BillingProductPtr& product);
    BillingProductPtr FindBillingProduct(const std::string& inAppProductId) const;
    std::optional<InAppProductData> FindProductWithInAppProductId(const std::string& inAppProductId) const;
    bool IsDeal(const std::string& inAppProductId) const { return _deal && _deal->InAppProductId == inAppProductId; }

    void OnTransactionStateChange(const std::vector<StoreTransaction>& transactions);
    void VerifyPendingTransactions();
    void RequestVerification(const StoreTransaction& transaction);
    Task<> ResendVerifications();
    void FinishTransaction(StoreTransaction transaction, bool isVerified);
    void AnnouncePurchase(const std::string& inAppProductId, const std::optional<std::string>& giftedUser);
    std::optional<StoreTransaction> GetPendingTransaction(const std::string& transactionId) const;
    void RemoveFromPendingTransactions(const std::string& transactionId);

    std::vector<InAppProductData> _chipProducts;
    std::vector<InAppProductData> _gemProducts;
    std::optional<DealProductData> _deal;
    std::optional<PiggyBankData> _piggyBank;
    std::optional<PiggyBankData> _nextPiggyBank;
    std::vector<PiggyBankData> _testPiggyBanks;
    bool _isGiftingChipsEnabled = false;
    bool _isInitializingBillingService = false;

    std::string _lastOrderId;
    std::string _lastOrderProductId;
    /// Sent for verification over the present connection, and not answered yet.
    std::vector<StoreTransaction> _pendingTransactions;
};

}  // namespace velmora
