/*
 * Runs a pretend store in which a purchase is an entry in _unfinished that coroutines carry
 * forward. Buy adds the entry, TakePayment waits for the player's answer, and Settle records the
 * outcome, saves the list and raises OnTransactionStateChanged; a deferred payment goes through
 * Settle again once ApproveLater has waited. The coroutines hold a transaction's id and not a
 * reference, since the list may change while they are suspended. Finish removes the entry; until
 * then, paid and deferred ones are kept in a JSON file.
 */
#include "platform/Store.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "platform/Files.h"
#include "platform/identity/Crypto.h"

namespace velmora {
namespace {

/// A checksum stands in for a real store's signature; the local server checks the same one.
void Sign(StoreTransaction& transaction) {
    transaction.PurchaseData =
        Json{{"transaction", transaction.Id}, {"product", transaction.ProductId}, {"tag", transaction.Tag}}.dump();
    transaction.Signature = "simulated:" + Crypto::Sha256Hex(transaction.PurchaseData);
}

}  // namespace

SimulatedStore::SimulatedStore(std::filesystem::path file) : _file(std::move(file)) {
    if (!Guarded("Reading the store's transactions", [this] { Load(); })) {
        // Set aside, so that the next save cannot overwrite what may still be rescued.
        std::error_code ignored;
        // The random suffix keeps an earlier copy from being in the way, and the error code lets
        // construction go on when the copying fails.
        std::filesystem::copy_file(_file, _file.string() + ".damaged-" + Crypto::RandomHex(4), ignored);
    }
    // The file holds no approval time, so the wait starts anew: a payment 20 seconds into its 30
    // waits the full 30 again.
    for (const auto& transaction : _unfinished) {
        if (transaction.State == TransactionState::Deferred) ApproveLater(transaction.Id);
    }
}

void SimulatedStore::Initialize(std::vector<StoreProductDefinition> definitions) {
    AnswerInitialization(std::move(definitions));
}

Task<> SimulatedStore::AnswerInitialization(std::vector<StoreProductDefinition> definitions) {
    co_await NextFrame();
    StoreInitialization result;
    for (const auto& definition : definitions) {
        if (definition.StoreProductId.empty()) {
            result.InvalidProductIds.push_back(definition.Id);
        } else if (std::ranges::count(result.Products, definition.StoreProductId, &StoreProduct::Id) == 0) {
            // The first definition with a given store id supplies the title and price; later ones
            // with that id are dropped.
            result.Products.push_back({definition.StoreProductId, definition.Title, definition.PriceLabel});
        }
    }
    OnInitialized.Raise(result);
}

void SimulatedStore::Buy(const StoreProduct& product, const std::string& tag) {
    _unfinished.push_back({.Id = "SIM." + Crypto::RandomHex(10), .ProductId = product.Id, .Tag = tag});
    TakePayment(product, _unfinished.back().Id);
}

Task<> SimulatedStore::TakePayment(StoreProduct product, std::string transactionId) {
    co_await NextFrame();
    // Shared with the prompt's Answer, which a listener may still hold after this coroutine has
    // ended.
    const auto outcome = std::make_shared<std::optional<Outcome>>();
    if (!AllowsPayments) {
        *outcome = Outcome::Fail;
    } else if (!OnPrompt.HasListeners()) {
        *outcome = Outcome::Cancel;
    } else {
        // value_or keeps the first answer: Pay followed by Cancel stays Pay.
        OnPrompt.Raise({product, [outcome](Outcome answer) { *outcome = outcome->value_or(answer); }});
    }
    co_await WaitUntil([outcome] { return outcome->has_value(); });

    switch (**outcome) {
        case Outcome::Pay: Settle(transactionId, TransactionState::Purchased); break;
        case Outcome::Fail: Settle(transactionId, TransactionState::Failed, "The payment was declined."); break;
        case Outcome::Cancel: Settle(transactionId, TransactionState::Failed, "The payment was cancelled."); break;
        case Outcome::Defer:
            Settle(transactionId, TransactionState::Deferred);
            ApproveLater(transactionId);
            break;
    }
}

Task<> SimulatedStore::ApproveLater(std::string transactionId) {
    co_await WaitUntil([due = Clock::UtcNow() + ApprovalTime] { return Clock::UtcNow() >= due; });
    Settle(transactionId, TransactionState::Purchased);
}

void SimulatedStore::Settle(const std::string& transactionId, TransactionState state, std::string error) {
    const auto transaction = std::ranges::find(_unfinished, transactionId, &StoreTransaction::Id);
    // An entry finished while its approval was pending is gone: nothing is settled and no event is
    // raised.
    if (transaction == _unfinished.end()) return;
    transaction->State = state;
    transaction->Error = std::move(error);
    // Signed before the event, so listeners see the signature; it is not saved, and Load computes
    // it again.
    if (state == TransactionState::Purchased) Sign(*transaction);
    // A payment that cannot be recorded is not taken.
    if (!Guarded("Saving the store's transactions", [this] { Save(); })) {
        transaction->State = TransactionState::Failed;
        transaction->Error = "The payment could not be recorded.";
    }
    // Listeners receive a copy, so one may call Finish from within the event, which erases this
    // entry.
    OnTransactionStateChanged.Raise({*transaction});
}

void SimulatedStore::Finish(const StoreTransaction& transaction) {
    // The id is copied because erase_if moves entries as it runs, and the argument could be one of
    // them.
    std::erase_if(_unfinished, [id = transaction.Id](const StoreTransaction& open) { return open.Id == id; });
    Guarded("Saving the store's transactions", [this] { Save(); });
}

void SimulatedStore::Load() {
    const auto content = Files::Read(_file);
    if (!content) return;
    for (const Json& row : Json::parse(*content)) {
        StoreTransaction transaction{.Id = row.at("id"), .ProductId = row.at("product"), .Tag = row.at("tag")};
        transaction.State = row.at("paid").get<bool>() ? TransactionState::Purchased : TransactionState::Deferred;
        if (transaction.State == TransactionState::Purchased) Sign(transaction);
        _unfinished.push_back(std::move(transaction));
    }
}

void SimulatedStore::Save() const {
    Json rows = Json::array();
    for (const auto& transaction : _unfinished) {
        const bool isPaid = transaction.State == TransactionState::Purchased;
        // Purchasing and failed entries are left out, so one flag tells the rest apart: a
        // purchased, a failed and a deferred entry give two rows, with paid true and false.
        if (!isPaid && transaction.State != TransactionState::Deferred) continue;
        rows.push_back(
            {{"id", transaction.Id}, {"product", transaction.ProductId}, {"tag", transaction.Tag}, {"paid", isPaid}});
    }
    Files::Replace(_file, rows.dump(2));
}

}  // namespace velmora
