// What the friend model takes from the account's messages.

#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/Helpers.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"

namespace velmora {
namespace {

FriendManager& Friends() {
    return *FriendManager::Instance();
}

// Called FriendStep because Friends is already the accessor above. The session is opened before
// the lists are handed over, under the numeric id as text: pl_id 4711 gives "4711", while 0 or a
// missing id falls back to the Firebase or Facebook uid held by UserManager. Only blocked_users
// may be absent, and then goes in as null.
const OnAuthorize FriendStep(AuthorizeStep::Friends, [](const Json& reply) {
    const int plId = GetInt(reply, "pl_id", 0);
    Friends().BeginSession(plId != 0 ? std::to_string(plId) : UserManager::Instance()->FbUid());
    Friends().Authorized(&GetJson(reply, "friends"), &GetJArray(reply, "pending_freq"),
                         TryGetJArray(reply, "blocked_users"));
});

void FriendRequestCame(const Json& push) {
    FriendRequestData request{.FromFbUid = GetString(push, "fr_fbid"), .RequestId = GetInt(push, "request_id")};
    // A request from a blocked sender, or one that comes while requests are disabled, is denied at
    // the server and never added to the list, so the player does not see it.
    if (Friends().IsBlocked(request.FromFbUid) || Friends().AreFriendRequestsDisabled()) {
        return UserServices::DenyFriendRequest(request.RequestId);
    }
    // Name and avatar are read only for a request that is kept; the denial above needs just the
    // request id.
    request.FromAvatarId = GetInt(push, "fr_avatar_id", -1);
    request.FromName = GetString(push, "name", "");
    Friends().AddFriendRequest(std::move(request));
}

// Only the missing result tells another player's request from the reply to one's own.
void HandleSendFriendRequest(const Json& message) {
    if (!HasKey(message, "result")) return FriendRequestCame(message);
    if (!Helpers::IsSuccess(message)) return Log::Error("Error sending friend request, {}", message.dump());
    Friends().FriendRequestSent(GetString(message, "to_fbid"));
}

// The pending requests are fetched again after a failure too, so the list follows the server and
// not the outcome of this one reply.
void HandleConfirmFriendRequest(const Json& reply) {
    if (Helpers::IsSuccess(reply)) Friends().AddFriend(reply);
    UserServices::GetFriendRequests();
}

// The result is not looked at, since the list is fetched anew either way.
void HandleDenyFriendRequest(const Json& /*reply*/) {
    UserServices::GetFriendRequests();
}

void HandleGetFriendRequests(const Json& reply) {
    // Without the array the list stays as it was; it is not emptied.
    if (const Json* requests = TryGetJArray(reply, "requests")) {
        Friends().SetFriendRequests(FriendRequestData::FromJArray(requests));
    }
}

void HandleRemoveFriend(const Json& message) {
    Friends().RemoveFriend(message);
}

void HandleFriendFeed(const Json& message) {
    // News that cannot be read is logged and dropped, and the failure does not reach the caller.
    Guarded("Reading a friend's news", [&] { Friends().FriendFeedReceived(message); });
}

void HandleFriendStatusChanged(const Json& push) {
    Guarded("Reading a friend's status", [&] {
        Friends().FriendStatusUpdated(GetString(push, "uid"), GetInt(push, "status"), GetInt(push, "saloon_id"),
                                      GetLong(push, "chips"));
    });
}

void HandleBlockUser(const Json& reply) {
    // A refused block or unblock leaves the current list in place.
    if (Helpers::IsSuccess(reply)) Friends().UpdateBlockedUsers(&GetJArray(reply, "blocked_users"));
}

const ReplyRoutes Routes{{ServerCommands::UserSendFriendRequest, HandleSendFriendRequest},
                         {ServerCommands::UserConfirmFriendRequest, HandleConfirmFriendRequest},
                         {ServerCommands::UserDenyFriendRequest, HandleDenyFriendRequest},
                         {ServerCommands::UserGetFriendRequests, HandleGetFriendRequests},
                         {ServerCommands::UserRemoveFriend, HandleRemoveFriend},
                         {ServerCommands::UserFriendFeed, HandleFriendFeed},
                         {ServerCommands::UserFriendStatusChanged, HandleFriendStatusChanged},
                         {ServerCommands::UserBlockUser, HandleBlockUser}};

}  // namespace
}  // namespace velmora
