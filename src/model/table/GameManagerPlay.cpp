// The running game: stakes, the deal, draws and throws.

#include <fmt/ranges.h>

#include <algorithm>

#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "model/table/ChipMath.h"
#include "model/table/GameConstants.h"
#include "model/table/GameManager.h"
#include "model/table/TableMessages.h"
#include "model/table/TableServices.h"
#include "model/table/TurnController.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// The whole set, less the indicator and the starter's extra tile.
constexpr int TilesToDeal = 104;
constexpr float GameStartVibration = 0.3f;
constexpr Seconds DelayAfterDealing = 250ms;

// Agreed with the server.
constexpr int HashXor = 0x2F1B;
constexpr int NtXor = 0x5A3C;

}  // namespace

// The order matters: BeginRound sets the indicator, the coloured flag and the çanak share,
// CollectStakes charges by the last two, and SetHand builds its cards with the first.
void GameManager::GameStarted(const GameStartData& start) {
    SoundManager::Play(SoundKey::GameStarted);
    VibrationManager::Instance()->Vibrate(GameStartVibration);
    SupersedeEnding();
    BeginRound(start);
    const std::int64_t canakIncrease = CollectStakes();
    // Each player's HandSize tiles come off the 104; the starter's extra tile is already left out
    // of that number.
    SetTilesLeft(TilesToDeal - HandSize * NumPlayers());
    SetGameActive(true);
    SetHand(start.Hand);
    ChangeState(GameState::StackingDeck);
    OnGameStarted.Raise();
    OnCanakIncreased.Raise(canakIncrease, _canak);
    RefreshPlayerState();
    // A retry that is still waiting would otherwise ask the server to start a game that has begun.
    StopRestartGameTween();
}

void GameManager::BeginRound(const GameStartData& start) {
    _gameId = start.GameId;
    _isGostergeEnabled = true;
    _isFirstRound = true;
    _gostergeShown = false;
    _isGoingDouble = false;
    _isColoredThisRound = start.IsColoredThisRound;
    _canakPerUser = start.CanakPerUser;
    // The starter throws without a turn of drawing, which is what otherwise forgets these.
    _leftTakenTileId = NoTile;
    _finishTileId = NoTile;
    _idleThrownCardId = NoTile;
    _okeyThrowerFbIds.clear();
    // This also forgets who threw last, so no draw from the left can reach back into the previous
    // round.
    ClearPiles();
    SetGostergeId(start.GostergeId);
    SetCurrentPos(start.StartPos);
    SetIsDoubleCanak(start.IsDoubleCanak);
}

/// Answers what the stakes added to the çanak.
std::int64_t GameManager::CollectStakes() {
    const auto defaultShare = static_cast<std::int64_t>(static_cast<float>(_gameCost) * GameConstants::CanakRatio);
    // A çarpanlı table takes no çanak share. Elsewhere a per-player share sent by the server wins,
    // and zero there falls back on the ratio of the game cost.
    const std::int64_t plainShare = _isCarpanli ? 0 : (_canakPerUser != 0 ? _canakPerUser : defaultShare);
    const int factor = _isColoredThisRound ? 2 : 1;
    // The coloured round doubles both parts. With a cost of 1000 and a share of 50, each player
    // pays 2000 + 100 = 2100; four players make a pot of 8000 and add 200 * 2 = 400 to the çanak.
    const std::int64_t share = ChipMath::Multiply(plainShare, factor);
    const std::int64_t cost = ChipMath::Multiply(_gameCost, factor);

    // The loop walks a copy of the list, so a handler of OnPlayedWith may change _players without
    // breaking the iteration.
    for (const PlayerPtr& player : PlayerList(_players)) {
        player->ReduceChips(ChipMath::Add(cost, share));
        if (IsSitting() && !player->Self()) OnPlayedWith.Raise(player);
    }
    PreparePlayersToNewRound();
    OnPlayersUpdated.Raise(true);

    const std::int64_t increase = ChipMath::Multiply(share, NumPlayers());
    _pot = ChipMath::Multiply(cost, NumPlayers());
    // The çanak holds its new total before the caller raises OnCanakIncreased, which reports the
    // increase and the total together.
    _canak = ChipMath::Add(_canak, increase);
    return increase;
}

void GameManager::PreparePlayersToNewRound() {
    for (const PlayerPtr& player : _players) player->IsGoingDouble = false;
}

// Only marks the game as running and tells the listeners: no stakes are collected, no hand is set
// and the state stays as it is.
void GameManager::GameWasStarted() {
    SetGameActive(true);
    OnGameStarted.Raise();
}

// The deal takes a few seconds on screen, in which the game may already have ended.

void GameManager::OnDeckReady() {
    if (!_gameActive) return;
    ChangeState(GameState::DealingCards);
    OnDealReady.Raise();
}

void GameManager::OnDealingCompleted() {
    // In the tutorial the first turn is not begun from here.
    if (_gameActive && !InTutorial()) BeginFirstTurn();
}

Task<> GameManager::BeginFirstTurn() {
    ChangeState(GameState::DealingFinished);
    co_await DelayUnscaled(DelayAfterDealing);
    // During the wait a throw, a snapshot or the end of the game may have moved the state on.
    // Whatever set it then is newer, so this step gives way.
    if (_state != GameState::DealingFinished || !_gameActive) co_return;
    if (!MyTurn()) {
        ChangeState(GameState::OthersTurn);
    } else if (CardCount() == HandSize) {
        // The turn came round while the tiles were still being dealt here, by a throw or a snapshot: draw first.
        ChangeState(GameState::MyTurn);
    } else {
        ChangeState(GameState::MyThrow);
        VibrationManager::Instance()->LightImpact();
        SoundManager::Play(SoundKey::TurnCame);
        ViewManager::Instance()->Toast(Localised("Table.Warning.ItsYourTurn"));
    }
}

// Only the state and IsTakeAllowed decide. An odd number of cards is logged but does not refuse
// the draw.
bool GameManager::CanTakeFromDeck() const {
    if (_state != GameState::MyTurn) {
        Log::Info("Cannot take from deck, state = {}", ToString(_state));
        return false;
    }
    if (CardCount() != HandSize) Log::Warning("Cards count is invalid at CanTakeFromDeck = {}", CardCount());
    return IsTakeAllowed(WaitingTakeSource::Deck);
}

bool GameManager::CanTakeFromLeft() const {
    return _state == GameState::MyTurn && IsTakeAllowed(WaitingTakeSource::Left);
}

void GameManager::OnTakenFromDiscard(Card* tile) {
    // SyncTableActive reads this together with the Taking state to recognise a draw from the left
    // whose reply got lost, so both are set before the request goes out.
    _waitingTakeResponse = WaitingTakeSource::Left;
    ChangeState(GameState::Taking);
    if (InTutorial()) {
        // The tutorial plays the draw itself; no request is sent and _cardTakingFromLeft stays
        // untouched.
        _tutorial->ActTakeFromDiscard(tile);
        return;
    }
    _cardTakingFromLeft = tile;
    TableServices::Take(TakeLocation::Left);
}

// Unlike a draw from the left, this leaves the state alone; PlayerTake moves it to MyThrow when
// the tile arrives.
void GameManager::OnTakenFromDeck(Card*) {
    _waitingTakeResponse = WaitingTakeSource::Deck;
    if (!InTutorial()) TableServices::Take(TakeLocation::Deck);
}

// Handles every player's draw. With NoTile as the id only the piles, the count and the listeners
// are updated; a real id means the tile joins the local hand and the local player must throw next.
void GameManager::PlayerTake(int tileId, int takeLocation, int tilesLeft) {
    // The result is dropped because the call is here for its check, ahead of any change to the
    // table.
    CheckedTileOrNone(tileId);
    SetTilesLeft(CheckedTileCount(tilesLeft));
    _turnController->ExtendTake();
    if (takeLocation == TakeLocation::Left) RemoveTopOfLeftPile();

    if (tileId == NoTile) {
        if (takeLocation == TakeLocation::Deck) OnCardRemovedFromDeck.Raise();
        OnPlayerTaken.Raise(_currentPos, takeLocation);
        return;
    }

    _isFirstRound = false;
    _isGostergeEnabled = false;
    const CardData tile = MakeCard(tileId);
    // The tile may already be in the hand. It is then not added twice, but the draw is still
    // completed, so the player gets to throw.
    if (std::ranges::find(_cards, tile) == _cards.end()) {
        _cards.push_back(tile);
    } else {
        Log::Warning("Tile already exists in hand");
    }
    // Remembered because the server refuses this tile as the throw of the same turn.
    if (takeLocation == TakeLocation::Left) _leftTakenTileId = tileId;
    OnCardTakeCompleted.Raise(tile, takeLocation);
    _cardTakingFromLeft = nullptr;
    ChangeState(GameState::MyThrow);
}

void GameManager::RemoveTopOfLeftPile() {
    // A snapshot does not say who threw last; then it is the nearest player before the one on turn.
    int seat = _lastThrowPos;
    for (int back = 1; seat == NoSeat && back < TableSeatCount; ++back) {
        // Steps backwards round the table; adding TableSeatCount keeps the left side of % from
        // going negative. With four seats and seat 0 on turn, the steps try 3, 2 and 1, and the
        // first occupied one is taken.
        const int before = (_currentPos + TableSeatCount - back) % TableSeatCount;
        if (GetPlayerAtPosition(before)) seat = before;
    }
    // After a snapshot or a fresh join the pile may be empty, and then there is nothing to remove.
    if (seat != NoSeat && !_thrownCards.at(seat).empty()) _thrownCards.at(seat).pop_back();
}

void GameManager::ClearPiles() {
    _thrownCards = {};
    _lastThrowPos = NoSeat;
}

// Records a throw and passes the turn on, but does not choose the new state: CheckStateAfterThrow
// does that separately.
void GameManager::PlayerThrown(const ThrowData& thrown) {
    // Must come before SetNextInStack, which unscrambles with this count.
    SetTilesLeft(thrown.NumTiles);
    _isFirstRound = false;
    SetNextInStack(thrown.NextTileId);
    // With no tiles left the game ends here: the throw is not added to a pile, the turn does not
    // move and OnPlayerThrown is not raised.
    if (_tilesLeft == 0) {
        GameEndedNoTilesLeft();
        return;
    }

    const PlayerPtr thrower = GetPlayerAtPosition(thrown.CurPos);
    // An okey thrown by the server for an idle player is not held against that player.
    if (thrower && !thrown.IsIdleThrow && IsCardOkey(thrown.TileId)) _okeyThrowerFbIds.insert(thrower->FbUid);
    _thrownCards.at(thrown.CurPos).push_back(MakeCard(thrown.TileId));
    _lastThrowPos = thrown.CurPos;

    // Taken before SetCurrentPos below, after which _currentPos already names the next player.
    const bool wasMyTurn = _currentPos == ReferencePosition();
    if (wasMyTurn) {
        _isGostergeEnabled = false;
        RemoveCardFromHand(thrown.TileId);
        if (thrown.IsIdleThrow) _idleThrownCardId = thrown.TileId;
    }
    SetCurrentPos(thrown.NextPos);
    OnPlayerThrown.Raise(thrown.CurPos, thrown.NextPos, thrown.TileId, thrown.IsIdleThrow, wasMyTurn);
}

/// The server scrambles the next tile with the number of tiles left, so that must be set first.
void GameManager::SetNextInStack(int scrambled) {
    // Cleared first, so a missing or unusable value leaves NoTile and not the tile of the previous
    // throw.
    _nextInStack = NoTile;
    if (scrambled == NoTile) return;
    // Undoes the scrambling in reverse: subtract the masked count, then apply the second mask.
    // With 48 tiles left the masked count is 12075, so 35169 gives 23094, and 23094 ^ 0x5A3C is
    // tile 10. The 64-bit type keeps the subtraction from overflowing.
    const std::int64_t tileId = (std::int64_t{scrambled} - (_tilesLeft ^ HashXor)) ^ NtXor;
    if (tileId >= 0 && tileId < CardData::TileCount) {
        _nextInStack = static_cast<int>(tileId);
    } else {
        Log::Error("The next tile of the stack is out of range");
    }
}

void GameManager::CheckStateAfterThrow(int nextPos) {
    // After the end of the game a late call must not bring back a turn state.
    if (_gameActive) ChangeState(nextPos == _myPosition ? GameState::MyTurn : GameState::OthersTurn);
}

bool GameManager::IsCardOkey(int tileId) {
    return CardData::IsCardOkey(tileId, Instance()->GostergeId());
}

std::string GameManager::OkeyThrowerString() const {
    return fmt::to_string(fmt::join(_okeyThrowerFbIds, ","));
}

void GameManager::PlayerGosterge(int winnerPos, std::int64_t amountPerUser) {
    if (CheckedSeat(winnerPos) == _myPosition) _gostergeShown = true;
    // The winner collects from everybody else: at 100 each with four players, the winner gets 300
    // and the other three pay 100.
    const std::int64_t total = ChipMath::Multiply(amountPerUser, NumPlayers() - 1);
    for (const PlayerPtr& player : PlayerList(_players)) {
        if (player->Pos == winnerPos) {
            Pay(player, total);
        } else {
            Charge(player, amountPerUser);
        }
    }
    OnPlayerGosterge.Raise(winnerPos, total);
}

void GameManager::PlayerWentDouble(int pos) {
    if (CheckedSeat(pos) == _myPosition) _isGoingDouble = true;
    if (const PlayerPtr player = GetPlayerAtPosition(pos)) {
        player->IsGoingDouble = true;
        // Guarded on its own, so that trouble with showing the message does not keep
        // OnPlayerWentDouble from being raised.
        Guarded("PlayerWentDouble", [&] {
            ViewManager::Instance()->Toast(Localised("Table.Warning.PlayerGoingDouble", player->DisplayName()));
        });
    }
    OnPlayerWentDouble.Raise(pos);
}

/// Whoever's turn it was: the server answers whether that player is idle.
void GameManager::OnTimerCompleted() {
    if (!InTutorial()) TableServices::Idle();
}

}  // namespace velmora
