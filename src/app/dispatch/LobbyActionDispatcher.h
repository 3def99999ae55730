#pragma once

#include "app/dispatch/Dispatcher.h"
#include "model/lobby/LobbyMessages.h"

namespace velmora {

/// Turns the lobby's replies into changes of the lobby and table models, or tells the player why not.
class LobbyActionDispatcher : public Dispatcher<LobbyActionDispatcher>, public LobbyMessages {
public:
    LobbyActionDispatcher();

    /// Leaves the create-table screen for any table that has a free seat.
    static void OnClickJoinAnotherGame();

    // No command code leads to these.
    static void HandleJoinMatchMaking(const Json& reply);
    static void HandleLeaveMatchMaking(const Json& reply);
    static void HandleMatchMakingFound(const Json& message);
    void HandleMatchMakingPlayerReady(const Json& message);
};

}  // namespace velmora
