/*
 * Carries purchases, the piggy bank and rewarded videos from server messages to their managers and
 * views. A purchase takes two replies: the created order lets ShopManager continue it, and the
 * store's verdict then settles the transaction or leaves it open. The authorise steps set up the
 * catalogue, the watch-and-win ladder, the ads and the gifting switch. Of these only the catalogue
 * step is guarded, so its failure does not stop a login.
 */
#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/Helpers.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/ads/WatchWinManager.h"
#include "model/shop/ShopManager.h"
#include "net/Results.h"
#include "net/ServerCommands.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

ShopManager& Shop() {
    return *ShopManager::Instance();
}

void HandleCreateOrder(const Json& reply) {
    if (Helpers::IsSuccess(reply)) Shop().ContinuePurchase(GetString(reply, "or_s"), GetString(reply, "pr_id"));
}

/// Both stores' verdicts have the same numbers. Any other result leaves the transaction open.
void ApplyVerdict(const Json& reply, const std::optional<std::string>& giftedUser) {
    const std::string transactionId = GetString(reply, "t_id");
    switch (Helpers::Result(reply)) {
        case Results::Success: return Shop().MarkPurchaseVerified(transactionId, true, giftedUser);
        // Kept apart from the refusals below, because the purchase was valid and has merely been
        // handled already.
        case Results::AndroidVerificationPurchaseProcessedBefore:
            return Shop().PurchaseWasProcessedBefore(transactionId);
        // These two are final refusals, so the transaction is marked with false and not left open.
        case Results::AndroidVerificationProductNotFound:
        case Results::AndroidVerificationSignatureInvalid: return Shop().MarkPurchaseVerified(transactionId, false);
        default: return;
    }
}

void HandleVerifyAndroidPurchase(const Json& reply) {
    // The gifted user is optional; when absent, the purchase counts as the buyer's own.
    ApplyVerdict(reply, TryGetString(reply, "gifted_user"));
}

void HandleVerifyIOSPurchase(const Json& reply) {
    // Only this path asks for the balance itself, and it does so before the verdict is applied. A
    // gifted user is not read here either.
    if (Helpers::IsSuccess(reply)) UserServices::RefreshChips();
    ApplyVerdict(reply, std::nullopt);
}

void HandleBreakPiggy(const Json& reply) {
    // The event is raised for failures too, and a reply without a result counts as one.
    UserActionEvents::WhenPiggyBroken.Raise(GetInt(reply, "result", Results::Fail));
}

void HandlePiggyProgress(const Json& push) {
    if (const Json* bank = TryGetJson(push, "piggy")) {
        Shop().UpdatePiggyProgress(PiggyBankData::FromJson(*bank), GetLong(push, "deposit_amount"));
    }
}

void HandlePiggyBroken(const Json& push) {
    // Without a deposit there is no amount to show, so the piggy bank view stays open.
    if (!HasKey(push, "deposit")) return;
    const std::int64_t deposit = GetLong(push, "deposit");
    // The bank's view is hidden first, so the broken piggy does not open on top of it.
    ViewManager::Instance()->Hide(ViewKey::PiggyBank);
    ViewManager::Instance()->Show(ViewKey::PiggyBroken, deposit);
}

void HandleWatchWinRewarded(const Json& reply) {
    WatchWinManager::Instance()->UserProgressed(reply);
}

const ReplyRoutes Routes{
    {ServerCommands::IAPCreateOrder, HandleCreateOrder},
    {ServerCommands::IAPVerifyAndroidPurchase, HandleVerifyAndroidPurchase},
    {ServerCommands::IAPVerifyIOSPurchase, HandleVerifyIOSPurchase},
    {ServerCommands::UserBreakPiggy, HandleBreakPiggy},
    {ServerCommands::UserPiggyProgress, HandlePiggyProgress},
    {ServerCommands::IAPPurchasedPiggy, HandlePiggyBroken},
    {ServerCommands::UserWatchWinRewarded, HandleWatchWinRewarded},
};

const OnAuthorize WatchWin(AuthorizeStep::WatchWin, [](const Json& reply) {
    if (const Json* ladder = TryGetJson(reply, "watch_win")) WatchWinManager::Instance()->Authorized(*ladder);
});

// Called Catalogue because Shop is the accessor above. The products are required; the deal and the
// piggy bank may be missing and then go in as null.
const OnAuthorize Catalogue(AuthorizeStep::Shop, [](const Json& reply) {
    Shop().Init(GetJArray(reply, "prod"), TryGetJson(reply, "deal"), TryGetJson(reply, "piggy_bank"));
});

const OnAuthorize Ads(AuthorizeStep::Ads, [](const Json& reply) {
    // The key's presence alone turns test ads on.
    AdsManager::Instance()->Authorized(HasKey(reply, "is_using_test_ads"));
});

// Runs after the Shop step, so Init has already been called. A reply without the key switches
// gifting off.
const OnAuthorize GiftingChips(AuthorizeStep::GiftingChips, [](const Json& reply) {
    Shop().SetIsGiftingChipsEnabled(GetBool(reply, "can_gc", false));
});

}  // namespace
}  // namespace velmora
