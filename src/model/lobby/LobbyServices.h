#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Event.h"

namespace velmora {

/// The requests of the lobby. Answers arrive through the lobby dispatcher.
class LobbyServices {
public:
    /// Raised just before a saloon is asked for; the lobby model marks itself as changing saloon.
    static inline Event<> OnJoiningSaloon;

    static void GetPlayersInSaloon();
    static void JoinSaloon(int saloonId);
    static void JoinTable(int tableId, bool autoSit, std::optional<int> saloonId = std::nullopt);
    static void JoinFriendsTable(const std::string& fbId);
    /// A negative `saloonId` leaves the saloon to the server.
    static void CreateTable(bool isManual, std::int64_t cost, bool isTeamed, bool isColored, bool isStartable,
                            bool isDuel, bool isQuick, int saloonId);
    static void GetTableList(int saloonId);
    static void GetSaloonList();
    /// Each filter is -1 for any, 0 for no and 1 for yes.
    static void PlayNow(std::int64_t rangeMin = 0, std::int64_t rangeMax = INT64_MAX, int filterTeam = -1,
                        int filterColored = -1, int filterDuel = -1);
    static void GetEventList();
    static void JoinGameEventSaloon(const std::string& eventId);
    static void JoinGameEventTable(int templateId, const std::string& eventId);

    // The protocol has no codes for matchmaking, so these send nothing.
    static void JoinMatchMaking(int /*templateId*/) {}
    static void LeaveMatchMaking(int /*templateId*/) {}
    static void MatchWithBot(int /*templateId*/) {}
    static void PlayerReady() {}
};

}  // namespace velmora
