/*
 * Plain integers, grouped by the command whose reply carries them. The same number recurs from
 * group to group: 80008001 is JoinTableNotFound after LobbyJoinTable but SitSeatFull after
 * TableSit, so a handler settles the command first and then compares the value. One switch cannot
 * hold the constants of two groups where their numbers coincide, as duplicate case labels do not
 * compile. Each number is written out, so gaps stay as they are and a new constant shifts no
 * other.
 */
#pragma once

/// The values of a reply's "result". Numbering restarts for every command, so a value means nothing without its code.
namespace velmora::Results {

// Any command
inline constexpr int Success = 0;
inline constexpr int Fail = 8001;

// UserAuthorize
inline constexpr int UserAuthFirebaseEmailNotVerified = 80008006;
// This group runs from 80008006 to 80008008, so its first value is not 80008001 as in many other
// groups.
inline constexpr int UserAuthInvalidFirebaseToken = 80008007;
inline constexpr int UserAuthServerInMaintenance = 80008008;

// Matchmaking
inline constexpr int JoinMatchMakingSaloonNull = 80008001;
inline constexpr int JoinMatchMakingInvalidTemplate = 80008002;
inline constexpr int JoinMatchMakingInvalidMatchMaker = 80008003;
inline constexpr int JoinMatchMakingSitFailed = 80008004;
// Running out of chips has a different number in almost every group that reports it: 80008005
// here, 80008002 in LobbyJoinTable, 80008001 in LobbyCreateTable.
inline constexpr int JoinMatchMakingNotEnoughChips = 80008005;

// IAPVerifyIOSPurchase
inline constexpr int IOSVerificationOrderNotFound = 80008001;
inline constexpr int IOSVerificationProductNotFound = 80008002;
inline constexpr int IOSVerificationReceiptError = 80008003;

// IAPVerifyAndroidPurchase
inline constexpr int AndroidVerificationPurchaseProcessedBefore = 80008001;
inline constexpr int AndroidVerificationProductNotFound = 80008002;
// The two stores agree only on 80008002, the product not found. 80008001 and 80008003 differ in
// meaning between them, so their replies need separate handling.
inline constexpr int AndroidVerificationSignatureInvalid = 80008003;

// UserSpinLuckyWheel
inline constexpr int LuckyWheelDateNotReady = 80008001;
inline constexpr int LuckyWheelNotEnoughMegaSpins = 80008002;
inline constexpr int LuckyWheelConsumeError = 80008003;
inline constexpr int LuckyWheelNextFreeUpdateError = 80008004;

// RegisterLinkWithFirebase
inline constexpr int LinkWithFirebaseAlreadyHasAccount = 80008001;
inline constexpr int LinkWithFirebaseEmailAlreadyUsed = 80008002;
inline constexpr int LinkWithFirebaseInvalidEmailDomain = 80008003;

// RegisterLinkFacebook
inline constexpr int LinkWithFacebookAlreadyHasAccount = 80008001;
// 80008001 means the same here as in RegisterLinkWithFirebase, but 80008002 does not: there it is
// an email already used.
inline constexpr int LinkWithFacebookLinkingProfileIsAlreadyLinkedToOther = 80008002;

// SysReconnect
inline constexpr int RetryConnectAuthFailure = 80008001;
// The order differs from that of ShutdownReason, so map by name and not by arithmetic: this value
// less 80008001 is 1, which as a ShutdownReason is UserBanned and not TimedOut.
inline constexpr int RetryConnectUserTimedOut = 80008002;
inline constexpr int RetryConnectUserBanned = 80008003;
inline constexpr int RetryConnectUserNotFound = 80008004;
inline constexpr int RetryConnectMultipleConnection = 80008005;

// ReferralClaim
inline constexpr int ReferralNoProgress = 80008001;
inline constexpr int ReferralClaimerNull = 80008002;
inline constexpr int ReferralClaimerBelowTablesPlayed = 80008003;
inline constexpr int ReferralClaimerProfileTooOld = 80008004;
inline constexpr int ReferralAllRewardsClaimed = 80008005;
inline constexpr int ReferralCodeInvalid = 80008006;
inline constexpr int ReferralTryingOwnCode = 80008007;
inline constexpr int ReferralAlreadyClaimed = 80008008;
// The last of nine consecutive values, 80008001 to 80008009.
inline constexpr int ReferralClaimerUserGuest = 80008009;

// LobbyJoinTable
inline constexpr int JoinTableNotFound = 80008001;
inline constexpr int JoinTableNotEnoughChips = 80008002;
inline constexpr int JoinTableGameActive = 80008003;
// 80008004 to 80008006 have no constant in this group, so a reply with one of them matches none of
// these names.
inline constexpr int JoinTableVipLevelDuel = 80008007;

// TableSit
inline constexpr int SitSeatFull = 80008001;
inline constexpr int SitUserNotInGame = 80008002;
inline constexpr int SitGameIsActive = 80008003;
inline constexpr int SitSameIP = 80008004;
// 80008005 and 80008007 have no constant here; do not treat the group as a continuous range.
inline constexpr int SitBelowRoomMinChips = 80008006;
inline constexpr int SitAboveSaloonMaxChips = 80008008;
inline constexpr int SitSuspectsFound = 80008009;

// GameThrow
inline constexpr int GameThrowNotCurrentPlayer = 80008001;
inline constexpr int GameThrowGameInactive = 80008002;
inline constexpr int GameThrowTileNotFound = 80008003;
inline constexpr int GameThrowIdleThrow = 80008004;

// TableLeave
inline constexpr int ReturnBackToSaloonKicked = 1;
inline constexpr int ReturnBackToSaloonNotEnoughChips = 2;
inline constexpr int ReturnBackToSaloonWentIdle = 3;
// The only value of this group in the high range. The other three are 1 to 3, so a test for large
// numbers alone would miss them.
inline constexpr int ReturnBackToSaloonFatalError = 80008001;

// LobbyJoinSaloon
inline constexpr int JoinSaloonNotEnoughChips = 80008002;

// LobbyPlayNow
inline constexpr int PlayNowTableNotFound = 80008001;

// LobbyCreateTable
inline constexpr int CreateGameNotEnoughChips = 80008001;
inline constexpr int CreateTableMaxTablesReached = 80008002;
inline constexpr int CreateGameBelowMinStartChips = 80008004;
// 80008003 has no constant here, which leaves the two chip limits at 80008004 and 80008005.
inline constexpr int CreateGameAboveMaxStartChips = 80008005;

// ClaimPlayReward
inline constexpr int ClaimPlayRewardNotReady = 80008001;

// CouponClaim
inline constexpr int CouponAlreadyUsed = 1;
inline constexpr int CouponNotFound = 2;
inline constexpr int CouponInventoryEmpty = 3;
// Coupon values are all small, and 4 to 6 have no constant. 1 is also ReturnBackToSaloonKicked and
// ChestOpenUpgraded in their own groups.
inline constexpr int CouponExpired = 7;

// LotteryBuyTickets
inline constexpr int LotteryInvalid = 80008001;
inline constexpr int LotteryInvalidTemplate = 80008002;
inline constexpr int LotteryAllTicketsSold = 80008003;
inline constexpr int LotteryUserLimitReached = 80008004;
inline constexpr int LotteryNoTicketsBought = 80008005;
inline constexpr int LotteryCompletedBefore = 80008006;

// GameIdle
inline constexpr int IdleCheckGameNull = 80008001;
inline constexpr int IdleCheckNotTimeout = 80008002;
inline constexpr int IdleCheckPlayerNull = 80008003;

// LobbyJoinGameEventSaloon
inline constexpr int GameEventJoinNullEvent = 80008001;
inline constexpr int GameEventJoinInactive = 80008002;
inline constexpr int GameEventJoinSaloonNull = 80008003;
inline constexpr int GameEventJoinSaloonNotEnoughChips = 80008004;
// In this group the missing saloon is 80008003; in the table group below it is 80008007, and
// 80008003 there means too few chips.
inline constexpr int GameEventJoinSaloonFail = 80008005;

// LobbyJoinGameEventTable
inline constexpr int GameEventJoinTableUserNull = 80008001;
inline constexpr int GameEventJoinTableTemplateNull = 80008002;
inline constexpr int GameEventJoinTableNotEnoughChips = 80008003;
inline constexpr int GameEventJoinTableAboveMaxChips = 80008004;
inline constexpr int GameEventJoinTableSitFailed = 80008005;
inline constexpr int GameEventJoinTableEventNotFound = 80008006;
inline constexpr int GameEventJoinTableSaloonNull = 80008007;

// LobbyGameEventInfo
inline constexpr int GameEventInfoEventNull = 80008001;
inline constexpr int GameEventInfoEventInactive = 80008002;
// These three values match the first three of LobbyJoinGameEventSaloon in number and in meaning.
inline constexpr int GameEventInfoSaloonNull = 80008003;

// ChallengeClaimReward
inline constexpr int ClaimChallengeNotFound = 80008001;
inline constexpr int ClaimChallengeNotCompleted = 80008002;

// ChestOpen
inline constexpr int ChestOpenUpgraded = 1;
// The refusals start here, while ChestOpenUpgraded is 1: a nonzero result of this command is
// therefore not always one of the 80008001 values and up.
inline constexpr int ChestOpenNotOwner = 80008001;
inline constexpr int ChestOpenNotReady = 80008002;
inline constexpr int ChestOpenNotReadyNotEnoughGems = 80008003;

}  // namespace velmora::Results
