// The scripted game of the tutorial, which the server never hears of.

#include "core/AnalyticsManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableMessages.h"
#include "model/table/TurnController.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr std::int64_t TutorialCost = 1000;
constexpr int TutorialStackSize = 31;
/// Yellow 9, so that no tile of the script is an okey.
constexpr int TutorialIndicator = 47;

}  // namespace

// Without a `_tutorial` object this answers false, so callers need no null check of their own.
bool GameManager::InTutorial() const {
    return _tutorial && _tutorial->InTutorialMode();
}

TileIdList GameManager::PrepareTutorialHand() {
    return {0, 1, 2, 4, 17, 30, 43, 18, 20, 38};
}

void GameManager::StartTutorial() {
    AnalyticsManager::Instance()->TrackTutorialBegin();
    // Nothing of the last table may show through.
    TableData table;
    // Both seats pay this cost, so the pot below comes to 2 × 1000 = 2000.
    table.Cost = TutorialCost;
    table.OwnerPos = TutorialPlayerPosition;
    EnterTable(table, TutorialPlayerPosition);
    _currentTableData.reset();
    _spectators.clear();
    _requiresSyncAtStart = false;
    // With no source on offer, IsTakeAllowed refuses a draw until the script calls
    // OfferTakeInTutorial.
    _tutorialTake = WaitingTakeSource::None;

    SetPlayers({Player::CreateMe(TutorialPlayerPosition), Player::CreateTutorialOpponent(TutorialEnemyPosition)});
    // The pot counts the seated players, so it must follow SetPlayers.
    _pot = TutorialCost * NumPlayers();
    BeginRound({.StartPos = TutorialPlayerPosition, .GostergeId = TutorialIndicator, .GameId = "tutorial"});
    _isGostergeEnabled = false;
    SetCardsInDeck(TutorialStackSize);
    SetTilesLeft(TutorialStackSize);
    SetHand(PrepareTutorialHand());
    SetGameActive(true);
    ChangeState(GameState::Starting);
    RefreshPlayerState();
    ViewManager::Instance()->Show(ViewKey::Tutorial);
}

void GameManager::DealTutorial() {
    // The state changes before the event, so listeners to OnGameStarted already find the deck
    // being stacked.
    ChangeState(GameState::StackingDeck);
    OnGameStarted.Raise();
}

void GameManager::PassInTutorial() {
    SetCurrentPos(TutorialEnemyPosition);
    ChangeState(GameState::OthersTurn);
}

void GameManager::OfferTakeInTutorial(WaitingTakeSource source) {
    // The source is stored before the turn opens, so that whatever reacts to MyTurn gets the right
    // answer from IsTakeAllowed.
    _tutorialTake = source;
    SetCurrentPos(TutorialPlayerPosition);
    ChangeState(GameState::MyTurn);
}

bool GameManager::IsTakeAllowed(WaitingTakeSource source) const {
    // A real game passes every source here. In the tutorial only the source last offered passes,
    // and once it is used up the next offer must come first.
    return !InTutorial() || source == _tutorialTake;
}

void GameManager::TakeInTutorial(int tileId, int takeLocation) {
    // The offer is spent before the draw is reported, so one offer allows one take.
    _tutorialTake = WaitingTakeSource::None;
    // Only a draw from the deck shortens the stack: with 31 tiles left it reports 30, while a take
    // from a pile still reports 31.
    PlayerTake(tileId, takeLocation, _tilesLeft - (takeLocation == TakeLocation::Deck ? 1 : 0));
    // The drawn tile may go nowhere but onto the rack.
    if (MyTurn()) ChangeState(GameState::Taking);
}

void GameManager::ThrowInTutorial(int seat, int tileId) {
    const int next = seat == TutorialPlayerPosition ? TutorialEnemyPosition : TutorialPlayerPosition;
    _currentPos = seat;
    // A throw leaves the stack alone, so the count goes through unchanged.
    PlayerThrown({.CurPos = seat, .NextPos = next, .TileId = tileId, .NumTiles = _tilesLeft});
}

// Builds the ending locally, in the record a real game's end uses, and gives the whole pot to the
// player. StartTutorial must have seated that player first, since the name, key and chips are read
// from the seat.
void GameManager::FinishTutorial(std::vector<TileIdList> groups, int thrownTileId) {
    const PlayerPtr me = GetPlayerAtPosition(TutorialPlayerPosition);
    const auto ending = std::make_shared<EndingResponse>();
    ending->WinnerFbUid = me->FbUid;
    ending->WinResults = {{.Name = me->Name, .Won = _pot, .FbUid = me->FbUid, .Chips = me->Chips}};
    ending->Hand = std::move(groups);
    ending->ThrownTileId = thrownTileId;
    Finish(ending);
}

void GameManager::OnTutorialStepStarted() {
    _turnController->SetIsRunning(false);
}

void GameManager::LeaveTutorial() {
    // Only a first completion is logged, so this comes before the script records it.
    AnalyticsManager::Instance()->TrackTutorialComplete();
    // The script is left before the lobby returns. Without a script the player still gets back to
    // the lobby.
    if (_tutorial) _tutorial->ExitTutorial();
    ReturnToLobby();
}

}  // namespace velmora
