#pragma once

#include <map>
#include <set>

#include "core/Singleton.h"
#include "model/friends/FriendRecords.h"

namespace velmora {

struct Player;

/// The player's friends, requests in both directions, blocked players and recent opponents.
class FriendManager : public MonoSingleton<FriendManager> {
public:
    static constexpr std::size_t MaxRecentlyPlayedPlayersCount = 24;

    static inline Event<> OnFriendsUpdated;
    static inline Event<> OnFriendRequestsUpdated;
    static inline Event<> OnRecentlyPlayedPlayersUpdated;
    static inline Event<> OnBlockedUsersUpdated;

    /// Another account than the last starts with nothing of that one's.
    void BeginSession(const std::string& accountKey);
    /// Raises nothing. Without a blocked list the old one stays.
    void Authorized(const Json* friendsJson, const Json* pendingFriendRequests, const Json* blockedUsersJArray);

    // Friends

    FriendList& List() { return _list; }
    FriendList ListIncludingMe() const;
    int OnlineFriendCount() const;
    bool IsFriend(const std::string& fbUid) const { return _mapByFbUid.contains(fbUid); }
    bool IsInGameFriend(const std::string& fbId) const;
    /// Null for a stranger.
    FriendPtr GetFriend(const std::string& fbUid) const;
    /// Replaces a friend with the same id.
    void AddFriend(const Json& json);
    void RemoveFriend(const Json& json);
    void FriendStatusUpdated(const std::string& fbUid, int userGameState, int saloonId, std::int64_t chips);
    void FriendsUpdated() { OnFriendsUpdated.Raise(); }

    // The feed

    void FriendFeedReceived(const Json& json);
    /// The FriendFeedType that answers this one, or -1.
    int GetReplyFeedAction(int feedActionType) const;

    // Requests

    const std::vector<FriendRequestData>& FriendRequests() const { return _friendRequests; }
    void SetFriendRequests(std::vector<FriendRequestData> requests);
    int FriendRequestCount() const { return static_cast<int>(_friendRequests.size()); }
    void AddFriendRequest(FriendRequestData friendRequestData);
    bool AreFriendRequestsDisabled() const;
    void AddToPendingFriendRequests(const std::string& fbUid) { _pendingFriendRequests.insert(fbUid); }
    /// The server has taken the player's request to that person; the player is told so.
    void FriendRequestSent(const std::string& fbUid);
    bool HasPendingFriendRequestSent(const std::string& fbUid) const { return _pendingFriendRequests.contains(fbUid); }

    // Blocked players

    void UpdateBlockedUsers(const Json* jArray);
    bool IsBlocked(const std::string& fbId) const { return _blockedFbIds.contains(fbId); }

    // Recent opponents, newest first

    const std::vector<RecentlyPlayedPlayerData>& RecentlyPlayedPlayers() const { return _recentlyPlayedPlayers; }
    void SetRecentlyPlayedPlayers(std::vector<RecentlyPlayedPlayerData> players);
    void RecordRecentlyPlayedPlayer(const Player& player);
    std::string GetRecentlyPlayedPlayersAsJArrayString() const;

protected:
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    void InitFeedActionMap();
    void ReadFriends(const Json* group, bool areOnline);
    void TidyRecentlyPlayedPlayers();
    void OnChipsUpdated(std::int64_t chips, std::int64_t oldChips);

    std::string _accountKey;
    FriendList _list;
    std::map<std::string, FriendPtr> _mapByFbUid;
    std::vector<FriendRequestData> _friendRequests;
    std::set<std::string> _pendingFriendRequests;
    std::set<std::string> _blockedFbIds;
    std::vector<RecentlyPlayedPlayerData> _recentlyPlayedPlayers;
    std::map<int, int> _feedActionReplyMap;
};

}  // namespace velmora
