#include "ui/ViewKey.h"

namespace velmora {
namespace {

constexpr std::string_view Names[] = {"Unassigned",
                                      "Alert",
                                      "Lobby",
                                      "Login",
                                      "Table",
                                      "Settings",
                                      "SendFeedback",
                                      "Profile",
                                      "EndGame",
                                      "DailyBonus",
                                      "Shop",
                                      "LevelUp",
                                      "Welcome",
                                      "InviteFriend",
                                      "OfferWall",
                                      "FreeCoins",
                                      "Test",
                                      "Challenges",
                                      "Toast",
                                      "Xp",
                                      "Leaderboard",
                                      "Lottery",
                                      "WelcomeBack",
                                      "CurrencyAddedView",
                                      "RateUs",
                                      "Friends",
                                      "Referral",
                                      "Inbox",
                                      "PiggyBank",
                                      "WatchAndEarn",
                                      "WelcomeToLeagues",
                                      "LeagueResult",
                                      "LeagueStarted",
                                      "LeagueSummary",
                                      "LuckyWheel",
                                      "RewardCenter",
                                      "Reward",
                                      "Vip",
                                      "Gifts",
                                      "Disconnected",
                                      "SaveProgress",
                                      "Purchased",
                                      "FriendRequest",
                                      "Reconnect",
                                      "NetworkLost",
                                      "Tutorial",
                                      "NotEnoughChips",
                                      "AdminPanel",
                                      "SelectAvatar",
                                      "Loader",
                                      "UnclaimedReward",
                                      "UpdateUsername",
                                      "LeagueLeaderboard",
                                      "PiggyBroken",
                                      "CreateTable",
                                      "GameToast",
                                      "InvitePlayers",
                                      "TableFriends",
                                      "PlayNowSettings",
                                      "HallOfFame",
                                      "GameRequest",
                                      "LotteryAnnouncement",
                                      "ChooseCity",
                                      "FriendNotification",
                                      "RadioPlayer",
                                      "EventDetails",
                                      "Deal",
                                      "EnterCoupon",
                                      "GiftPurchaseReceived",
                                      "PurchaseGiftChips",
                                      "RamadanRewards",
                                      "ChestRules",
                                      "ChestOpen"};
static_assert(std::size(Names) == static_cast<size_t>(ViewKey::ChestOpen) + 1);

}  // namespace

std::string_view ToString(ViewKey key) {
    const auto index = static_cast<size_t>(key);
    return index < std::size(Names) ? Names[index] : "?";
}

std::optional<ViewKey> ParseViewKey(std::string_view name) {
    const auto* found = std::ranges::find(Names, name);
    if (found == std::end(Names)) return std::nullopt;
    return static_cast<ViewKey>(found - Names);
}

}  // namespace velmora
