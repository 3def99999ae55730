/*
 * Builds the shop's catalogue from the server's JSON, registers it with the platform store, and
 * ties the store's answer back to the records. Init fills the lists and ends in
 * InitBillingService; the answer comes later through Store::OnInitialized, which links each
 * returned product and then sweeps up unfinished transactions. A record's BillingProduct stays
 * null until that answer, so looking one up can fail even for a known id. Replacing the piggy bank
 * registers the whole catalogue again.
 */
#include "model/shop/ShopManager.h"

#include <algorithm>

#include "core/DeviceServices.h"
#include "core/JsonExtensions.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// The span views the wheel model's own list, so a link written through it lands in that model.
// With no provider set it is empty, and loops and searches over it find nothing.
std::span<MegaSpin> MegaSpins() {
    return ShopManager::MegaSpinsOnSale ? ShopManager::MegaSpinsOnSale() : std::span<MegaSpin>{};
}

/// The first record with that store product id, or null.
template <class List, class IdOf>
auto* Find(List&& list, const std::string& inAppProductId, IdOf idOf) {
    // The result points into the list itself: a write through it changes the record, and it is
    // valid only until the list is cleared or grows.
    const auto found = std::ranges::find(list, inAppProductId, idOf);
    return found == list.end() ? nullptr : &*found;
}

// List is deduced as const inside const methods, so the same helper hands LinkBillingProduct a
// writable record and the lookups a read-only one.
template <class List>
auto* FindProduct(List& products, const std::string& inAppProductId) {
    return Find(products, inAppProductId, &InAppProductData::InAppProductId);
}

StoreProductDefinition Define(const PiggyBankData& bank) {
    return {bank.IdForStore(), bank.IapId, bank.Name(), bank.PriceLabel};
}

void InitializeStore(std::vector<StoreProductDefinition> definitions) {
    Guarded("Exception at initializing store.", [&] { DeviceServices::Billing->Initialize(std::move(definitions)); });
}

/// The screen manager's road goes to the shop instead when no package is large enough.
std::any OfferChips(std::int64_t neededAmount) {
    // neededAmount is the full sum wanted; ChipsOffer takes off what the player already holds.
    auto offer = ShopManager::Instance()->ChipsOffer(neededAmount);
    if (!offer.SuggestedProduct) return {};
    return offer;
}

}  // namespace

void ShopManager::WhenAwake() {
    ViewManager::Ask.OfferChips = OfferChips;
}

void ShopManager::WhenEnabled() {
    // Listening starts here, so the store's answers and the connection events reach the catalogue
    // without any screen being open.
    Listen(Store::OnInitialized, &ShopManager::OnInitializeStoreComplete);
    Listen(Store::OnTransactionStateChanged, &ShopManager::OnTransactionStateChange);
    Listen(UserActionEvents::WhenUserAuthorized, &ShopManager::ResendVerifications);
    Listen(NetworkManager::OnReconnectSuccessful, &ShopManager::ResendVerifications);
}

void ShopManager::Init(const Json& products, const Json* deal, const Json* piggyBank) {
    // Each part runs under its own guard, so a deal or bank that cannot be read does not cost the
    // packages, and the store is still initialised at the end.
    Guarded("Error at initializing buyable chip products.", [&] {
        _chipProducts.clear();
        _gemProducts.clear();
        // Whatever is not gems lands in the chip list, so that list may hold other categories too.
        // SuggestProductToAchieve therefore tests IsChips again.
        for (auto& product : InAppProductData::FromJArray(&products)) {
            (product.IsGems() ? _gemProducts : _chipProducts).push_back(std::move(product));
        }
    });
    Guarded("Error at initializing deal product.", [&] {
        // The old deal goes first, so an absent deal, or one without "data", leaves none on sale.
        _deal.reset();
        if (deal && HasKey(*deal, "data")) _deal = DealProductData::FromJson(*deal);
    });
    Guarded("Error at initializing piggy bank.", [&] {
        // Unlike the deal, an absent bank leaves the present one in place. The waiting bank is
        // dropped only after the new one has been read without throwing.
        if (!piggyBank) return;
        _piggyBank = PiggyBankData::FromJson(*piggyBank);
        _nextPiggyBank.reset();
    });
    InitBillingService();
}

void ShopManager::InitBillingService() {
    // Sets the flag and tests its old value in one step. An overlapping call only warns and
    // carries on, so the store still receives the newest catalogue.
    if (std::exchange(_isInitializingBillingService, true)) Log::Warning("The store is already being initialised.");
    std::vector<StoreProductDefinition> definitions;
    for (const auto* products : {&_chipProducts, &_gemProducts}) {
        for (const auto& product : *products) {
            definitions.push_back({product.IdForStore(), product.InAppProductId, product.Name, product.PriceLabel});
        }
    }
    for (const auto& spin : MegaSpins()) {
        definitions.push_back(
            {spin.IdForStore(), spin.PlatformSpecificIapId(), spin.DisplayName, spin.PlatformSpecificPriceLabel()});
    }
    if (_piggyBank) definitions.push_back(Define(*_piggyBank));
    if (_deal) definitions.push_back({_deal->IdForStore(), _deal->InAppProductId, _deal->Name(), _deal->PriceLabel});
    InitializeStore(std::move(definitions));
}

void ShopManager::OnInitializeStoreComplete(const StoreInitialization& result) {
    // Cleared on failure as well, since the attempt is over either way.
    _isInitializingBillingService = false;
    if (result.Error) {
        Log::Error("Store initialization failed with error. Error: {}", *result.Error);
    } else {
        for (const auto& product : result.Products) {
            if (UserManager::Instance()->IsTester()) Log::Info("Store product {}: {}", product.Id, product.Title);
            LinkBillingProduct(std::make_shared<const StoreProduct>(product));
        }
    }
    Log::Info("Products unknown to the store: {}", result.InvalidProductIds.size());
    for (const auto& id : result.InvalidProductIds) Log::Info("Unknown to the store: {}", id);
    // Runs after the linking, and also after a failed initialisation, because a payment left over
    // from an earlier session may still await the server's verdict.
    VerifyPendingTransactions();
}

void ShopManager::LinkBillingProduct(const BillingProductPtr& product) {
    const std::string& id = product->Id;
    if (auto* chips = FindProduct(_chipProducts, id)) {
        chips->BillingProduct = product;
        // The deal may share its store id with a chip package. The chain stops at the first match,
        // so the deal has to be linked here as well.
        if (IsDeal(id)) _deal->BillingProduct = product;
    } else if (auto* gems = FindProduct(_gemProducts, id)) {
        gems->BillingProduct = product;
    } else if (auto* spin = Find(MegaSpins(), id, &MegaSpin::PlatformSpecificIapId)) {
        spin->BillingProduct = product;
    } else if (_piggyBank && _piggyBank->IapId == id) {
        _piggyBank->BillingProduct = product;
    } else if (IsDeal(id)) {
        _deal->BillingProduct = product;
    } else if (auto* bank = Find(_testPiggyBanks, id, &PiggyBankData::IapId)) {
        // Test banks are tried last, so an id that is also in the regular catalogue links the
        // regular record.
        bank->BillingProduct = product;
    }
}

ShopManager::BillingProductPtr ShopManager::FindBillingProduct(const std::string& inAppProductId) const {
    // A known record that is not linked yet ends the search with null, so callers see unlinked and
    // unknown products alike.
    if (auto* chips = FindProduct(_chipProducts, inAppProductId)) return chips->BillingProduct;
    if (auto* gems = FindProduct(_gemProducts, inAppProductId)) return gems->BillingProduct;
    if (_piggyBank && _piggyBank->BillingProduct && _piggyBank->BillingProduct->Id == inAppProductId) {
        return _piggyBank->BillingProduct;
    }
    if (auto* bank = Find(_testPiggyBanks, inAppProductId, &PiggyBankData::IapId)) return bank->BillingProduct;
    if (IsDeal(inAppProductId)) return _deal->BillingProduct;
    if (auto* spin = Find(MegaSpins(), inAppProductId, &MegaSpin::PlatformSpecificIapId)) return spin->BillingProduct;
    return nullptr;
}

std::optional<InAppProductData> ShopManager::FindProductWithInAppProductId(const std::string& inAppProductId) const {
    if (auto* chips = FindProduct(_chipProducts, inAppProductId)) return *chips;
    if (auto* gems = FindProduct(_gemProducts, inAppProductId)) return *gems;
    // The deal's package is optional, so this can be empty even for the deal's id. Piggy banks and
    // mega spins are not looked up here.
    return IsDeal(inAppProductId) ? _deal->ProductData : std::nullopt;
}

std::optional<InAppProductData> ShopManager::SuggestProductToAchieve(std::int64_t chipsNeeded) const {
    std::optional<InAppProductData> smallest;
    for (const auto& product : _chipProducts) {
        // The package must be strictly larger. With 500, 1000 and 2000 on sale and 1000 needed,
        // the first two are skipped and 2000 is suggested.
        if (!product.IsChips() || product.Amount <= chipsNeeded) continue;
        if (!smallest || product.Amount < smallest->Amount) smallest = product;
    }
    return smallest;
}

NotEnoughChipsViewExtras ShopManager::ChipsOffer(std::int64_t chipsNeeded,
                                                 std::shared_ptr<const GameTemplateData> gameTemplate) const {
    // A negative balance counts as 0. Holding 300 and needing 1000 gives 700 missing; holding 1500
    // gives 0, and then the smallest package above 0 is suggested.
    const std::int64_t held = std::max<std::int64_t>(UserManager::Instance()->Chips(), 0);
    const std::int64_t missing = chipsNeeded > held ? chipsNeeded - held : 0;
    return {.ChipsRequired = missing,
            .GameTemplateData = std::move(gameTemplate),
            .SuggestedProduct = SuggestProductToAchieve(missing)};
}

void ShopManager::UpdatePiggyProgress(const PiggyBankData& bank, std::int64_t /*amountDeposited*/) {
    if (!_piggyBank) return;
    // Another id means a different bank, which waits in _nextPiggyBank until LoadNextPiggyBank
    // takes it; no event is raised for it.
    if (bank.Id != _piggyBank->Id) {
        _nextPiggyBank = bank;
        return;
    }
    // Only the deposit is copied, so the present bank keeps its store link. Going from 400 to 650
    // raises 250; a drop raises 0.
    const std::int64_t before = std::exchange(_piggyBank->Deposit, bank.Deposit);
    OnPiggyBankUpdated.Raise(std::max<std::int64_t>(bank.Deposit - before, 0));
}

void ShopManager::LoadNextPiggyBank() {
    if (!_nextPiggyBank) return;
    _piggyBank = std::exchange(_nextPiggyBank, std::nullopt);
    OnPiggyBankChanged.Raise();
    // InitBillingService registers only the present bank, so the one just moved up has to be
    // registered now. Listeners have already been told by then, before the store's answer.
    InitBillingService();
}

bool ShopManager::EnableTestMode() {
    if (!UserManager::Instance()->IsTester()) return false;
    _testPiggyBanks.clear();
    std::vector<StoreProductDefinition> definitions;
    for (int tier = 1; tier <= TestPiggyBankCount; ++tier) {
        // The amounts stay 0, so IsUnlockEnabled holds (0 >= 0) and a test bank needs no filling.
        _testPiggyBanks.push_back({.Id = tier, .Tier = tier, .IapId = TestPiggyBankId(tier)});
        definitions.push_back(Define(_testPiggyBanks.back()));
    }
    InitializeStore(std::move(definitions));
    return true;
}

}  // namespace velmora
