/*
 * Lists the requests that can be sent for the player, as static methods with no state of their
 * own. Apart from GetMD5Hash they return nothing, so a caller learns the outcome from the model
 * and its events. The handshake comes first, and Authorize and Reconnect need the key it yields. A
 * purchase takes two steps: an order is created, then verified with its id and the store's proof.
 */
#pragma once

#include <optional>
#include <string>

namespace velmora {

// Enough for a parameter passed by reference; a caller that builds the optional needs the full
// type.
struct FacebookSessionData;

/// What the server needs of a store transaction to verify it.
struct PurchaseProof {
    // Used for both stores, as are the product id and the tag.
    std::string TransactionId;
    std::string ProductId;
    std::string Tag;
    /// Android only, like the signature.
    std::string PurchaseData;
    // Covers PurchaseData, so the two must come from the same transaction.
    std::string Signature;
    /// iOS only.
    std::string Receipt;
};

/// The session handshake and the requests of the signed-in player.
class UserServices {
public:
    // The handshake, which may be sent before the session is authorised.
    static void PreAuth();
    static void CheckUser(bool isGuest, const std::optional<std::string>& fbId,
                          const std::optional<std::string>& firebaseUid);
    // UserManager::SendAuthorize calls this with the identity it holds, which must be complete by
    // then. The email may be absent.
    static void Authorize(const std::string& preAuthKey, int profileId, const std::string& fbUid,
                          const std::string& username, int platform, const std::optional<std::string>& email);
    static void Reconnect(const std::string& preAuthKey, const std::string& fbUid);
    static void CheckDeviceUser();
    static std::string GetMD5Hash(const std::string& value);

    // The account.
    static void RefreshChips();
    // The UserManager calls this after a rename to learn the new balance.
    static void RefreshGems();
    static void UpdateSettings(int newSettings);
    static void ContactUs(const std::string& email, const std::string& message, const std::string& category);
    static void LinkFacebookWithGuest(const std::optional<FacebookSessionData>& facebookSessionData);
    static void LinkWithFirebase(const std::string& firebaseToken);
    static void DeleteUserAccount();
    /// -1 is the default avatar.
    static void UpdateAvatar(int selectedAvatarId);
    static void UpdatePushToken(const std::optional<std::string>& pushToken);
    static void ChangeUsername(const std::string& username);
    static void UpdateCity(int cityId);
    // A shorthand for UpdateCity with -1.
    static void ResetCity();
    static void UpdateRadio(bool isPlaying, const std::string& station);
    static void ChangeShowHandAtEnd(bool value);

    // Rewards.
    static void ClaimDailyBonus();
    static void ClaimDailyBonusAdReward();
    static void UnlockVault(int vaultId);
    /// Without an id, the free spin.
    static void SpinLuckyWheel(std::optional<int> megaSpinId);
    static void WatchLuckyWheelAds();
    static void WatchWinRewardCompleted();
    static void BreakPiggy(int piggyBankId);
    // Asks for the progress; UserManager::SyncPlayRewardProgress is what stores it in the model.
    static void SyncPlayReward();
    static void ClaimPlayReward();
    static void ClaimReferralCode(const std::string& code);
    static void GetRewards();
    static void ClaimReward(int id);
    static void UseCoupon(const std::string& code);

    // Purchases.
    static void CreateMobileOrder(const std::string& inAppProductId, int giftedToPlayerId = 0);
    // Reads the Android fields of the proof and ignores the receipt.
    static void VerifyAndroidPurchase(const PurchaseProof& proof, const std::string& orderId);
    // Reads the receipt and ignores the purchase data and signature.
    static void VerifyIOSPurchase(const PurchaseProof& proof, const std::string& orderId);

    // Other players.
    static void GetProfile(const std::string& fbUid);
    static void GetFriendRequests();
    static void SendFriendRequest(const std::string& fbId);
    // Takes the id of the request, while sending one or removing a friend takes the player's id.
    static void ConfirmFriendRequest(int requestId);
    static void DenyFriendRequest(int requestId);
    static void RemoveFriend(const std::string& fbId);
    static void BlockUser(const std::string& fbId);
    static void UnblockUser(const std::string& fbId);
    // The optional arguments may be left empty when the report has nothing to say on them.
    static void ReportUser(int categoryId, const std::string& reportingFbId,
                           const std::optional<std::string>& cheatingWith, int tableId, const std::string& details,
                           const std::optional<std::string>& tableChatHistory,
                           const std::optional<std::string>& okeyThrowers);
};

}  // namespace velmora
