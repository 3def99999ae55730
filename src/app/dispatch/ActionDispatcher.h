#pragma once

#include "app/dispatch/Dispatcher.h"

namespace velmora {

/// Turns the messages about the player's table into calls on the table model. It decides nothing about the game.
class ActionDispatcher : public Dispatcher<ActionDispatcher> {
public:
    ActionDispatcher();

    /// Puts the player where a snapshot says they are: at a table, or in the lobby. A reconnect's reply is one too.
    static void RestoreFromSnapshot(const Json& message);

private:
    void HandleGameTake(const Json& message);
    void DispatchGameThrow(const Json& message);
    void HandleGameDouble(const Json& message);
    void DispatchGameFinished(const Json& message);
    void HandleIdleCheck(const Json& message);
    void HandleGosterge(const Json& message);
    void HandleStreak(const Json& message);
    void HandleSyncHand(const Json& message);
    void DispatchGameSyncTable(const Json& message);

    void HandlePlayerInvite(const Json& message);
    void HandleIncomingInvitation(const Json& message);
    void HandleTableShuffled(const Json& message);
    void DispatchTableLeave(const Json& message);
    void HandleSit(const Json& message);
    void HandlePlayerCame(const Json& message);
    void HandlePlayerLeft(const Json& message);
    void DispatchGameStart(const Json& message);
    void HandlePlayerSit(const Json& message);
    void HandleTableGift(const Json& message);
    void HandleTableGiftTable(const Json& message);
    void DispatchTableChat(const Json& message);
    void DispatchTableEmoji(const Json& message);
    void HandleStartableChanged(const Json& message);
    void HandleStreaksUpdated(const Json& message);
};

}  // namespace velmora
