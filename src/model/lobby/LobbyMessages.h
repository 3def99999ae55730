#pragma once

#include "engine/base/Event.h"
#include "model/lobby/LobbyRecords.h"
#include "model/table/TableData.h"

namespace velmora {

/// What the lobby dispatcher announces. Declared here so that the model and the screens can listen.
struct LobbyMessages {
    static inline Event<int> WhenJoinedSaloon;
    static inline Event<PlayerList> WhenPlayersInSaloonFetched;

    // The protocol has no matchmaking messages, so no server raises these.
    static inline Event<GameTemplateData> WhenJoinedMatchMaking;
    static inline Event<> WhenLeftMatchMaking;
    static inline Event<TableData> WhenMatchMakingFound;
    static inline Event<int> WhenPlayerReady;
};

}  // namespace velmora
