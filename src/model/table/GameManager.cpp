/*
 * Holds the table's state machine and the small setters that store a value and announce it through
 * events. A state change goes through ChangeState, which tells listeners, stores the new state,
 * runs its entry work and tells listeners again. The player's own status is derived from seats,
 * dealer and game flags, so RefreshPlayerState has to run after those change. Reset combines these
 * pieces to end a game or its ending, and needs the turn controller that Build creates.
 */
#include "model/table/GameManager.h"

#include <utility>

#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "model/table/SortingHelper.h"
#include "model/table/TableServices.h"
#include "model/table/TurnController.h"
#include "net/NetworkManager.h"

namespace velmora {
namespace {

constexpr float MyTurnVibration = 0.1f;

}  // namespace

GameManager::GameManager() : _sortingHelper(std::make_unique<SortingHelper>()) {}

// Defined here because the header only forward-declares SortingHelper, and unique_ptr needs the
// complete type to delete it.
GameManager::~GameManager() = default;

void GameManager::Build(SceneObject& root) {
    _turnController = root.Add<TurnController>();
    Listen(TurnController::TimerCompleted, &GameManager::OnTimerCompleted);
    Listen(NetworkManager::OnAppRestarting, &GameManager::Reset);
    Listen(TableServices::OnStartNeedsRetry, &GameManager::RetryStartingGame);
}

// Entering the current state again is not filtered out: a second MyTurn repeats the sound and
// clears the turn's tile ids again.
void GameManager::ChangeState(GameState state) {
    OnBeforeGameStateChanged.Raise(GameState(_state), state);
    _prevState = std::exchange(_state, state);
    EnterState(state);
    OnAfterGameStateChanged.Raise(state);
}

void GameManager::EnterState(GameState state) {
    switch (state) {
        case GameState::Unstated:
        case GameState::WinnerScreen: _turnController->SetIsRunning(false); break;
        case GameState::DealingFinished: OnRoundStared.Raise(_gameCost, true); break;
        case GameState::OthersTurn:
            _leftTakenTileId = NoTile;
            _waitingTakeResponse = WaitingTakeSource::None;
            break;
        // _leftTakenTileId survives this step, since the tile drawn from the left may not be
        // thrown back in the throw that follows.
        case GameState::MyThrow: _waitingTakeResponse = WaitingTakeSource::None; break;
        case GameState::MyTurn:
            _idleThrownCardId = NoTile;
            _leftTakenTileId = NoTile;
            _finishTileId = NoTile;
            _waitingTakeResponse = WaitingTakeSource::None;
            // Counts seated players, not the table's kind, so a larger table with only
            // DuelSeatCount players does not vibrate either.
            if (NumPlayers() > DuelSeatCount) VibrationManager::Instance()->Vibrate(MyTurnVibration);
            SoundManager::Play(SoundKey::TurnCame);
            OnMyTurn.Raise();
            break;
        default: break;
    }
}

bool GameManager::InPlayingState() const {
    switch (_state) {
        case GameState::OthersTurn:
        case GameState::MyTurn:
        case GameState::OthersThrow:
        case GameState::MyThrow:
        case GameState::Throwing:
        case GameState::Taking:
        case GameState::IdleThrowing: return true;
        default: return false;
    }
}

// The order of the tests decides: on a startable table with no game on, a seated non-dealer gets
// WaitingDealer even if there are too few players, while the dealer goes on to the head count.
PlayerState GameManager::DerivePlayerState() const {
    if (!IsSitting()) return PlayerState::Spectating;
    if (_gameActive) return PlayerState::Playing;
    if (_isStartable && !IsDealer()) return PlayerState::WaitingDealer;
    if (!HasEnoughPlayers()) return PlayerState::WaitingPlayers;
    return _isStartable ? PlayerState::CanStartGame : PlayerState::InCountdown;
}

void GameManager::RefreshPlayerState() {
    const auto state = DerivePlayerState();
    SetPlayerState(state);
    if (state != PlayerState::CanStartGame && state != PlayerState::InCountdown) StopRestartGameTween();
}

// Both events fire after the fields are stored, so even a "before" listener reads the new status
// from PlayerState() and needs the argument for the old one.
void GameManager::SetPlayerState(velmora::PlayerState state) {
    const auto previous = std::exchange(_playerState, state);
    _prevPlayerState = previous;
    OnBeforePlayerStateChanged.Raise(previous, state);
    OnAfterPlayerStateChanged.Raise(state);
}

// The ending is dropped first, so when its cancelled presentation reports late it no longer
// matches _lastEndingResponse and cannot close the table's new state.
void GameManager::Reset() {
    SupersedeEnding();
    // WonLastGame stays: the lobby, which a reset leads to, asks for it.
    _winner = nullptr;
    _inWinnersLastGame = false;
    _canakBeforeBreak = 0;
    SetGameActive(false);
    ChangeState(GameState::Unstated);
    _turnController->Reset();
    OnGameReset.Raise();
}

// Raised even when the flag keeps its value; listeners compare the two arguments if they care.
void GameManager::SetGameActive(bool isActive) {
    OnGameActiveUpdated.Raise(std::exchange(_gameActive, isActive), isActive);
}

void GameManager::SetCurrentPos(int seat) {
    const int previous = std::exchange(_currentPos, seat);
    _prevPos = previous;
    OnCurrentPosChanged.Raise(previous, seat);
}

void GameManager::SetTilesLeft(int count) {
    _tilesLeft = count;
    OnTilesLeftUpdated.Raise();
}

// exchange returns the old count, so going from 20 to 20 stays silent and 20 to 19 raises the
// event.
void GameManager::SetCardsInDeck(int count) {
    if (std::exchange(_cardsInDeck, count) != count) DeckUpdated.Raise();
}

void GameManager::SetGostergeId(int tileId) {
    _gostergeId = tileId;
    _gostergeData = MakeCard(tileId);
}

void GameManager::SetOwnerPosition(int seat) {
    if (std::exchange(_ownerPosition, seat) != seat) OnOwnerUpdated.Raise();
}

void GameManager::SetIsDoubleCanak(bool isDouble) {
    if (std::exchange(_isDoubleCanak, isDouble) != isDouble) OnDoubleCanakChanged.Raise();
}

AvatarSprite* GameManager::GetAvatarAtUIPos(int uiPosition) const {
    const bool exists = _avatarController && uiPosition >= 0 && uiPosition < TableSeatCount;
    return exists ? _avatarController->GetAvatarAtUIPos(uiPosition) : nullptr;
}

// NoSeat is caught before the conversion, so it is never rotated into a real place on screen.
AvatarSprite* GameManager::GetAvatarAtPos(int seat) const {
    return seat == NoSeat ? nullptr : GetAvatarAtUIPos(GetUIPosition(seat));
}

AvatarSprite* GameManager::GetCurrentAvatar() const {
    return GetAvatarAtPos(_currentPos);
}

// Relies on the lookup that answers NoSeat for strangers; FindPlayersPosition would answer seat 0
// and yield another player's avatar.
AvatarSprite* GameManager::GetAvatarWithFbUid(const std::string& fbUid) const {
    return GetAvatarAtPos(GetPlayerPositionFromFbUid(fbUid));
}

std::string GameManager::GameLog() const {
    std::string line = fmt::format(
        "Active = {}, Cost = {}, O = {}, M = {}, Quick = {}, Team = {}, Duel = {}, Startable = {}, Dealer = {}, "
        "Players({}) = ",
        _gameActive, _gameCost, _ownerPosition, _myPosition, _isQuick, _isTeamed, _isDuel, _isStartable,
        _dealerFbId.value_or(""), NumPlayers());
    for (const PlayerPtr& player : _players) {
        line += fmt::format("[{}] FbUid = {}, Chips = {}, ", player->Pos, player->FbUid, player->Chips);
    }
    // Drops two characters: the last player's ", " or, with nobody seated, the header's closing "=
    // ".
    line.resize(line.size() - 2);
    return line;
}

}  // namespace velmora
