/*
 * Runs a single countdown that each new turn restarts, whoever's turn it is. Game events start,
 * correct or stop it. Each frame Update takes off the elapsed time, reports the end once and
 * redraws the avatar's timer and, on the player's own turn, the bottom bar. Time spent in the
 * background is taken off in one piece on return.
 */
#include "model/table/TurnController.h"

#include <algorithm>

#include "model/table/GameManager.h"

namespace velmora {

void TurnController::WhenEnabled() {
    Listen(GameManager::OnCurrentPosChanged, &TurnController::StartTurn);
    Listen(GameManager::OnTableSynced, &TurnController::OnTableSynced);
    Listen(GameManager::OnGameFinished, &TurnController::HideBottomTimer);
    Listen(GameManager::OnGameEndedNoTilesLeft, &TurnController::HideBottomTimer);
    // Covers the games that end by players leaving, too.
    Listen(GameManager::OnGameReset, &TurnController::HideBottomTimer);
}

void TurnController::SetBottomTimer(TurnTimerBar* bar) {
    _tableBottomTimer = bar;
    HideBottomTimer();
}

void TurnController::HideBottomTimer() {
    if (_tableBottomTimer) _tableBottomTimer->Active(false);
}

void TurnController::SetIsRunning(bool isRunning) {
    // Only a change from stopped to running refills the clock; a repeated true leaves a running
    // turn's time alone.
    if (isRunning && !_isRunning) _remainingTime = TotalSecondsLeft;
    _isRunning = isRunning;
}

void TurnController::ExtendTake() {
    // Both grow together, so the bar's full length still matches: 8 of 20 seconds left becomes 13
    // of 25.
    _remainingTime += TakeExtraTime;
    TotalSecondsLeft += TakeExtraTime;
}

int TurnController::TurnSeconds() {
    const GameManager& game = *GameManager::Instance();
    // From 10 seconds for a quick game's later turns to 30 for a normal game's first round.
    return (game.IsQuick() ? TurnTimeQuick : TurnTime) + (game.IsFirstRound() ? FirstTurnExtension : 0);
}

void TurnController::StartTurn() {
    const GameManager& game = *GameManager::Instance();
    if (_inExtraTime) OnExtraTimeEnded.Raise();
    _inExtraTime = false;
    TotalSecondsLeft = static_cast<float>(TurnSeconds());
    if (SeatAvatars* avatars = game.Avatars()) avatars->ResetTurnTimer(game.CurrentUIPos());
    _remainingTime = TotalSecondsLeft;
    _isRunning = true;
    // Time spent in the background before this turn began is not this turn's.
    if (_pausedAt) _pausedAt = Clock::UtcNow();
    if (_tableBottomTimer) _tableBottomTimer->Active(game.IsSitting() && game.MyTurn());
}

void TurnController::OnTableSynced(bool isGameActive) {
    if (isGameActive) {
        _remainingTime = static_cast<float>(GameManager::Instance()->SecondsLeft());
    } else {
        Reset();
    }
}

void TurnController::Update() {
    if (!_isRunning || _pausedAt) return;
    _remainingTime -= Clock::DeltaTime();
    if (_remainingTime <= 0) {
        // Cleared before the event, so a listener that starts the next turn is not stopped again
        // afterwards.
        _isRunning = false;
        TimerCompleted.Raise();
    }
    ShowTime();
}

void TurnController::ShowTime() const {
    const GameManager& game = *GameManager::Instance();
    const float shown = std::max(_remainingTime, 0.0f);
    if (SeatAvatars* avatars = game.Avatars()) avatars->ShowTurnTime(game.CurrentUIPos(), shown, _inExtraTime);
    if (_tableBottomTimer && game.MyTurn()) _tableBottomTimer->UpdateProgress(shown, TotalSecondsLeft);
}

void TurnController::OnApplicationPause(bool isPaused) {
    // Drops a repeated notice, which would move the pause's start or read an empty _pausedAt.
    if (isPaused == _pausedAt.has_value()) return;
    if (isPaused) {
        _pausedAt = Clock::UtcNow();
    } else {
        // This can go below zero: 12 seconds left and 15 away give -3. For a running turn the next
        // Update then reports the end, and ShowTime draws 0.
        _remainingTime -= static_cast<float>(Seconds(Clock::UtcNow() - *_pausedAt).count());
        _pausedAt.reset();
    }
}

}  // namespace velmora
