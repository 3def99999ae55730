#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

struct Player;
/// Shared, because avatars and endings keep a record while the table replaces its lists.
using PlayerPtr = std::shared_ptr<Player>;
using PlayerList = std::vector<PlayerPtr>;

/// A person as the server describes one: seated, watching, listed in the lobby or invitable.
struct Player {
    /// Change these two through SetStreak and SetWins, which remember the value before.
    int Streak = 0;
    int Wins = 0;
    std::string Name;
    /// The seat, or -1.
    int Pos = 0;
    /// -1 when the profile picture is used.
    int AvatarId = 0;
    int Status = 0;
    std::int64_t Chips = 0;
    int VipPoints = 0;
    int Xp = 0;
    int Id = 0;
    bool IsReady = false;
    bool IsBot = false;
    int PrevWins = 0;
    /// The user key; empty when the record has none.
    std::string FbUid;
    /// Chips before the last change; avatars count up from it.
    std::int64_t OldChips = 0;
    bool IsGoingDouble = false;
    int LeagueDivisionId = 0;
    std::string RadioStation;
    int OldStreak = 0;

    /// Logs a failure and answers the record as far as it was filled.
    static PlayerPtr FromJson(const Json& json);
    static PlayerList FromJsonArray(const Json& array);
    static PlayerPtr FromTableListJson(const Json& json);
    static PlayerList FromTableListJsonArray(const Json& array);
    static PlayerPtr FromInvitableFriendJson(const Json& json);
    static PlayerList FromInvitableFriendsJArray(const Json& array);
    static PlayerPtr CreateMe(int position);
    static PlayerPtr CreateTutorialOpponent(int position);

    std::string DisplayName() const;
    /// Whether this is the signed-in user.
    bool Self() const;

    void SetStreak(int streak);
    void SetWins(int wins);
    void AddChips(std::int64_t amount);
    void ReduceChips(std::int64_t amount);
};

}  // namespace velmora
