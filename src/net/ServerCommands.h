/*
 * Compile-time strings, most of them a group prefix, an underscore and a number. Requests::Create
 * takes one as a string_view, and RequestDebouncer finds its intervals by them. They are character
 * arrays, so == between two of them compares addresses; with a std::string or std::string_view on
 * one side it compares the text. No two constants share a text, so all of them can serve as keys
 * of one map.
 */
#pragma once

/// The codes sent under "_c". One code names a request, its answer and any unprompted message of the same kind.
namespace velmora::ServerCommands {

// Registration and linking
inline constexpr char RegisterCheckUser[] = "re_1";
inline constexpr char RegisterWithFacebook[] = "re_2";
inline constexpr char RegisterAsGuest[] = "re_3";
inline constexpr char RegisterWithFirebase[] = "re_4";
inline constexpr char RegisterCheckEmailDomain[] = "re_5";
inline constexpr char RegisterChangeUsername[] = "re_6";
inline constexpr char RegisterLinkFacebook[] = "re_7";
inline constexpr char RegisterLinkWithFirebase[] = "re_8";
// Compare whole codes, never prefixes: "re_10" begins with "re_1", which is RegisterCheckUser. As
// text it also sorts before "re_2".
inline constexpr char RegisterCheckDeviceUser[] = "re_10";

// The signed-in user
inline constexpr char UserPreAuth[] = "us_0";
inline constexpr char UserGetXp[] = "us_1";
// Its reply has values of its own in Results, under the UserAuthorize group, besides the general
// Success and Fail.
inline constexpr char UserAuthorize[] = "us_2";
inline constexpr char UserRefreshChips[] = "us_3";
inline constexpr char UserGetProfile[] = "us_4";
inline constexpr char UserUpdateCity[] = "us_5";
inline constexpr char UserSendFriendRequest[] = "us_6";
// Numbers are skipped in this group, here us_7. They are part of the text that is sent, so closing
// a gap by renumbering would change the meaning of the codes after it.
inline constexpr char UserRemoveFriend[] = "us_8";
inline constexpr char UserSendReport[] = "us_10";
inline constexpr char UserFriendFeed[] = "us_11";
inline constexpr char UserFriendStatusChanged[] = "us_12";
inline constexpr char UserClaimReward[] = "us_13";
// RequestDebouncer lets this through once in 120 s; the same holds for UserGetFriendRequests.
inline constexpr char UserGetRewards[] = "us_14";
inline constexpr char UserContactUs[] = "us_15";
inline constexpr char UserLevelUp[] = "us_17";
inline constexpr char UserUpdateSettings[] = "us_18";
inline constexpr char UserConfirmFriendRequest[] = "us_23";
inline constexpr char UserDenyFriendRequest[] = "us_24";
inline constexpr char UserGetFriendRequests[] = "us_25";
inline constexpr char UserBlockUser[] = "us_26";
inline constexpr char UserUpdateRadio[] = "us_29";
inline constexpr char UserUpdateAvatar[] = "us_30";
inline constexpr char UserUnlockVault[] = "us_32";
inline constexpr char UserDeleteAccount[] = "us_34";
inline constexpr char UserBreakPiggy[] = "us_36";
inline constexpr char UserPiggyProgress[] = "us_37";
inline constexpr char UserClaimDailyBonus[] = "us_38";
inline constexpr char UserSpinLuckyWheel[] = "us_39";
inline constexpr char UserWatchWinRewarded[] = "us_40";
inline constexpr char UserLuckyWheelProgress[] = "us_42";
inline constexpr char UserClaimDailyBonusAdReward[] = "us_43";
inline constexpr char UserRefreshGems[] = "us_44";
inline constexpr char UserShowHandAtEnd[] = "us_45";
inline constexpr char UserWatchLuckyWheelAd[] = "us_46";
inline constexpr char UserGiftPurchase[] = "us_47";

// Moves of the game
inline constexpr char GameTake[] = "g_1";
// Results lists this command's refusals under GameThrow, and those of GameIdle under its own
// heading; both start at 80008001, so the code must be known before the value is read.
inline constexpr char GameThrow[] = "g_2";
inline constexpr char GameDouble[] = "g_3";
inline constexpr char GameFinish[] = "g_4";
inline constexpr char GameIdle[] = "g_5";
inline constexpr char GameGosterge[] = "g_6";
inline constexpr char GameStreak[] = "g_7";
inline constexpr char GameSyncHand[] = "g_8";
inline constexpr char GameSyncTable[] = "g_9";

// Lobby
inline constexpr char LobbyGetPlayersInSaloon[] = "lo_1";
inline constexpr char LobbyJoinSaloon[] = "lo_2";
inline constexpr char LobbyJoinTable[] = "lo_3";
inline constexpr char LobbyJoinFriendsTable[] = "lo_4";
inline constexpr char LobbyCreateTable[] = "lo_5";
inline constexpr char LobbyGetTableList[] = "lo_6";
inline constexpr char LobbyGetSaloonList[] = "lo_7";
inline constexpr char LobbyPlayNow[] = "lo_8";
// The numbering goes from lo_8 straight to lo_11.
inline constexpr char LobbyGetEventList[] = "lo_11";
inline constexpr char LobbyJoinGameEventSaloon[] = "lo_12";
inline constexpr char LobbyJoinGameEventTable[] = "lo_13";
inline constexpr char LobbyGameEventInfo[] = "lo_14";

// The table around the game
inline constexpr char TableInvitePlayer[] = "tb_1";
inline constexpr char TableGift[] = "tb_2";
inline constexpr char TableGiftTable[] = "tb_3";
inline constexpr char TableIncomingInvitation[] = "tb_4";
inline constexpr char TableShuffled[] = "tb_5";
inline constexpr char TableLeave[] = "tb_6";
inline constexpr char TableStartGame[] = "tb_7";
// Sitting down has its own code and its own group in Results, apart from LobbyJoinTable, although
// both concern a table.
inline constexpr char TableSit[] = "tb_8";
inline constexpr char TablePlayerCame[] = "tb_9";
inline constexpr char TablePlayerLeft[] = "tb_10";
inline constexpr char TableGameStarted[] = "tb_11";
// One letter of the name separates this from TableSit: that one is tb_8, this one tb_12. Swapping
// them compiles without complaint, as both are plain character arrays.
inline constexpr char TablePlayerSit[] = "tb_12";
inline constexpr char TablePlayerStood[] = "tb_13";
inline constexpr char TableChat[] = "tb_14";
inline constexpr char TableCanakUpdated[] = "tb_15";
inline constexpr char TableEmoji[] = "tb_16";
inline constexpr char TableStartableChanged[] = "tb_17";
inline constexpr char TableChatInvalid[] = "tb_18";
inline constexpr char TableCheatingLeavers[] = "tb_19";
inline constexpr char TableStreaksUpdated[] = "tb_20";

// Level rewards
inline constexpr char LevelClaimRewards[] = "lv_1";
inline constexpr char LevelGetUnclaimedRewards[] = "lv_2";

// Inbox
inline constexpr char InboxGet[] = "in_1";
// Only InboxGet, the first code of this group, is held back by RequestDebouncer, for 600 s; this
// one and the two below pass at once.
inline constexpr char InboxMarkAsRead[] = "in_2";
inline constexpr char InboxDeleteMessage[] = "in_3";
inline constexpr char InboxReadAnnouncement[] = "in_4";

// Challenges
inline constexpr char ChallengeUpdateProgress[] = "cha_1";
// Challenges use "cha_" and chests "che_", so "cha_2" claims a challenge reward while "che_2" is
// ChestUnlock.
inline constexpr char ChallengeClaimReward[] = "cha_2";

// Chests
inline constexpr char ChestOpen[] = "che_1";
inline constexpr char ChestUnlock[] = "che_2";
inline constexpr char ChestAdded[] = "che_3";
inline constexpr char ChestGetDropRules[] = "che_4";
inline constexpr char ChestShortenWithAd[] = "che_5";

// Connection
inline constexpr char SysPing[] = "sy_1";
// The reply's values stand in Results under SysReconnect, from RetryConnectAuthFailure to
// RetryConnectMultipleConnection. StartPinging in the NetworkManager has an empty body, so it
// sends no SysPing.
inline constexpr char SysReconnect[] = "sy_4";
inline constexpr char SysServerPaused[] = "sy_5";

// Purchases
inline constexpr char IAPCreateOrder[] = "ia_1";
inline constexpr char IAPCancelOrder[] = "ia_2";
inline constexpr char IAPVerifyAndroidPurchase[] = "ia_3";
// The two verifying commands have separate groups in Results, and equal numbers there do not
// always mean the same.
inline constexpr char IAPVerifyIOSPurchase[] = "ia_4";
inline constexpr char IAPLogPurchaseAction[] = "ia_5";
// ia_6 is not used by any constant here.
inline constexpr char IAPPurchasedMegaSpin[] = "ia_7";
inline constexpr char IAPPurchasedPiggy[] = "ia_8";

// Administrator tools
inline constexpr char AdminBroadcast[] = "ad_1";
inline constexpr char AdminUpdateServer[] = "ad_2";
// This code and the next have no underscore and no number, so code that splits a command at the
// underscore must cope with them.
inline constexpr char AdminPauseServer[] = "daf";
inline constexpr char AdminMuteUser[] = "xaa";

// Push notifications
inline constexpr char MobileUpdatePushToken[] = "mo_2";

// Referral codes
inline constexpr char ReferralClaim[] = "rf_1";
inline constexpr char ReferralGetRecords[] = "rf_2";

// Leagues
inline constexpr char LeagueGetProgress[] = "lea_1";
// Leagues use "lea_" and leaderboards "le_": "lea_4" is LeagueDismissWelcome, "le_4" is
// LeaderboardGetCityList. Of the leagues' codes, only LeagueGetProgress has a debounce interval.
inline constexpr char LeagueGetCups[] = "lea_2";
inline constexpr char LeagueReadLeagueResult[] = "lea_3";
inline constexpr char LeagueDismissWelcome[] = "lea_4";
inline constexpr char LeagueAnnounceFinalization[] = "lea_5";

// Play rewards
inline constexpr char ClaimPlayReward[] = "prw_1";
// Results has a group for ClaimPlayReward but none for this command.
inline constexpr char SyncPlayReward[] = "prw_2";

// Coupons
inline constexpr char CouponClaim[] = "co_1";

// Leaderboards
inline constexpr char LeaderboardGetCityList[] = "le_4";
// The two leaderboard codes stand in descending order; the position in the list carries no
// meaning, only the text does.
inline constexpr char LeaderboardGetOverall[] = "le_3";

// Lottery
inline constexpr char LotteryGetLotteries[] = "lot_1";
// The prefix "lot_" is not the lobby's "lo_": "lot_2" buys tickets, "lo_2" joins a saloon. The
// refusals of this command are in Results under LotteryBuyTickets.
inline constexpr char LotteryBuyTickets[] = "lot_2";
inline constexpr char LotteryGetTickets[] = "lot_3";
inline constexpr char LotteryGetWinners[] = "lot_4";
inline constexpr char LotteryAnnounceWinner[] = "lot_5";
inline constexpr char LotteryGetUnseenRewards[] = "lot_6";
inline constexpr char LotteryMarkLotteryRewardSeen[] = "lot_7";

// Ramadan event
inline constexpr char RamadanClaimReward[] = "ram_1";

}  // namespace velmora::ServerCommands
