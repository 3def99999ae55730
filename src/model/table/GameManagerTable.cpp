// Entering and leaving a table, and its settings.

#include "model/account/UserManager.h"
#include "model/table/ChipMath.h"
#include "model/table/GameManager.h"
#include "model/table/RummyRecords.h"
#include "model/table/TableServices.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Takes over a table's settings on joining, creating or refreshing, and undoes them on the way
// back to the lobby. A leave forced by too few chips during a game is only noted, and carried out
// once the game is over; the other forced leaves happen at once. Starting a game can be retried
// after a pause, with at most one retry pending, which is dropped when a game starts or the table
// goes away.
constexpr Seconds DelayRetryStartingSeconds = 2s;
/// Lets the lobby appear before the player is told why they are there.
constexpr Seconds DelayAfterForcedLeave = 1s;

}  // namespace

// Copies settings only: players, seats, the hand and _currentTableData are left to the callers.
void GameManager::TakeTableSettings(const TableData& table) {
    _gameCost = table.Cost;
    _tableId = table.Id;
    _canak = table.Canak;
    _maxChipsForCanak = table.MaxChipsForCanak;
    _isTeamed = table.IsTeamed;
    _isDuel = table.IsDuel;
    _isQuick = table.IsQuick;
    _isColored = table.IsColored;
    _isStartable = table.IsStartable;
    _isIncremental = table.IsIncremental;
    _isCarpanli = table.IsCarpanli;
    _dealerFbId = table.DealerFbId;
    SetIsDoubleCanak(table.IsDoubleCanak);
}

void GameManager::EnterTable(const TableData& table, int myPosition) {
    // A bad seat is caught here, before anything of the previous table has been overwritten.
    _myPosition = CheckedSeatOrNone(myPosition);
    _forcedLeaveReason = ForcedLeaveReason::None;
    // Starts from the table's own setting; BeginRound and the snapshot later replace it for the
    // round in play.
    _isColoredThisRound = table.IsColored;
    SupersedeEnding();
    ClearPiles();
    TakeTableSettings(table);
    SetOwnerPosition(table.OwnerPos);
}

void GameManager::Join(const TableData& table, int myPosition, PlayerList players, PlayerList spectators) {
    // Goes first so that the own seat is known when SetPlayers raises its event.
    EnterTable(table, myPosition);
    _currentTableData = table;
    ChangeState(GameState::Unstated);
    SetGameActive(table.IsActive);
    // The cards belong to the previous table. A running game's hand comes later, with a snapshot.
    _cards.clear();
    SetPlayers(std::move(players));
    _spectators = std::move(spectators);
    OnSpectatorsUpdated.Raise();
    // The tile count, indicator and turn are taken over only when a game is in progress.
    if (_gameActive) {
        SetTilesLeft(table.TilesLeft);
        SetGostergeId(table.GostergeId);
        SetCurrentPos(table.CurrentPos);
    }
    RefreshPlayerState();
    OnJoinedTable.Raise();
}

void GameManager::CreateTable(const TableData& table, std::string dealerFbUid, const PlayerPtr& me) {
    // A null player is turned into NoSeat, so the check refuses it before me is read below.
    CheckedSeat(me ? me->Pos : NoSeat);
    SetPlayers({me});
    EnterTable(table, me->Pos);
    // Must follow EnterTable, which copies the dealer from the table data and would overwrite this
    // one.
    _dealerFbId = std::move(dealerFbUid);
    SetGameActive(table.IsActive);
    _spectators.clear();
    // SetPlayers raised this before the seat and settings were in place; now the listeners can lay
    // the table out with them.
    OnPlayersUpdated.Raise(true);
    OnCreatedTable.Raise();
    ViewManager::Instance()->Show(ViewKey::Table);
}

// Only the cost, id and players are taken here; the remaining settings follow on entering the
// table.
void GameManager::WhenMatchMakingFound(const TableData& table) {
    _currentTableData = table;
    _gameCost = table.Cost;
    _tableId = table.Id;
    SetPlayers(table.Players);
}

void GameManager::SyncTableInfo(const TableData& table) {
    // The pot is worked out again from the cost and the player count: 1000 for each of four
    // players gives 4000.
    _pot = ChipMath::Multiply(table.Cost, table.NumPlayers());
    _currentTableData = table;
    TakeTableSettings(table);
}

void GameManager::StartableChanged(bool isStartable, int ownerPos) {
    CheckedSeatOrNone(ownerPos);
    _isStartable = isStartable;
    SetOwnerPosition(ownerPos);
    RefreshPlayerState();
}

void GameManager::GameRestoredAtAuthorize(bool isGameActive) {
    _requiresSyncAtStart = true;
    SetGameActive(isGameActive);
    OnGameRestoredAtAuthorize.Raise();
}

bool GameManager::CanBreakCanak() const {
    // A maximum of 0 means no limit. Otherwise the limit itself still passes: with 5000, a player
    // with 5000 chips can break the çanak and one with 5001 cannot.
    return _maxChipsForCanak == 0 || UserManager::Instance()->Chips() <= _maxChipsForCanak;
}

bool GameManager::IsDealer() const {
    return _dealerFbId == UserManager::Instance()->FbUid();
}

int GameManager::GetMaxMultiplierForPointGapModifier(int id) const {
    const auto modifier = _pointGapModifierMap.find(id);
    // An unknown id answers 1, which changes nothing in a multiplication.
    return modifier == _pointGapModifierMap.end() ? 1 : modifier->second->Max;
}

void GameManager::LeaveTable() {
    // The player is moved out of the seats first, while the lists of this table are still there.
    RemoveMeFromPlayers();
    ReturnToLobby();
}

void GameManager::ReturnToLobby() {
    // Forgotten here so that a leave noted during this game is not carried out again at the next
    // table.
    _forcedLeaveReason = ForcedLeaveReason::None;
    StopRestartGameTween();
    Reset();
    ViewManager::Instance()->Show(ViewKey::Lobby);
}

void GameManager::TableViewRemoved() {
    _myPosition = NoSeat;
    // A retry still waiting must not start a game at a table that is no longer on screen.
    StopRestartGameTween();
}

void GameManager::ForceLeave(ForcedLeaveReason reason, std::int64_t requiredChips) {
    switch (reason) {
        case ForcedLeaveReason::NotEnoughChips:
            // The player sees the game out first.
            _forcedLeaveRequiredChips = requiredChips;
            // PlayerLeft, for one, calls CarryOutForcedLeave when the game has ended, which then
            // uses the reason and amount stored here.
            _forcedLeaveReason = reason;
            break;
        case ForcedLeaveReason::Idle: LeaveForIdling(); break;
        case ForcedLeaveReason::NotEnoughChipsBeforeStart: LeaveForLackOfChips(requiredChips, false); break;
        default: LeaveTable();
    }
}

void GameManager::CarryOutForcedLeave() {
    if (IsForcedLeaving()) LeaveForLackOfChips(_forcedLeaveRequiredChips, true);
}

Task<> GameManager::LeaveForIdling() {
    LeaveTable();
    co_await DelayUnscaled(DelayAfterForcedLeave);
    ViewManager::Instance()->Alert(Localised("Table.Alert.RemovedFromTableIdle.Title"),
                                   Localised("Table.Alert.RemovedFromTableIdle.Message"));
}

// Goes straight to the lobby without moving the player to the spectators first, as LeaveTable
// does.
Task<> GameManager::LeaveForLackOfChips(std::int64_t requiredChips, bool checkSaloon) {
    ReturnToLobby();
    co_await DelayUnscaled(DelayAfterForcedLeave);
    // Chips are compared after the pause, so a player who has received enough in the meantime sees
    // no warning. The event below is raised either way if asked for.
    if (UserManager::Instance()->Chips() < requiredChips) ViewManager::Instance()->NotEnoughChips(requiredChips);
    if (checkSaloon) OnLeftForLackOfChips.Raise();
}

void GameManager::RetryStartingGame() {
    // Dropping the earlier retry keeps a second call from leading to two start requests.
    StopRestartGameTween();
    Log::Info("Will send start game in 2 seconds");
    _retryGameStartTween = After(DelayRetryStartingSeconds, [this] { RestartGameIfNotStarted(); });
}

void GameManager::RestartGameIfNotStarted() {
    // Asked again when the pause is over, because the game may have started or players may have
    // left in those two seconds.
    if (_gameActive || !HasEnoughPlayers()) return;
    Log::Info("RestartGameIfNotStarted");
    TableServices::StartGame(false);
}

void GameManager::StopRestartGameTween() {
    _retryGameStartTween.Cancel();
}

}  // namespace velmora
