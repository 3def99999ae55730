// Repairing the model from the server's snapshot of the table.

#include "core/ErrorManager.h"
#include "core/JsonExtensions.h"
#include "model/table/GameManager.h"
#include "model/table/TableMessages.h"
#include "model/table/TableServices.h"
#include "net/Results.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Replaces the local table with the server's snapshot, in one way for a running game and in
// another for a table at rest. For a running game the fields are restored in an order that lets
// later steps build on earlier ones, and the turn state is then worked out from the seat on turn
// and the size of the hand. The answers to an idle check end here too, and two of them ask for
// such a snapshot.
constexpr char EndedWhileAway[] = "Bağlantın kopukken oyun sonlandı.";
/// What a crash report shows when the reply names no seat.
constexpr int UnreportedSeat = -5;

}  // namespace

void GameManager::SyncTable(const TableSnapshot& snapshot) {
    if (snapshot.Game) {
        SyncTableActive(snapshot, *snapshot.Game);
    } else {
        SyncTableInactive(snapshot);
    }
}

// The order carries weight: the own seat before the players' event, the indicator before any cards
// are made, the tile count before the next tile is unscrambled, and the hand before its size
// decides the state.
void GameManager::SyncTableActive(const TableSnapshot& table, const GameSnapshot& game) {
    SupersedeEnding();
    SetGameActive(true);
    _tableId = table.TableId;
    SetOwnerPosition(table.OwnerPos);
    _myPosition = table.UserPosition;
    SetPlayers(table.Players);
    _spectators = table.Spectators;
    SetGostergeId(game.GostergeId);
    _isGoingDouble = game.IsGoingDouble;
    SetTilesLeft(game.TilesLeft);
    SetCurrentPos(game.CurrentPos);
    _secondsLeft = game.SecondsLeft;
    _isGostergeEnabled = game.InFirstTurn;
    _isColoredThisRound = game.IsColoredThisRound;
    SetNextInStack(game.NextTileId);
    // The reply to a draw from the left may have been lost, and the server still refuses that tile as a throw.
    if (_waitingTakeResponse == WaitingTakeSource::Left && _state == GameState::Taking && MyTurn()) {
        // Compares with the cards held before the snapshot, so this must run ahead of SyncHand,
        // which replaces them.
        const auto isNew = [this](int id) { return std::ranges::find(_cards, id, &CardData::Id) == _cards.end(); };
        // Only a single new tile can be the lost draw: holding 3 and 7 and receiving 3, 7 and 12
        // points to 12. With none or several, nothing can be concluded and the remembered tile
        // stays.
        if (std::ranges::count_if(game.Hand, isNew) == 1) _leftTakenTileId = *std::ranges::find_if(game.Hand, isNew);
    }
    SyncThrown(game.Thrown);
    SyncHand(game.Hand);
    RefreshPlayerState();
    RefreshActiveGameState();
    OnTableSynced.Raise(true);
}

void GameManager::SyncTableInactive(const TableSnapshot& table) {
    // Kept before the flag is cleared, since it decides below whether the player is told that a
    // game ended.
    const bool wasActive = _gameActive;
    Log::Info("SyncTableInactive GameActive = {}", wasActive);
    SetGameActive(false);
    _tableId = table.TableId;
    SetOwnerPosition(table.OwnerPos);
    _spectators = table.Spectators;
    _myPosition = table.UserPosition;
    _isEndingAnimationPlaying = false;
    ChangeState(GameState::Unstated);
    SetPlayers(table.Players);
    RefreshPlayerState();
    // A table that was already at rest syncs quietly; only a game that was running here is reset
    // and announced.
    if (wasActive) {
        OnGameReset.Raise();
        Log::Warning("{}", EndedWhileAway);
        ViewManager::Instance()->Toast(Localised(EndedWhileAway));
    }
    OnTableSynced.Raise(false);
}

void GameManager::SyncThrown(const std::vector<TileIdList>& thrown) {
    // A list that does not have one pile per seat is ignored, and the piles shown so far remain.
    if (thrown.size() != _thrownCards.size()) return;
    // The last thrower is forgotten as well, so the next draw from the left looks for the nearest
    // player before the one on turn.
    ClearPiles();
    for (std::size_t seat = 0; seat < thrown.size(); ++seat) _thrownCards[seat] = MakeCards(thrown[seat]);
    OnThrownCardsSynced.Raise();
}

void GameManager::RefreshActiveGameState() {
    if (!MyTurn()) {
        ChangeState(GameState::OthersTurn);
    } else {
        // One tile more than HandSize means the draw is done and a throw is due; any other count
        // means the player still has to draw.
        ChangeState(CardCount() == HandSize + 1 ? GameState::MyThrow : GameState::MyTurn);
    }
}

// When the server finds no game, or finds that the time is not up, the local picture is out of
// step and a new snapshot is requested. A missing player is only reported, with the seat and
// players the server named.
void GameManager::IdleCheck(const Json& reply) {
    switch (GetInt(reply, "result")) {
        case Results::IdleCheckGameNull:
            ErrorManager::Instance()->Log("Idle Check Game Null");
            ErrorManager::Instance()->Log("Syncing table from IdleCheckGameNull");
            TableServices::SyncTable();
            break;
        case Results::IdleCheckNotTimeout:
            ErrorManager::Instance()->Log(fmt::format("Idle Check Not Timeout {}", GetInt(reply, "idle_in", 0)));
            ErrorManager::Instance()->Log("Syncing table from IdleCheckNotTimeout");
            TableServices::SyncTable();
            break;
        case Results::IdleCheckPlayerNull:
            ErrorManager::Instance()->ManualLog(
                "Idle Check Player Null",
                fmt::format("CurrentPos = {}, Players = {}", GetInt(reply, "cur_pos", UnreportedSeat),
                            GetString(reply, "players", "")));
            break;
        default: break;
    }
}

}  // namespace velmora
