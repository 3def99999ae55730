/*
 * Gives each sound key its name and derives the clip's name from it. ToString uses the key's
 * number as an index into one table, and ClipName rewrites that result in lower case with
 * underscores. Nothing is stored per call, so the table is the single place where both names come
 * from.
 */
#include "core/sound/SoundKey.h"

namespace velmora {
namespace {

// The position of a name is the number of its key, so the order here must follow the enum's. A
// name put in the wrong place would give two or more keys each other's clips. Changing a spelling
// changes the clip name as well.
constexpr std::array<std::string_view, SoundKeyCount> Names{"Click",
                                                            "Pop",
                                                            "Countdown",
                                                            "KnockDrumRoll",
                                                            "FinishingThrow",
                                                            "Win",
                                                            "Lose",
                                                            "ClickAction",
                                                            "Error",
                                                            "OpenScreen",
                                                            "CloseScreen",
                                                            "CardDraw",
                                                            "CardPlace",
                                                            "CardThrow",
                                                            "CardShuffle",
                                                            "QueueEnter",
                                                            "MatchFound",
                                                            "FirstCardOpened",
                                                            "AutoSort",
                                                            "CardGroupOpen",
                                                            "PiggyDeposit",
                                                            "CardAdd",
                                                            "MoveDeadwoodCenter",
                                                            "Gosterge",
                                                            "Upgrade",
                                                            "CleanTable",
                                                            "PostGameRewardShow",
                                                            "ChipsAdded",
                                                            "SpinWheelTick",
                                                            "SpinWheelReward",
                                                            "Typing",
                                                            "GameStartCountdownTick",
                                                            "LuckyWheelOpenSound",
                                                            "SwitchToggle",
                                                            "ChallengeProgress",
                                                            "LevelUp",
                                                            "Notification",
                                                            "Clock2Seconds",
                                                            "NotEnoughChips",
                                                            "Confetti",
                                                            "PiggyCrack",
                                                            "Canak",
                                                            "WinnerName",
                                                            "GameStarted",
                                                            "GiftSent",
                                                            "ColoredWhoosh",
                                                            "ColoredGong",
                                                            "LeagueInstantPromote",
                                                            "LeaguePromote",
                                                            "LeagueDemote",
                                                            "LeagueStay",
                                                            "Recording",
                                                            "TurnCame",
                                                            "ChestDropped",
                                                            "ChestUpgradeTap",
                                                            "ChestUpgraded"};
// Too many names would not compile, but too few would leave empty ones at the end without a word.
// Testing the last entry catches that. It does not notice two names swapped further up, and it has
// to be changed when a new key is added at the end.
static_assert(Names.back() == "ChestUpgraded");

}  // namespace

// The view points at a string literal, so it stays valid for as long as the program runs.
std::string_view ToString(SoundKey key) {
    // The cast makes the value unsigned, so one comparison covers both ends: a negative number
    // would turn into a huge one and give "Unknown" too.
    const auto index = static_cast<std::size_t>(key);
    return index < Names.size() ? Names[index] : "Unknown";
}

// "KnockDrumRoll" becomes "knock_drum_roll", and "Clock2Seconds" becomes "clock2_seconds", since a
// digit starts no new word. A key outside the table gives "unknown".
std::string ClipName(SoundKey key) {
    std::string name;
    for (const char letter : ToString(key)) {
        const bool capital = letter >= 'A' && letter <= 'Z';
        // The test for an empty name keeps the first capital from putting an underscore in front:
        // "Click" gives "click", not "_click".
        if (capital && !name.empty()) name += '_';
        // Plain arithmetic on ASCII letters, so the device's language has no say, as it would
        // under Turkish case rules for "I". For "C" it is 67 - 65 + 97 = 99, which is "c".
        name += capital ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return name;
}

}  // namespace velmora
