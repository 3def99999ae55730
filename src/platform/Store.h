#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Task.h"

namespace velmora {

/// A consumable that the game wants to sell.
struct StoreProductDefinition {
    std::string Id;
    std::string StoreProductId;
    std::string Title;
    /// For a store that has no price list of its own.
    std::string PriceLabel;
};

struct StoreProduct {
    /// The store product id.
    std::string Id;
    std::string Title;
    std::string PriceLabel;
};

struct StoreInitialization {
    std::vector<StoreProduct> Products;
    std::vector<std::string> InvalidProductIds;
    std::optional<std::string> Error;
};

enum class TransactionState { Purchasing, Purchased, Failed, Restored, Deferred, Refunded };
enum class ReceiptVerificationState { NotDetermined, Success, Failed };

struct StoreTransaction {
    std::string Id;
    TransactionState State = TransactionState::Purchasing;
    std::string Error;
    /// The store product id.
    std::string ProductId;
    std::string Tag;
    /// iOS only.
    std::string Receipt;
    /// Android only.
    std::string PurchaseData;
    std::string Signature;
    ReceiptVerificationState VerificationState = ReceiptVerificationState::NotDetermined;
};

/// The platform's store. It answers through the events, always on a later frame.
class Store {
public:
    static inline Event<StoreInitialization> OnInitialized;
    static inline Event<std::vector<StoreTransaction>> OnTransactionStateChanged;

    virtual ~Store() = default;

    virtual void Initialize(std::vector<StoreProductDefinition> definitions) = 0;
    virtual bool CanMakePayments() const = 0;
    /// Buys one; the tag comes back in the transaction.
    virtual void Buy(const StoreProduct& product, const std::string& tag) = 0;
    /// Also those of earlier runs.
    virtual std::vector<StoreTransaction> UnfinishedTransactions() const = 0;
    virtual void Finish(const StoreTransaction& transaction) = 0;
};

/// The desktop's store: no money changes hands, and the player chooses how each payment ends.
class SimulatedStore : public Store, public Trackable {
public:
    enum class Outcome { Pay, Defer, Fail, Cancel };

    /// The payment sheet that a real store would put over the game.
    struct Prompt {
        StoreProduct Product;
        /// Only the first call counts.
        std::function<void(Outcome)> Answer;
    };

    /// A prompt that nobody listens for is cancelled.
    static inline Event<Prompt> OnPrompt;
    static inline bool AllowsPayments = true;
    /// How long a deferred payment waits for its approval.
    static constexpr TimeSpan ApprovalTime = 30s;

    /// Paid and deferred transactions are kept in `file` until they are finished.
    explicit SimulatedStore(std::filesystem::path file);

    void Initialize(std::vector<StoreProductDefinition> definitions) override;
    bool CanMakePayments() const override { return AllowsPayments; }
    void Buy(const StoreProduct& product, const std::string& tag) override;
    std::vector<StoreTransaction> UnfinishedTransactions() const override { return _unfinished; }
    void Finish(const StoreTransaction& transaction) override;

private:
    Task<> AnswerInitialization(std::vector<StoreProductDefinition> definitions);
    Task<> TakePayment(StoreProduct product, std::string transactionId);
    Task<> ApproveLater(std::string transactionId);
    void Settle(const std::string& transactionId, TransactionState state, std::string error = {});
    void Load();
    void Save() const;

    std::filesystem::path _file;
    std::vector<StoreTransaction> _unfinished;
};

}  // namespace velmora
