#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "model/table/Player.h"
#include "model/table/TableTypes.h"

namespace velmora {

class CardData;
struct EndingResponse;
struct TableData;
using EndingPtr = std::shared_ptr<EndingResponse>;

/// Everything the table model announces; listeners write GameManager::OnX. The model already holds the change when an
/// event arrives. Seats are the server's; "from" is a TakeLocation.
struct TableEvents {
    // The table and its people
    static inline Event<> OnJoinedTable;
    static inline Event<> OnCreatedTable;
    static inline Event<> OnGameRestoredAtAuthorize;
    static inline Event<bool> OnPlayersUpdated;
    static inline Event<PlayerPtr> OnPlayerUpdated;
    /// Somebody came to watch.
    static inline Event<PlayerPtr> OnPlayerJoined;
    /// Who left their seat, and whether a game was running.
    static inline Event<PlayerPtr, bool> OnPlayerLeft;
    /// The seated local player began a game with this other player.
    static inline Event<PlayerPtr> OnPlayedWith;
    /// A game left the player too poor for the table; the lobby checks that they can still afford its saloon.
    static inline Event<> OnLeftForLackOfChips;
    static inline Event<> OnSpectatorsUpdated;
    static inline Event<> OnOwnerUpdated;
    static inline Event<> OnTableShuffled;
    static inline Event<> OnInvitedPlayersUpdated;
    static inline Event<> OnDoubleCanakChanged;
    /// Whether the player made the change by hand.
    static inline Event<bool> OnShowHandChanged;

    // States; the pairs are the old and the new value, and may be equal
    static inline Event<GameState, GameState> OnBeforeGameStateChanged;
    static inline Event<GameState> OnAfterGameStateChanged;
    static inline Event<PlayerState, PlayerState> OnBeforePlayerStateChanged;
    static inline Event<PlayerState> OnAfterPlayerStateChanged;
    static inline Event<bool, bool> OnGameActiveUpdated;
    static inline Event<int, int> OnCurrentPosChanged;

    // The game
    static inline Event<> OnGameStarted;
    /// What was added, and the pot after it.
    static inline Event<std::int64_t, std::int64_t> OnCanakIncreased;
    static inline Event<> OnDealReady;
    /// The game's cost; the flag is always true.
    static inline Event<std::int64_t, bool> OnRoundStared;
    static inline Event<> OnMyTurn;
    static inline Event<> OnTilesLeftUpdated;
    static inline Event<> DeckUpdated;
    /// The local player's draw: the tile, from.
    static inline Event<CardData, int> OnCardTakeCompleted;
    static inline Event<> OnCardRemovedFromDeck;
    /// Another player's draw: the seat, from.
    static inline Event<int, int> OnPlayerTaken;
    /// The seat, the next seat, the tile, whether the server threw it, whether it was the viewer's turn.
    static inline Event<int, int, int, bool, bool> OnPlayerThrown;
    /// The seat, and the chips it won.
    static inline Event<int, std::int64_t> OnPlayerGosterge;
    static inline Event<int> OnPlayerWentDouble;

    // The game's end
    static inline Event<EndingPtr> OnGameFinished;
    /// The finished game's presentation is over and nothing has taken its place: rack, stack and piles clear now.
    static inline Event<> OnEndingClosed;
    static inline Event<> OnGameEndedNoTilesLeft;
    static inline Event<> OnPlayersLeftAndGameEnded;
    static inline Event<> OnOneTeamLeftAndGameEnded;
    static inline Event<> OnGameReset;

    // Repairs
    static inline Event<> OnHandSynced;
    static inline Event<> OnThrownCardsSynced;
    /// Whether a game is running.
    static inline Event<bool> OnTableSynced;
    /// The server refused the local player's finish, with this result code.
    static inline Event<int> WhenCompleteCheckFailed;
    /// Who sent an emoji, and which.
    static inline Event<std::string, int> WhenPlayerEmoji;

    // No message raises these
    static inline Event<> OnCardRemovedFromDiscard;
    static inline Event<PlayerPtr, int> OnPlayerExtraTime;
    static inline Event<Json, TableData> OnGinTableSynced;
    static inline Event<int, int, EndingPtr> OnGameFinishedDueLeave;
    static inline Event<EndingPtr> OnGameFinishedAfterSync;
    static inline Event<int> OnTakeTimerExtended;
    static inline Event<> OnGameFinishedWhileReconnecting;
    static inline Event<> WhenGameIsStarting;
    static inline Event<int, Json> WhenPlayerPassed;
    static inline Event<int, std::string, std::string> WhenPlayerChat;
};

}  // namespace velmora
