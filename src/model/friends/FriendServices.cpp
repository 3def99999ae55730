/*
 * Sends a friend-feed request carrying the feed type, the friend's id and the type it replies to.
 */
#include "model/friends/FriendServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void FriendServices::FriendFeed(const std::string& fbId, int friendFeedType, int replyingTo) {
    Send(Create(UserFriendFeed).Put("f_type", friendFeedType).Put("fb_id", fbId).Put("replying_to", replyingTo));
}

}  // namespace velmora
