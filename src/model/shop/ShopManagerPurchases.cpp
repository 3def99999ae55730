/*
 * Takes a purchase from the tap to its finished transaction. BuyProduct asks the server for an
 * order, ContinuePurchase starts the store's payment for it, and a paid transaction is sent to the
 * server for verification. MarkPurchaseVerified or PurchaseWasProcessedBefore then finishes it
 * with the store. _pendingTransactions ties these steps together: an entry is added when
 * verification is requested and removed on finishing, which keeps repeated sweeps from sending the
 * same transaction twice over one connection.
 */
#include <algorithm>

#include "core/DeviceServices.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/ShopManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// The check comes before the order, so the server is not asked for one that this device could not
// pay.
void OrderIfPayable(const std::string& inAppProductId) {
    if (ShopManager::CanMakePayments()) return UserServices::CreateMobileOrder(inAppProductId);
    ViewManager::Instance()->Alert(Localised("Cannot make payments"), Localised("User cannot make payments."));
}

}  // namespace

bool ShopManager::CanMakePayments() {
    return DeviceServices::Billing->CanMakePayments();
}

// A screen's copy of a record may be older than its linking, so both of these ask the catalogue.
void ShopManager::BuyProduct(const InAppProductData& product) {
    // Only the id is taken from the caller's record; the link is looked up afresh.
    if (FindBillingProduct(product.InAppProductId)) return OrderIfPayable(product.InAppProductId);
    const std::string problem = product.InAppProductId + " is not linked with any billing product.";
    Log::Error("{}", problem);
    ViewManager::Instance()->TestAlert("Not Linked", problem);
    // Registering again may bring the missing link, but this purchase is not resumed: the player
    // has to tap again.
    InitBillingService();
}

void ShopManager::BuyProduct(const DealProductData& deal) {
    // IsDeal comes first because it also proves that _deal holds a value. A deal that has been
    // replaced or removed since the screen opened is ignored.
    if (IsDeal(deal.InAppProductId) && _deal->IsLinked()) OrderIfPayable(deal.InAppProductId);
}

void ShopManager::ContinuePurchase(const std::string& orderId, const std::string& inAppProductId) {
    const auto product = FindBillingProduct(inAppProductId);
    // Checked before anything is stored, so an unknown product leaves the last order as it was.
    if (!product) return Log::Error("The store has no product {} for order {}.", inAppProductId, orderId);
    // Remembered before Buy, because RequestVerification falls back on this pair when a
    // transaction carries no tag.
    _lastOrderId = orderId;
    _lastOrderProductId = inAppProductId;
    ViewManager::Instance()->ShowLoader(Localised("Shop.Warning.DontCloseApp"));
    // If the purchase could not be started, no transaction may ever report back, so the loader is
    // taken down here.
    if (!Guarded("Starting a purchase", [&] { DeviceServices::Billing->Buy(*product, orderId); })) {
        ViewManager::Instance()->HideLoader();
    }
}

void ShopManager::OnTransactionStateChange(const std::vector<StoreTransaction>& transactions) {
    for (const auto& transaction : transactions) {
        Log::Info("Transaction {} is in state {}. {}", transaction.Id, static_cast<int>(transaction.State),
                  transaction.Error);
        // A failed payment is finished without asking the server, and a purchased one starts a
        // sweep over all unfinished transactions. For other states, such as Purchasing, continue
        // moves on to the next transaction and so leaves the loader up.
        switch (transaction.State) {
            case TransactionState::Failed: FinishTransaction(transaction, false); break;
            case TransactionState::Purchased: VerifyPendingTransactions(); break;
            case TransactionState::Deferred: break;
            default: continue;
        }
        ViewManager::Instance()->HideLoader();
    }
}

void ShopManager::VerifyPendingTransactions() {
    for (const auto& transaction : DeviceServices::Billing->UnfinishedTransactions()) {
        // Not paid yet: the server could only refuse it.
        if (transaction.State == TransactionState::Purchasing || transaction.State == TransactionState::Deferred) {
            continue;
        }
        if (transaction.State == TransactionState::Failed) {
            FinishTransaction(transaction, false);
        } else if (GetPendingTransaction(transaction.Id)) {
            Log::Info("Transaction {} is already being verified.", transaction.Id);
        } else {
            // Guarded one by one, so a transaction that throws does not keep the rest from being
            // verified.
            Guarded("Verifying a transaction", [&] { RequestVerification(transaction); });
        }
    }
}

void ShopManager::RequestVerification(const StoreTransaction& transaction) {
    std::string orderId = transaction.Tag;
    // The transaction's own tag wins. The last order stands in only for the same product: after an
    // order for product A, an untagged transaction for A uses it, while one for B is left without
    // an order id.
    if (orderId.empty() && transaction.ProductId == _lastOrderProductId) orderId = _lastOrderId;
    // It is paid for, so it stays with the store.
    if (orderId.empty() || orderId == "null") return Log::Error("Order id is null! Transaction {}", transaction.Id);

    const PurchaseProof proof{.TransactionId = transaction.Id,
                              .ProductId = transaction.ProductId,
                              .Tag = transaction.Tag,
                              .PurchaseData = transaction.PurchaseData,
                              .Signature = transaction.Signature,
                              .Receipt = transaction.Receipt};
    const int platform = UserManager::Instance()->PlatformId();
    if (platform == Platform::Ios) UserServices::VerifyIOSPurchase(proof, orderId);
    if (platform == Platform::Android) UserServices::VerifyAndroidPurchase(proof, orderId);
    // Added only after the request has gone out. If sending throws, the transaction stays unlisted
    // and the next sweep tries it again.
    _pendingTransactions.push_back(transaction);
}

Task<> ShopManager::ResendVerifications() {
    // The list covers one connection only. Left in place, the old entries would make the sweep
    // below skip transactions as already being verified.
    _pendingTransactions.clear();
    // The new connection takes requests only once its own handler has run to the end.
    co_await NextFrame();
    VerifyPendingTransactions();
}

void ShopManager::MarkPurchaseVerified(const std::string& transactionId, bool isVerified,
                                       const std::optional<std::string>& giftedUser) {
    // This is a copy, which matters below: FinishTransaction removes the list's entry, and the
    // product id is still needed after that.
    const auto transaction = GetPendingTransaction(transactionId);
    if (!transaction) return Log::Error("No pending transaction has the id {}.", transactionId);
    FinishTransaction(*transaction, isVerified);
    if (isVerified) AnnouncePurchase(transaction->ProductId, giftedUser);
}

// Finishes the transaction as a success but announces nothing, so the player sees no second
// confirmation.
void ShopManager::PurchaseWasProcessedBefore(const std::string& transactionId) {
    const auto transaction = GetPendingTransaction(transactionId);
    if (!transaction) return Log::Error("No pending transaction has the id {}.", transactionId);
    FinishTransaction(*transaction, true);
}

// Takes its own copy, on which the verdict is recorded for the store. The entry is removed even if
// Finish throws, so a transaction that the store still lists can be verified again later.
void ShopManager::FinishTransaction(StoreTransaction transaction, bool isVerified) {
    transaction.VerificationState = isVerified ? ReceiptVerificationState::Success : ReceiptVerificationState::Failed;
    Guarded("Finishing a transaction", [&] { DeviceServices::Billing->Finish(transaction); });
    RemoveFromPendingTransactions(transaction.Id);
}

void ShopManager::AnnouncePurchase(const std::string& inAppProductId, const std::optional<std::string>& giftedUser) {
    auto* views = ViewManager::Instance();
    // Copied out before the deal is reset below, since the product may come from the deal itself.
    const auto product = FindProductWithInAppProductId(inAppProductId);
    if (product && (product->IsChips() || product->IsGems())) {
        views->Show(ViewKey::Purchased, PurchasedViewExtras{*product, giftedUser});
    }
    if (!IsDeal(inAppProductId)) return;
    views->Hide(ViewKey::Deal);
    // A deal can be bought once. It is cleared before the event, so listeners already find
    // HasDealProduct false.
    _deal.reset();
    OnDealProductUpdated.Raise();
}

std::optional<StoreTransaction> ShopManager::GetPendingTransaction(const std::string& transactionId) const {
    const auto found = std::ranges::find(_pendingTransactions, transactionId, &StoreTransaction::Id);
    return found == _pendingTransactions.end() ? std::nullopt : std::optional(*found);
}

void ShopManager::RemoveFromPendingTransactions(const std::string& transactionId) {
    // An id that is not listed is fine: failed payments come through here without ever having been
    // sent for verification.
    std::erase_if(_pendingTransactions, [&](const StoreTransaction& pending) { return pending.Id == transactionId; });
}

}  // namespace velmora
