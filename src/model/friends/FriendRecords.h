#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/SettingsValues.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "model/friends/FriendServices.h"

namespace velmora {

/// Where a friend is.
struct FriendGameState {
    static constexpr int Offline = 0;
    static constexpr int Online = 1;
    /// At a table that can still be joined.
    static constexpr int Waiting = 2;
    static constexpr int Playing = 3;
};

/// One friend.
struct FriendData {
    int PlId = 0;
    std::optional<std::string> LastOnlineAt{};
    bool IsGuest = false;
    /// The friendship came from a request in the game, not from Facebook.
    bool InGame = false;
    std::int64_t Chips = 0;
    int AvatarId = 0;
    std::string FbUid{};
    std::string Name{};
    int GameState = FriendGameState::Offline;
    int SaloonId = 0;

    /// Logs a failure and answers the record as far as it was filled.
    static FriendData FromJson(const Json& json);
    static FriendData FromMyself();

    bool IsOnline() const { return GameState != FriendGameState::Offline; }
    bool CanBeInvited() const { return GameState == FriendGameState::Online || GameState == FriendGameState::Waiting; }
    bool IsSelf() const;
    std::string DisplayName() const;
    std::string TimeAgo() const;
    /// `now` stands in for a time that is missing or cannot be read.
    DateTime LastOnlineDate(DateTime now = Clock::UtcNow()) const;
};

using FriendPtr = std::shared_ptr<FriendData>;
using FriendList = std::vector<FriendPtr>;

/// A friend request that waits for the player's answer.
struct FriendRequestData {
    int FromAvatarId = 0;
    std::string FromName{};
    std::string FromFbUid{};
    int RequestId = 0;
    std::optional<std::string> CreatedAt{};

    /// Logs a failure and answers the record as far as it was filled.
    static FriendRequestData FromJson(const Json& json);
    static std::vector<FriendRequestData> FromJArray(const Json* array);
};

/// What the stored RecentlyPlayedPlayerData record cannot know by itself.
namespace RecentlyPlayed {
std::string TimeAgo(const RecentlyPlayedPlayerData& player);
bool Self(const RecentlyPlayedPlayerData& player);
Json ToJson(const RecentlyPlayedPlayerData& player);
RecentlyPlayedPlayerData FromJson(const Json& json);
std::vector<RecentlyPlayedPlayerData> FromJArray(const Json* array);
}  // namespace RecentlyPlayed

/// The parameter of the friend-notification banner.
struct FriendNotificationExtras {
    FriendPtr Friend;
    /// This and the next are FriendFeedType values.
    int NotificationType = FriendFeedType::BecameOnline;
    int ReplyingTo = -1;
    /// The streak's length, or the pot that was broken.
    std::optional<std::int64_t> Extras{};
};

/// An invitation to another player's table.
struct IncomingInvitation {
    std::int64_t Cost = 0;
    int InviterAvatarId = 0;
    std::string InviterFbUid{};
    std::string InviterName{};
    /// The table's.
    int Id = 0;
    int SaloonId = 0;
    bool IsQuick = false;
    bool IsColored = false;
    bool IsTeamed = false;
    std::int64_t Canak = 0;
    bool IsDuel = false;

    /// Throws for a missing key.
    static IncomingInvitation FromJson(const Json& json);
};

}  // namespace velmora
