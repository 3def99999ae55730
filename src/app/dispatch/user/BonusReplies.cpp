// Claims whose answer goes to the account or straight to the player: bonuses, vaults, coupons and referrals.

#include "app/dispatch/UserActionDispatcher.h"
#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Helpers::IsSuccess;
using Helpers::Result;

void HandleClaimDailyBonus(const Json& reply) {
    // A refusal is announced too, so that whoever waits for the claim hears of either outcome. The
    // balance stays as it was.
    if (!IsSuccess(reply)) return UserActionEvents::WhenDailyBonusRefused.Raise();
    const auto reward = DailyBonusRewardData::FromJson(GetJson(reply, "reward"));
    const std::int64_t vipBonus = GetLong(reply, "vip_bonus");
    // The new balance is handed over before the event is raised, so a listener that reads the
    // account's chips finds the bonus already counted.
    UserManager::Instance()->SetChips(GetLong(reply, "user_chips"));
    UserActionEvents::WhenDailyBonusClaimed.Raise(reward, vipBonus);
}

void HandleClaimDailyBonusAdReward(const Json& reply) {
    // Unlike the daily claim above, a refused ad reward ends here without an event.
    if (!IsSuccess(reply)) return;
    UserManager::Instance()->SetChips(GetLong(reply, "user_chips"));
    UserActionEvents::WhenDailyBonusAdRewardClaimed.Raise(DailyBonusRewardData::FromJson(GetJson(reply, "reward")));
}

void HandleUnlockVault(const Json& reply) {
    // Nothing is raised on a refusal, so listeners of this event hear of successful unlocks only.
    if (IsSuccess(reply)) UserActionEvents::WhenVaultUnlocked.Raise(GetInt(reply, "reward"), GetInt(reply, "tokens"));
}

// There are three outcomes: a success hands over the chips and the next progress, a claim made too
// early only corrects the seconds left, and any other result changes nothing.
void HandleClaimPlayReward(const Json& reply) {
    if (IsSuccess(reply)) {
        UserManager::Instance()->ClaimPlayRewardProgress(GetLong(reply, "chips"), GetJson(reply, "play_reward"));
    } else if (Result(reply) == Results::ClaimPlayRewardNotReady) {
        UserManager::Instance()->UpdatePlayRewardProgressSecondsLeft(GetInt(reply, "seconds_left"));
    }
}

void HandleSyncPlayReward(const Json& reply) {
    // The object's presence decides, not a result code; without it the progress already held
    // stays.
    if (const Json* progress = TryGetJson(reply, "play_reward"))
        UserManager::Instance()->SyncPlayRewardProgress(*progress);
}

// The default covers unknown results as well, so a code added on the server reads as an invalid
// coupon until it gets a case here.
Localised CouponRefusal(int result) {
    switch (result) {
        case Results::CouponAlreadyUsed: return Localised("Kupon kodu kullanılmış.");
        case Results::CouponInventoryEmpty: return Localised("Tüm kupon kodları kullanılmış.");
        case Results::CouponExpired: return Localised("Kupon kodunun süresi geçmiş.");
        default: return Localised("Kupon kodu geçersiz.");
    }
}

void HandleCouponClaim(const Json& reply) {
    if (!IsSuccess(reply)) return ViewManager::Instance()->Toast(CouponRefusal(Result(reply)));
    const std::int64_t chips = GetLong(reply, "chips");
    // The reply need not name the coupon; the code the player last used then stands in for it.
    const std::string code = GetString(reply, "code", UserManager::Instance()->LastUsedCouponCode());
    // Chips and code are captured by value because the callback may run after this handler has
    // returned and its locals are gone.
    ViewManager::Instance()->RewardChipAdded(chips, [chips, code] {
        // With no code from either source the toast is left out, since its sentence would lack the
        // coupon. The chips have been passed to RewardChipAdded all the same.
        if (code.empty()) return;
        ViewManager::Instance()->Toast(
            Localised("{0} kodu ile hesabına {1} Çip yüklendi.", code, Helpers::ToCurrency(chips)));
    });
}

/// The alert's title and message.
std::pair<Localised, Localised> ReferralRefusal(int result) {
    switch (result) {
        case Results::ReferralClaimerBelowTablesPlayed:
            return {Localised("Yetersiz Oyun"),
                    Localised("Davet kodunu girebilmek için en az 5 oyun oynamış olman gerekli.")};
        case Results::ReferralClaimerProfileTooOld:
            return {Localised("Eski Hesap"),
                    Localised("Kuponu kullanan oyuncunun oyunu yeni yüklemiş olması gereklidir.")};
        case Results::ReferralCodeInvalid: return {Localised("Geçersiz Kod"), Localised("Hatalı kod girdin.")};
        case Results::ReferralTryingOwnCode:
            return {Localised("Hatalı Kod"), Localised("Kendi davet kodunu kullanamzsın.")};
        case Results::ReferralAlreadyClaimed:
            return {Localised("Kod Kullanılmış"), Localised("Bu hesap ile bir davet kodu kullanılmış.")};
        // Unlisted results show their number, so a player can report it: result 42 gives "Hata
        // kodu: TID_42".
        default: return {Localised("Hata"), Localised("Hata kodu: TID_{0}", result)};
    }
}

void HandleReferralClaim(const Json& reply) {
    // A success shows nothing by itself. It asks for the unclaimed rewards, and the referral's
    // reward is expected among them.
    if (IsSuccess(reply)) return UserServices::GetRewards();
    const auto [title, message] = ReferralRefusal(Result(reply));
    ViewManager::Instance()->Alert(title, message);
}

const ReplyRoutes Routes{
    {ServerCommands::UserClaimDailyBonus, HandleClaimDailyBonus},
    {ServerCommands::UserClaimDailyBonusAdReward, HandleClaimDailyBonusAdReward},
    {ServerCommands::UserUnlockVault, HandleUnlockVault},
    {ServerCommands::ClaimPlayReward, HandleClaimPlayReward},
    {ServerCommands::SyncPlayReward, HandleSyncPlayReward},
    {ServerCommands::CouponClaim, HandleCouponClaim},
    {ServerCommands::ReferralClaim, HandleReferralClaim},
};

}  // namespace
}  // namespace velmora
