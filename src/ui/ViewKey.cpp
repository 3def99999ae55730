/*
 * Turns screen keys into names and names back into keys, from two sources: a fixed table indexed
 * by the key's number, and a map that NameViewKey fills at run time. Both directions try the table
 * first and the map after it. An added key therefore has to pass through NameViewKey before either
 * direction knows it.
 */
#include "ui/ViewKey.h"

#include <map>

#include "engine/base/Log.h"

namespace velmora {
namespace {

// The position of a name is its key's number, so the order must follow the enum exactly: Names[60]
// is "GameRequest", the name of IncomingInvitation.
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
// ChestOpen is 72, so the table must hold 73 names. This catches a missing or surplus name, but
// not two that are swapped.
static_assert(std::size(Names) == static_cast<size_t>(ViewKey::ChestOpen) + 1);

// A static inside the function is built on the first call, so registrations in other source files
// can use it during their own static initialisation, in whatever order they run. The map holds
// views and no copies: the text behind a name must outlive it.
std::map<ViewKey, std::string_view>& AddedNames() {
    static std::map<ViewKey, std::string_view> names;
    return names;
}

}  // namespace

// Added keys have bit 0x10000 set, so their index is at least 65536 and misses the table. A
// negative number becomes a huge index and misses it too. A key without a name gives "?".
std::string_view ToString(ViewKey key) {
    const auto index = static_cast<size_t>(key);
    if (index < std::size(Names)) return Names[index];
    const auto added = AddedNames().find(key);
    return added != AddedNames().end() ? added->second : "?";
}

// Matches the whole name, case included. The offset in the table is the number: "Alert" is found
// at 1 and gives ViewKey 1. A numbered screen wins over an added one of the same name.
std::optional<ViewKey> ParseViewKey(std::string_view name) {
    const auto* found = std::ranges::find(Names, name);
    if (found != std::end(Names)) return static_cast<ViewKey>(found - Names);
    const auto added = std::ranges::find(AddedNames(), name, &std::pair<const ViewKey, std::string_view>::second);
    if (added == AddedNames().end()) return std::nullopt;
    return added->first;
}

// An emplace on a taken number changes nothing, so the first name stays. Naming the same key twice
// is fine and answers true; only a different name on that number is a clash.
bool NameViewKey(AddedViewKey key) {
    const auto [at, isNew] = AddedNames().emplace(key, key.Name());
    if (isNew || at->second == key.Name()) return true;
    Log::Error("The screens {} and {} have one number; rename one", at->second, key.Name());
    return false;
}

}  // namespace velmora
