/*
 * Turns lobby actions into server commands. Optional arguments are left out of the request when
 * they hold their neutral value, rather than being sent as such. No method returns a result, so
 * answers have to come back by another way, such as the events that LobbyManager listens to.
 */
#include "model/lobby/LobbyServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void LobbyServices::GetPlayersInSaloon() {
    Send(Create(LobbyGetPlayersInSaloon));
}

void LobbyServices::JoinSaloon(int saloonId) {
    // Raised before the request is sent, so LobbyManager has already marked the saloon as changing
    // when it goes out.
    OnJoiningSaloon.Raise();
    Send(Create(LobbyJoinSaloon).Put("saloon_id", saloonId));
}

void LobbyServices::JoinTable(int tableId, bool autoSit, std::optional<int> saloonId) {
    Log::Warning("JoinTable called with tableId = {}", tableId);
    ServerRequest& request = Create(LobbyJoinTable);
    // An empty optional leaves the key out altogether.
    if (saloonId) request.Put("saloon_id", saloonId);
    request.Put("table_id", tableId);
    // The key is sent only when true; its absence means that no seat was asked for.
    if (autoSit) request.Put("sit", true);
    Send(request);
}

void LobbyServices::JoinFriendsTable(const std::string& fbId) {
    Send(Create(LobbyJoinFriendsTable).Put("pl_fb_id", fbId));
}

void LobbyServices::CreateTable(bool isManual, std::int64_t cost, bool isTeamed, bool isColored, bool isStartable,
                                bool isDuel, bool isQuick, int saloonId) {
    ServerRequest& request = Create(LobbyCreateTable);
    request.Put("cost", cost).Put("is_teamed", isTeamed).Put("is_colored", isColored);
    request.Put("is_startable", isStartable).Put("is_duel", isDuel).Put("is_quick", isQuick);
    if (isManual) request.Put("is_manual", true);
    // A negative id means that no saloon was chosen and is not sent, while 0 is sent like any
    // other id.
    if (saloonId >= 0) request.Put("saloon_id", saloonId);
    SendQuietly(request);
}

void LobbyServices::GetTableList(int saloonId) {
    SendQuietly(Create(LobbyGetTableList).Put("saloon_id", saloonId));
}

void LobbyServices::GetSaloonList() {
    SendQuietly(Create(LobbyGetSaloonList));
}

void LobbyServices::PlayNow(std::int64_t rangeMin, std::int64_t rangeMax, int filterTeam, int filterColored,
                            int filterDuel) {
    ServerRequest& request = Create(LobbyPlayNow).Put("a_sit", true);
    // A bound that does not limit the search is omitted: a minimum of 0 and a maximum of INT64_MAX
    // send neither key, while 100 and 500 send both.
    if (rangeMin >= 1) request.Put("range_min", rangeMin);
    if (rangeMax != INT64_MAX) request.Put("range_max", rangeMax);
    // The filters, unlike the bounds, are sent whatever their value.
    request.Put("filter_team", filterTeam).Put("filter_colored", filterColored).Put("filter_duel", filterDuel);
    SendQuietly(request);
}

void LobbyServices::GetEventList() {
    Send(Create(LobbyGetEventList));
}

void LobbyServices::JoinGameEventSaloon(const std::string& eventId) {
    Send(Create(LobbyJoinGameEventSaloon).Put("event_id", eventId));
}

void LobbyServices::JoinGameEventTable(int templateId, const std::string& eventId) {
    Send(Create(LobbyJoinGameEventTable).Put("t_id", templateId).Put("event_id", eventId));
}

}  // namespace velmora
