#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

/// The keys of the game's screens. These keep their numbers, and the list stays closed: half the game includes this
/// header, so a new screen declares its key in its own folder with AddedViewKey instead.
enum class ViewKey : std::int32_t {
    Unassigned = 0,
    Alert = 1,
    Lobby = 2,
    Login = 3,
    Table = 4,
    Settings = 5,
    SendFeedback = 6,
    Profile = 7,
    EndGame = 8,
    DailyBonus = 9,
    Shop = 10,
    LevelUp = 11,
    Welcome = 12,
    InviteFriend = 13,
    OfferWall = 14,
    FreeCoins = 15,
    Test = 16,
    Challenges = 17,
    Toast = 18,
    Xp = 19,
    Leaderboard = 20,
    Lottery = 21,
    WelcomeBack = 22,
    CurrencyAddedView = 23,
    RateUs = 24,
    Friends = 25,
    Referral = 26,
    Inbox = 27,
    PiggyBank = 28,
    WatchAndEarn = 29,
    WelcomeToLeagues = 30,
    LeagueResult = 31,
    LeagueStarted = 32,
    LeagueSummary = 33,
    LuckyWheel = 34,
    RewardCenter = 35,
    Reward = 36,
    Vip = 37,
    Gifts = 38,
    Disconnected = 39,
    SaveProgress = 40,
    Purchased = 41,
    FriendRequest = 42,
    Reconnect = 43,
    NetworkLost = 44,
    Tutorial = 45,
    NotEnoughChips = 46,
    AdminPanel = 47,
    SelectAvatar = 48,
    Loader = 49,
    UnclaimedReward = 50,
    UpdateUsername = 51,
    LeagueLeaderboard = 52,
    PiggyBroken = 53,
    CreateTable = 54,
    GameToast = 55,
    InvitePlayers = 56,
    TableFriends = 57,
    PlayNowSettings = 58,
    HallOfFame = 59,
    /// "GameRequest" to the driver and the scripts that work it.
    IncomingInvitation = 60,
    LotteryAnnouncement = 61,
    ChooseCity = 62,
    FriendNotification = 63,
    RadioPlayer = 64,
    EventDetails = 65,
    Deal = 66,
    EnterCoupon = 67,
    GiftPurchaseReceived = 68,
    PurchaseGiftChips = 69,
    RamadanRewards = 70,
    ChestRules = 71,
    ChestOpen = 72,
};

/// The key of a screen that a feature adds, declared in that feature's folder:
///
///     inline constexpr AddedViewKey ShortcutsKey{"Shortcuts"};
///
/// It stands wherever a ViewKey does. Its number comes from its name, past the numbered keys, so that no two features
/// have to agree on one; ViewRegistration makes the name known to ToString and ParseViewKey.
class AddedViewKey {
public:
    consteval explicit AddedViewKey(std::string_view name) : _name(name), _key(NumberFor(name)) {}

    constexpr operator ViewKey() const { return _key; }
    constexpr std::string_view Name() const { return _name; }

private:
    static constexpr ViewKey NumberFor(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
        return static_cast<ViewKey>((hash | 0x10000u) & 0x7FFFFFFFu);
    }

    std::string_view _name;
    ViewKey _key;
};

std::string_view ToString(ViewKey key);
std::optional<ViewKey> ParseViewKey(std::string_view name);
/// Done by ViewRegistration. Answers false, and logs, when another name already has the number.
bool NameViewKey(AddedViewKey key);

}  // namespace velmora
