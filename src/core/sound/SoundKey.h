/*
 * Names the sound effects and ties each to its clip. The enumerators have no explicit values, so
 * they run from 0 without gaps, and a loop up to SoundKeyCount can cast each number back to a key.
 */
#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// Every sound effect of the game.
enum class SoundKey {
    Click,
    Pop,
    Countdown,
    KnockDrumRoll,
    FinishingThrow,
    Win,
    Lose,
    ClickAction,
    Error,
    OpenScreen,
    CloseScreen,
    CardDraw,
    CardPlace,
    CardThrow,
    CardShuffle,
    QueueEnter,
    MatchFound,
    FirstCardOpened,
    AutoSort,
    CardGroupOpen,
    PiggyDeposit,
    CardAdd,
    MoveDeadwoodCenter,
    Gosterge,
    Upgrade,
    CleanTable,
    PostGameRewardShow,
    ChipsAdded,
    SpinWheelTick,
    SpinWheelReward,
    Typing,
    GameStartCountdownTick,
    LuckyWheelOpenSound,
    SwitchToggle,
    ChallengeProgress,
    LevelUp,
    Notification,
    Clock2Seconds,
    NotEnoughChips,
    Confetti,
    PiggyCrack,
    Canak,
    WinnerName,
    GameStarted,
    GiftSent,
    ColoredWhoosh,
    ColoredGong,
    LeagueInstantPromote,
    LeaguePromote,
    LeagueDemote,
    LeagueStay,
    Recording,
    TurnCame,
    ChestDropped,
    ChestUpgradeTap,
    ChestUpgraded,
};

// Built from the last enumerator: ChestUpgraded is 55, so the count is 56. A key added after it
// would fall outside the count until this line names the new last key.
inline constexpr int SoundKeyCount = static_cast<int>(SoundKey::ChestUpgraded) + 1;

std::string_view ToString(SoundKey key);
/// The name of the key's clip: "card_draw" for CardDraw.
std::string ClipName(SoundKey key);

}  // namespace velmora
