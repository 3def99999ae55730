#pragma once

#include <string>

namespace velmora {

/// The kinds of news about a friend, and of answers to it.
struct FriendFeedType {
    static constexpr int BecameOnline = 0;
    static constexpr int Streak = 1;
    static constexpr int GameCreated = 2;
    static constexpr int CanakOpened = 3;
    static constexpr int Congrats = 4;
    static constexpr int Thanks = 5;
    static constexpr int Welcome = 6;
    static constexpr int WelcomeBack = 7;
    static constexpr int JoinedTable = 8;
    static constexpr int BecameOffline = 9;
};

/// The requests of the friend feed.
class FriendServices {
public:
    static void FriendFeed(const std::string& fbId, int friendFeedType, int replyingTo);
};

}  // namespace velmora
