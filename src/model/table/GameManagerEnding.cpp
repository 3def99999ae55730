// The end of a game: the settlement, its presentation, and the way back to a waiting table.

#include <algorithm>
#include <utility>

#include "engine/base/Random.h"
#include "model/account/UserManager.h"
#include "model/table/ChipMath.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds TestGameLength = 3s;
constexpr int TestGroupCount = 4;

int TestRandomTile() {
    return Random::Range(0, CardData::FirstFakeJokerId + 1);
}

TileIdList TestCreateGroup() {
    const std::array<TileIdList, 3> groups{{{3, 4, 5}, {13, 14, 15}, {8, 21, 34, 47}}};
    return groups.at(Random::Range(0, static_cast<int>(groups.size())));
}

}  // namespace

void GameManager::Finish(const EndingPtr& ending) {
    SupersedeEnding();
    _isEndingAnimationPlaying = true;
    _lastEndingResponse = ending;
    ending->Players = _players;
    SetGameActive(false);

    _winner = FindPlayer(ending->WinnerFbUid);
    Log::Info("Game is finished, winner is: {}", _winner ? _winner->Name : "");
    const bool counts = !InTutorial();
    _wonLastGame = counts && _winner && _winner->Self();
    _inWinnersLastGame = counts && ending->IsPlayerInWinners(UserManager::Instance()->FbUid());
    if (counts && !IsSpectating()) UserManager::Instance()->PlayedTable();
    if (ending->IsCanakBroken) _canakBeforeBreak = std::exchange(_canak, 0);
    if (counts) Guarded("Settlement", [&] { Settle(*ending); });
    ShowWinnerScreen(ending);
}

/// Moves only the chips shown at the seats. The user's own balance comes from the server.
void GameManager::Settle(const EndingResponse& ending) {
    for (const WinResult& result : ending.WinResults) Pay(FindPlayer(result.FbUid), result.Won);
    if (ending.Carpan < 1) return;
    const std::int64_t loss = ChipMath::Multiply(_gameCost, ending.Carpan);
    for (const PlayerPtr& player : ending.Players) {
        if (!ending.IsPlayerInWinners(player->FbUid)) Charge(player, std::min(player->Chips, loss));
    }
}

Task<> GameManager::ShowWinnerScreen(EndingPtr ending) {
    co_await NextFrame();
    // Once the next game has started or the table is left, the ending has nothing to show. One that a later ending
    // replaced within the frame is still presented, cancelled, so that it winds down at once and reports like every
    // other; the later one moves the table on.
    if (!_lastEndingResponse) {
        OnEndingAnimationEnded(ending);
        co_return;
    }
    if (ending == _lastEndingResponse) {
        ChangeState(GameState::WinnerScreen);
        PreparePlayersToNewRound();
    }
    OnGameFinished.Raise(ending);
}

void GameManager::OnEndingAnimationEnded(const EndingPtr& ending) {
    // A superseded ending reports late, when the table already belongs to the next game or ending.
    if (ending && ending == _lastEndingResponse) {
        _isEndingAnimationPlaying = false;
        if (!IsForcedLeaving()) CloseEnding();
        _lastEndingResponse = nullptr;
    }
    // A forced leave waits for the ending that is still being presented.
    if (!_lastEndingResponse) CarryOutForcedLeave();
}

void GameManager::CloseEnding() {
    ChangeState(GameState::Unstated);
    RefreshPlayerState();
    OnEndingClosed.Raise();
}

void GameManager::InterruptEndingAnimation() {
    if (_lastEndingResponse) _lastEndingResponse->CancelAnimation();
}

void GameManager::SupersedeEnding() {
    _isEndingAnimationPlaying = false;
    if (const EndingPtr ending = std::exchange(_lastEndingResponse, nullptr)) ending->CancelAnimation();
}

void GameManager::NoCardsLeft() {
    ChangeState(GameState::NoCardsLeft);
    SetGameActive(false);
    _turnController->Reset();
    PreparePlayersToNewRound();
    const auto ending = std::make_shared<EndingResponse>();
    ending->EndType = GameEndType::NoCardsLeft;
    OnGameFinished.Raise(ending);
    // Nothing presents this kind of ending, so nothing would report its end.
    CloseEnding();
    CarryOutForcedLeave();
}

void GameManager::GameEndedNoTilesLeft() {
    SetGameActive(false);
    ChangeState(GameState::Unstated);
    RefreshPlayerState();
    for (const PlayerPtr& player : PlayerList(_players)) Pay(player, _gameCost);
    ViewManager::Instance()->Toast(Localised("Table.Warning.NoTilesLeft"));
    OnGameEndedNoTilesLeft.Raise();
    CarryOutForcedLeave();
}

void GameManager::SetShowHandStatus(bool isShowHandEnabled, bool isManual) {
    if (std::exchange(_isShowHandEnabled, isShowHandEnabled) != isShowHandEnabled) OnShowHandChanged.Raise(isManual);
}

void GameManager::TestFinish() {
    PlayTestFinish();
}

Task<> GameManager::PlayTestFinish() {
    SetGostergeId(TestRandomTile());
    OnGameStarted.Raise();
    co_await DelayUnscaled(TestGameLength);
    SetPlayerState(PlayerState::Playing);
    ChangeState(GameState::MyThrow);
    _isCarpanli = true;
    Finish(TestCreateEndingResponse());
}

EndingPtr GameManager::TestCreateEndingResponse() const {
    const UserManager& user = *UserManager::Instance();
    auto ending = std::make_shared<EndingResponse>();
    ending->WinnerFbUid = user.FbUid();
    ending->Players = _players;
    ending->ChipsWon = ChipMath::Multiply(_gameCost, TableSeatCount);
    ending->ThrownTileId = TestRandomTile();
    ending->Carpan = Random::Range(1, CarpanLimit);
    ending->WinResults = {{.Name = user.Username(),
                           .Won = ending->ChipsWon,
                           .FbUid = user.FbUid(),
                           .Chips = ChipMath::Add(ending->ChipsWon, user.Chips())}};
    for (int i = 0; i < TestGroupCount; ++i) ending->Hand.push_back(TestCreateGroup());
    return ending;
}

}  // namespace velmora
