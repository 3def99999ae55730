/*
 * Walks the player through a fixed game, one step at a time, playing both the server and the
 * opponent. StartStep sets the step, readies the table and raises the event; the player's move
 * then runs the scripted reply, and EndStep or Advance leads on. The player's moves first check
 * IsAt, so one that comes outside its step is ignored. Waits carry the token of _run, which
 * ExitTutorial renews, so that no delayed reply reaches the table after the player has left.
 */
#include "model/tutorial/TutorialManager.h"

#include "core/StorageManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// With the dealt hand, the two drawn tiles make three groups once the black 13 is gone.
constexpr int OpeningDiscard = 50;   // yellow 12
// The ids fit thirteen values to a colour, counted from 0: 3 % 13 + 1 is the 4 here, and 19 % 13 +
// 1 the 7 below.
constexpr int StackDraw = 3;         // red 4
constexpr int OpponentDiscard = 19;  // blue 7

constexpr Seconds OpponentPassTime = 4000ms;
constexpr Seconds OpponentMoveTime = 1000ms;
constexpr Seconds PauseAfterOpponent = 2000ms;

GameManager& Game() {
    return *GameManager::Instance();
}

}  // namespace

void TutorialManager::WhenEnabled() {
    Game().SetTutorial(this);
    Listen(SortingHelper::OnSortFinished, &TutorialManager::OnSortFinished);
    // A lost session, or an invitation that the player accepts, takes the table away from the script.
    for (Event<>* event : {&GameManager::OnGameReset, &GameManager::OnJoinedTable, &GameManager::OnCreatedTable}) {
        Listen(*event, &TutorialManager::Abandon);
    }
}

void TutorialManager::WhenDisabled() {
    if (GameManager* game = GameManager::Instance()) game->SetTutorial(nullptr);
}

bool TutorialManager::IsTutorialCompletedBefore() const {
    return StorageManager::Instance()->IsTutorialCompleted();
}

void TutorialManager::SetInTutorialMode(bool isOn) {
    _inTutorialMode = isOn;
    OnTutorialModeChanged.Raise();
}

void TutorialManager::SetCurrentTutorialStep(int step) {
    _currentTutorialStep = step;
    OnCurrentTutorialStepUpdated.Raise();
}

void TutorialManager::SetCanPass(bool canPass) {
    _canPass = canPass;
    OnCanPassUpdated.Raise();
}

// ---- Starting and leaving

void TutorialManager::StartTutorial() {
    if (_inTutorialMode) return;
    if (ViewManager::Instance()->IsOpen(ViewKey::Table)) {
        ViewManager::Instance()->ToastError(Localised("Tutorial.NotAtTable"));
        return;
    }
    auto* lobby = LobbyManager::Instance();
    // Noted before PrepareTutorial touches the lobby; ExitTutorial hands this id back.
    if (const SaloonPtr saloon = lobby->CurrentSaloon()) _saloonBefore = saloon->Id;
    // On before the lobby and the table are set up, since IsAt and OnDealingCompleted respond only
    // in tutorial mode.
    SetInTutorialMode(true);
    lobby->PrepareTutorial();
    Game().StartTutorial();
}

void TutorialManager::ExitTutorial() {
    // Pending waits are ended first, so that none resumes into the table that follows.
    _run.Renew();
    _takeStackCard = nullptr;
    _takeDiscardCard = nullptr;
    // The exchange empties _saloonBefore before the call, so a nested or second exit does not
    // restore it again.
    if (const auto saloonId = std::exchange(_saloonBefore, {})) LobbyManager::Instance()->RestoredInSaloon(*saloonId);
    SetInTutorialMode(false);
    StorageManager::Instance()->CompleteTutorial();
}

void TutorialManager::Abandon() {
    if (_inTutorialMode) ExitTutorial();
}

// ---- Progression

void TutorialManager::StartIntro() {
    Log::Info("Starting intro");
    StartStep(TutorialStep::Intro);
}

void TutorialManager::OnDealingCompleted() {
    if (!_inTutorialMode) return;
    Log::Info("Starting tutorial flow");
    Game().ThrowInTutorial(GameManager::TutorialEnemyPosition, OpeningDiscard);
    StartStep(TutorialStep::Pass);
}

void TutorialManager::StartStep(int step) {
    // The order matters: listeners of the last event find the step set and its pile already open.
    SetCurrentTutorialStep(step);
    PrepareTable();
    Game().OnTutorialStepStarted();
    OnTutorialStepStarted.Raise(step);
}

/// Opens the one pile that the step is about.
void TutorialManager::PrepareTable() {
    switch (_currentTutorialStep) {
        case TutorialStep::TakeStack: Game().OfferTakeInTutorial(WaitingTakeSource::Deck); break;
        case TutorialStep::TakeDiscard: Game().OfferTakeInTutorial(WaitingTakeSource::Left); break;
        case TutorialStep::ThrowHighestAfterSort: Game().ChangeState(GameState::MyThrow); break;
        default: break;
    }
}

void TutorialManager::EndStep() {
    OnGameExecutionEnded.Raise(_currentTutorialStep);
    Advance();
}

void TutorialManager::Advance() {
    OnTutorialStepCompleted.Raise(_currentTutorialStep);
    // GameEnded is 8, the last step. From there the number moves on to 9, which no step has.
    if (_currentTutorialStep < MaxTutorialStep) {
        StartStep(_currentTutorialStep + 1);
        return;
    }
    SetCurrentTutorialStep(_currentTutorialStep + 1);
    SetInTutorialMode(false);
    OnTutorialFinished.Raise();
    Game().OnTutorialFinished();
}

// ---- The moves

Task<> TutorialManager::ActPass() {
    if (!IsAt(TutorialStep::Pass)) co_return;
    OnGameExecutionStarted.Raise(TutorialStep::Pass);
    Game().PassInTutorial();
    co_await Delay(OpponentPassTime, _run.Token());
    EndStep();
}

void TutorialManager::OnTakenFromDeck(const Card* tile) {
    // Kept so that OnDragEnded can tell this tile from others: the step ends when its drag ends,
    // not when it is drawn.
    if (IsAt(TutorialStep::TakeStack)) _takeStackCard = tile;
}

void TutorialManager::OnTakenFromDiscard(const Card* tile) {
    if (IsAt(TutorialStep::TakeDiscard)) _takeDiscardCard = tile;
}

void TutorialManager::ActTakeFromStack() {
    if (!IsAt(TutorialStep::TakeStack)) return;
    OnGameExecutionStarted.Raise(TutorialStep::TakeStack);
    ConfirmTake(StackDraw, TakeLocation::Deck);
}

void TutorialManager::ActTakeFromDiscard(Card*) {
    if (!IsAt(TutorialStep::TakeDiscard)) return;
    OnGameExecutionStarted.Raise(TutorialStep::TakeDiscard);
    ConfirmTake(OpponentDiscard, TakeLocation::Left);
}

/// A frame late, as a server's answer would be: the rack must first hold the tile.
Task<> TutorialManager::ConfirmTake(int tileId, int takeLocation) {
    co_await NextFrame(_run.Token());
    Game().TakeInTutorial(tileId, takeLocation);
}

void TutorialManager::OnDragEnded(const Card* tile) {
    // Needed because the remembered tiles are null when none is awaited, and a null tile would
    // match them.
    if (!tile) return;
    if (tile == _takeStackCard) {
        Log::Info("OnDragEnded in take stack card");
        // Cleared before EndStep, so that dragging the same tile again does not end a later step.
        _takeStackCard = nullptr;
        EndStep();
    } else if (tile == _takeDiscardCard) {
        Log::Info("OnDragEnded in take discard card");
        _takeDiscardCard = nullptr;
        EndStep();
    }
}

void TutorialManager::OnSortFinished() {
    if (!IsAt(TutorialStep::SortAfterStack) && !IsAt(TutorialStep::SortAfterDiscard)) return;
    OnGameExecutionStarted.Raise(_currentTutorialStep);
    EndStep();
}

Task<> TutorialManager::ActThrowCard(int tileId) {
    if (!IsAt(TutorialStep::ThrowHighestAfterSort)) co_return;
    // One token for the whole move: asking _run again at each wait could pick up a later run's
    // token if an exit came between two waits.
    const CancellationToken cancel = _run.Token();
    OnGameExecutionStarted.Raise(TutorialStep::ThrowHighestAfterSort);
    // The tile must have left the rack before the turn passes.
    co_await NextFrame(cancel);
    Game().ThrowInTutorial(GameManager::TutorialPlayerPosition, tileId);
    co_await Delay(OpponentMoveTime, cancel);
    Game().TakeInTutorial(NoTile, TakeLocation::Deck);
    co_await Delay(OpponentMoveTime, cancel);
    // This must be the tile that ActTakeFromDiscard takes and that ActGin needs in its last group.
    Game().ThrowInTutorial(GameManager::TutorialEnemyPosition, OpponentDiscard);
    co_await Delay(PauseAfterOpponent, cancel);
    EndStep();
}

void TutorialManager::ActGin(const EndingRequestData&) {
    if (!IsAt(TutorialStep::Gin)) return;
    OnGameExecutionStarted.Raise(TutorialStep::Gin);
    // The groups are fixed; the player's own request is not read. OpponentDiscard, 19, closes the
    // gap between 18 and 20, while StackDraw is in no group and goes separately.
    Game().FinishTutorial({{0, 1, 2}, {4, 30, 43}, {17, 18, OpponentDiscard, 20}}, StackDraw);
}

void TutorialManager::OnPostGameAnimationComplete() {
    if (IsAt(TutorialStep::Gin)) EndStep();
}

void TutorialManager::ActEndGame() {
    if (!IsAt(TutorialStep::GameEnded)) return;
    OnGameExecutionStarted.Raise(TutorialStep::GameEnded);
    // Advance and not EndStep, so the end event comes last here. It names the step by its constant
    // because _currentTutorialStep is 9 by then.
    Advance();
    OnGameExecutionEnded.Raise(TutorialStep::GameEnded);
}

}  // namespace velmora
