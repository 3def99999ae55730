/*
 * Builds and sends the player's requests: a method creates a command, puts its arguments under
 * short keys and hands it over. Put returns the request again, which lets calls be chained and
 * optional fields be added before the send. The methods do not wait for an answer and, apart from
 * the mark GetProfile leaves in the UserManager, change nothing in the model. Arguments go out as
 * given, so callers must pass sensible values.
 */
#include "model/account/UserServices.h"

#include "engine/base/Random.h"
#include "model/account/UserManager.h"
#include "net/Requests.h"
#include "net/Signature.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

std::string UserServices::GetMD5Hash(const std::string& value) {
    return Signature::Md5OfAscii(value);
}

void UserServices::PreAuth() {
    // Goes out while no session is authorised yet, hence the separate way of sending.
    SendBeforeAuthorization(Create(UserPreAuth));
}

void UserServices::RefreshChips() {
    Send(Create(UserRefreshChips));
}

void UserServices::RefreshGems() {
    Send(Create(UserRefreshGems));
}

void UserServices::UpdateSettings(int newSettings) {
    // Sends the whole set of bits, not the one that changed. A caller that flips one switch must
    // combine it with the current settings first.
    Send(Create(UserUpdateSettings).Put("s", newSettings));
}

void UserServices::LinkWithFirebase(const std::string& firebaseToken) {
    Send(Create(RegisterLinkWithFirebase).Put("fire_token", firebaseToken));
}

void UserServices::DeleteUserAccount() {
    Send(Create(UserDeleteAccount));
}

void UserServices::UpdateAvatar(int selectedAvatarId) {
    Send(Create(UserUpdateAvatar).Put("avatar_id", selectedAvatarId));
}

void UserServices::ChangeUsername(const std::string& username) {
    // The model keeps the old name until UserManager::UsernameUpdated is called.
    Send(Create(RegisterChangeUsername).Put("username", username));
}

void UserServices::UpdateCity(int cityId) {
    Send(Create(UserUpdateCity).Put("city_id", cityId));
}

void UserServices::ResetCity() {
    // -1 stands for no city; UserManager::CityUpdated falls back to the same number.
    UpdateCity(-1);
}

void UserServices::UpdateRadio(bool isPlaying, const std::string& station) {
    Send(Create(UserUpdateRadio).Put("is_playing", isPlaying).Put("station", station));
}

void UserServices::ChangeShowHandAtEnd(bool value) {
    Send(Create(UserShowHandAtEnd).Put("show_hand", value).Put("manual", true));
}

void UserServices::ClaimDailyBonus() {
    Send(Create(UserClaimDailyBonus));
}

void UserServices::ClaimDailyBonusAdReward() {
    Send(Create(UserClaimDailyBonusAdReward));
}

void UserServices::UnlockVault(int vaultId) {
    Send(Create(UserUnlockVault).Put("vault_id", vaultId));
}

void UserServices::SpinLuckyWheel(std::optional<int> megaSpinId) {
    // Held by reference, so that a field added below lands in the very request that is sent.
    ServerRequest& request = Create(UserSpinLuckyWheel);
    // Without an id the key is left out altogether. The test is on the optional, not on its value,
    // so an id of 0 would still be sent.
    if (megaSpinId) request.Put("mega_spin_id", megaSpinId);
    Send(request);
}

void UserServices::WatchLuckyWheelAds() {
    Send(Create(UserWatchLuckyWheelAd));
}

void UserServices::WatchWinRewardCompleted() {
    Send(Create(UserWatchWinRewarded));
}

void UserServices::BreakPiggy(int piggyBankId) {
    Send(Create(UserBreakPiggy).Put("pb_id", piggyBankId));
}

void UserServices::SyncPlayReward() {
    // The method hides the command of the same name, so the namespace must be spelled out; without
    // it the name would mean this function. ClaimPlayReward has the same need.
    Send(Create(ServerCommands::SyncPlayReward));
}

void UserServices::ClaimPlayReward() {
    Send(Create(ServerCommands::ClaimPlayReward));
}

void UserServices::ClaimReferralCode(const std::string& code) {
    Send(Create(ReferralClaim).Put("code", code));
}

void UserServices::GetRewards() {
    Send(Create(UserGetRewards).Put("j", 1));
}

void UserServices::ClaimReward(int id) {
    Send(Create(UserClaimReward).Put("id", id));
}

void UserServices::CreateMobileOrder(const std::string& inAppProductId, int giftedToPlayerId) {
    // Drawn anew for each order, so two orders for the same product differ.
    std::string orderSecret = Random::Guid();
    // Removes the dashes: a GUID in the usual form of 36 characters goes out as 32.
    std::erase(orderSecret, '-');
    ServerRequest& request = Create(IAPCreateOrder).Put("or_s", orderSecret).Put("pr_id", inAppProductId);
    // Zero, the default in the header, and negative ids mean there is no recipient, and the key is
    // left out. With 57 the request carries g_p_id 57.
    if (giftedToPlayerId > 0) request.Put("g_p_id", giftedToPlayerId);
    Send(request);
}

void UserServices::VerifyAndroidPurchase(const PurchaseProof& proof, const std::string& orderId) {
    ServerRequest& request = Create(IAPVerifyAndroidPurchase).Put("o_id", orderId).Put("item_id", proof.ProductId);
    // The purchase data and its signature belong together and must be passed on exactly as
    // received, since a signature matches only the text it was made for.
    request.Put("js_d", proof.PurchaseData).Put("sign", proof.Signature);
    // The transaction id fills two keys, t_id and gpa.
    Send(request.Put("t_id", proof.TransactionId).Put("gpa", proof.TransactionId).Put("p_tag", proof.Tag));
}

void UserServices::VerifyIOSPurchase(const PurchaseProof& proof, const std::string& orderId) {
    ServerRequest& request = Create(IAPVerifyIOSPurchase).Put("o_id", orderId).Put("item_id", proof.ProductId);
    // The receipt takes the place of the purchase data and signature that the Android request
    // carries.
    Send(request.Put("rcpt", proof.Receipt).Put("t_id", proof.TransactionId).Put("p_tag", proof.Tag));
}

void UserServices::GetProfile(const std::string& fbUid) {
    // Marked before the send, so the wait is already in place when the answer comes. A reset or a
    // lost connection makes the UserManager forget it.
    UserManager::Instance()->ProfileReply.Ask();
    Send(Create(UserGetProfile).Put("uid", fbUid));
}

void UserServices::GetFriendRequests() {
    Send(Create(UserGetFriendRequests));
}

void UserServices::SendFriendRequest(const std::string& fbId) {
    Send(Create(UserSendFriendRequest).Put("fb_id", fbId));
}

void UserServices::ConfirmFriendRequest(int requestId) {
    Send(Create(UserConfirmFriendRequest).Put("request_id", requestId));
}

void UserServices::DenyFriendRequest(int requestId) {
    Send(Create(UserDenyFriendRequest).Put("request_id", requestId));
}

void UserServices::RemoveFriend(const std::string& fbId) {
    Send(Create(UserRemoveFriend).Put("fb_id", fbId));
}

void UserServices::BlockUser(const std::string& fbId) {
    Send(Create(UserBlockUser).Put("fb_id", fbId));
}

void UserServices::UnblockUser(const std::string& fbId) {
    // The same command as for blocking; the extra flag alone turns it round, so dropping it would
    // block the player.
    Send(Create(UserBlockUser).Put("fb_id", fbId).Put("unblock", true));
}

void UserServices::ReportUser(int categoryId, const std::string& reportingFbId,
                              const std::optional<std::string>& cheatingWith, int tableId, const std::string& details,
                              const std::optional<std::string>& tableChatHistory,
                              const std::optional<std::string>& okeyThrowers) {
    ServerRequest& request = Create(UserSendReport).Put("cat_id", categoryId).Put("rep", reportingFbId);
    // The optional texts are handed to Put without a test here, unlike the id in SpinLuckyWheel.
    request.Put("c_with", cheatingWith).Put("details", details).Put("table", tableId);
    Send(request.Put("log_chat", tableChatHistory).Put("okey_pl", okeyThrowers));
}

}  // namespace velmora
