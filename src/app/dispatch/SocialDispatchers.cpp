/*
 * Passes inbox replies to the InboxManager and leaderboard replies to the LeaderboardManager.
 * Inbox handlers go by the result code, leaderboard handlers by whether the player list is there.
 */
#include "app/dispatch/SocialDispatchers.h"

#include "core/Helpers.h"
#include "model/inbox/InboxManager.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "net/ServerCommands.h"

namespace velmora {
namespace {

void HandleGetInbox(const Json& reply) {
    if (Helpers::IsSuccess(reply)) InboxManager::Instance()->UpdateInbox(&GetJArray(reply, "inbox"));
}

void HandleMarkAsRead(const Json& reply) {
    // Both the result code and the separate "success" flag must agree before the message is marked
    // locally.
    if (!Helpers::IsSuccess(reply) || !GetBool(reply, "success")) return;
    InboxManager::Instance()->MarkInboxAsRead(GetInt(reply, "id"));
}

void HandleGetOverall(const Json& reply) {
    const Json* players = TryGetJArray(reply, "players");
    if (players) LeaderboardManager::Instance()->SetGlobalLeaderboard(*players);
}

void HandleGetCityList(const Json& reply) {
    const Json* players = TryGetJArray(reply, "players");
    if (!players) return;
    // When left out, the rank is passed as 0 and the number of users as 1.
    LeaderboardManager::Instance()->SetCityLeaderboard(*players, GetInt(reply, "my_rank", 0),
                                                       GetInt(reply, "user_count", 1));
}

}  // namespace

InboxActionDispatcher::InboxActionDispatcher() {
    Route(ServerCommands::InboxGet, HandleGetInbox);
    Route(ServerCommands::InboxMarkAsRead, HandleMarkAsRead);
}

LeaderboardActionDispatcher::LeaderboardActionDispatcher() {
    Route(ServerCommands::LeaderboardGetOverall, HandleGetOverall);
    Route(ServerCommands::LeaderboardGetCityList, HandleGetCityList);
}

}  // namespace velmora
