// The scripted game of the tutorial, which the server never hears of.

#include "core/AnalyticsManager.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr std::int64_t TutorialCost = 1000;
constexpr int TutorialStackSize = 31;
constexpr int PlayerSeat = 0;
constexpr int OpponentSeat = 1;

}  // namespace

bool GameManager::InTutorial() const {
    return _tutorial && _tutorial->InTutorialMode();
}

TileIdList GameManager::PrepareTutorialHand() {
    return {0, 1, 2, 4, 17, 30, 43, 18, 20, 38};
}

void GameManager::StartTutorial() {
    AnalyticsManager::Instance()->TrackTutorialBegin();
    _gameCost = TutorialCost;
    SetPlayers({Player::CreateMe(PlayerSeat), Player::CreateTutorialOpponent(OpponentSeat)});
    SetCardsInDeck(TutorialStackSize);
    SetCurrentPos(PlayerSeat);
    SetHand(PrepareTutorialHand());
    SetGameActive(true);
    ChangeState(GameState::Starting);
    ViewManager::Instance()->Show(ViewKey::Tutorial);
}

void GameManager::OnTutorialStepStarted() {
    _turnController->SetIsRunning(false);
}

void GameManager::LeaveTutorial() {
    if (_tutorial) _tutorial->ExitTutorial();
    AnalyticsManager::Instance()->TrackTutorialComplete();
    ReturnToLobby();
}

}  // namespace velmora
