#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "model/table/EndingResponse.h"
#include "model/table/TableData.h"
#include "model/table/TableEvents.h"
#include "model/table/TableScene.h"
#include "rules/CardData.h"

namespace velmora {

class SortingHelper;
class TurnController;
struct GameSnapshot;
struct GameStartData;
struct PlayerLeftData;
struct SortingResult;
struct TableSnapshot;
struct PointGapModifier;
struct ThrowData;

/// One seat's discard pile, oldest tile first.
using ThrownStack = std::vector<CardData>;

/// The one table the player is at. The server judges every move: the model records what it confirms and announces it
/// through TableEvents. It draws nothing. Each section below is implemented in the file it names.
class GameManager : public MonoSingleton<GameManager>, public TableEvents {
public:
    /// A hand between turns; the player who must throw holds one more.
    static constexpr int HandSize = 14;
    static constexpr int DeadwoodLimit = 10;
    /// The highest multiplier that counts.
    static constexpr int CarpanLimit = 8;

    GameManager();
    ~GameManager() override;

    // ---- States and the screens' places (GameManager.cpp)

    GameState State() const { return _state; }
    GameState PrevState() const { return _prevState; }
    void ChangeState(GameState state);
    bool InPlayingState() const;
    velmora::PlayerState PlayerState() const { return _playerState; }
    velmora::PlayerState PrevPlayerState() const { return _prevPlayerState; }
    void RefreshPlayerState();
    bool GameActive() const { return _gameActive; }
    /// Ends whatever game or ending is on; seats, pots and the hand stay.
    void Reset();
    /// One line for crash reports.
    std::string GameLog() const;

    TurnController& Turn() { return *_turnController; }
    SeatAvatars* Avatars() const { return _avatarController; }
    void SetAvatars(SeatAvatars* avatars) { _avatarController = avatars; }
    /// These four answer null where there is no such avatar.
    AvatarSprite* GetAvatarAtUIPos(int uiPosition) const;
    AvatarSprite* GetAvatarAtPos(int seat) const;
    AvatarSprite* GetCurrentAvatar() const;
    AvatarSprite* GetAvatarWithFbUid(const std::string& fbUid) const;

    // ---- Entering and leaving a table (GameManagerTable.cpp)

    void Join(const TableData& table, int myPosition, PlayerList players, PlayerList spectators);
    /// Also shows the table screen.
    void CreateTable(const TableData& table, std::string dealerFbUid, const PlayerPtr& me);
    void WhenMatchMakingFound(const TableData& table);
    void SyncTableInfo(const TableData& table);
    void StartableChanged(bool isStartable, int ownerPos);
    void GameRestoredAtAuthorize(bool isGameActive);
    void LeaveTable();
    void ForceLeave(ForcedLeaveReason reason, std::int64_t requiredChips);
    void ReturnToLobby();
    void TableViewRemoved();
    /// Asks for the game's start once more in a moment, unless it has begun by then.
    void RetryStartingGame();
    void RestartGameIfNotStarted();
    void StopRestartGameTween();

    const std::optional<TableData>& CurrentTableData() const { return _currentTableData; }
    int TableId() const { return _tableId; }
    std::int64_t GameCost() const { return _gameCost; }
    std::int64_t LeavePenalty() const { return _gameCost; }
    std::int64_t Pot() const { return _pot; }
    std::int64_t Canak() const { return _canak; }
    std::int64_t CanakPerUser() const { return _canakPerUser; }
    std::int64_t MaxChipsForCanak() const { return _maxChipsForCanak; }
    bool CanBreakCanak() const;
    bool IsStartable() const { return _isStartable; }
    bool IsDuel() const { return _isDuel; }
    bool IsTeamed() const { return _isTeamed; }
    bool IsQuick() const { return _isQuick; }
    bool IsColored() const { return _isColored; }
    bool IsIncremental() const { return _isIncremental; }
    bool IsCarpanli() const { return _isCarpanli; }
    bool IsDoubleCanak() const { return _isDoubleCanak; }
    const std::optional<std::string>& DealerFbId() const { return _dealerFbId; }
    bool IsDealer() const;
    /// The table screen must ask for a snapshot when it opens.
    bool RequiresSyncAtStart() const { return _requiresSyncAtStart; }
    void SetRequiresSyncAtStart(bool requiresSync) { _requiresSyncAtStart = requiresSync; }
    ForcedLeaveReason ForcedLeaveReasonData() const { return _forcedLeaveReason; }
    std::int64_t ForcedLeaveRequiredChips() const { return _forcedLeaveRequiredChips; }
    bool IsForcedLeaving() const { return _forcedLeaveReason == ForcedLeaveReason::NotEnoughChips; }
    int GetMaxMultiplierForPointGapModifier(int id) const;

    // ---- Seats and people (GameManagerSeats.cpp)

    /// In the order they came, not by seat.
    const PlayerList& Players() const { return _players; }
    const PlayerList& Spectators() const { return _spectators; }
    int MyPosition() const { return _myPosition; }
    int OwnerPosition() const { return _ownerPosition; }
    bool IsSitting() const { return _myPosition >= 0; }
    bool IsSpectating() const { return _myPosition == NoSeat; }
    /// The seat shown at the bottom: the local player's, or the owner's while watching.
    int ReferencePosition() const { return IsSpectating() ? _ownerPosition : _myPosition; }
    int GetUIPosition(int seat) const;
    int GetGamePosition(int uiPosition) const;
    int CurrentUIPos() const { return GetUIPosition(_currentPos); }
    bool HasEmptySeats() const;
    bool IsTableFull() const;
    bool HasEnoughPlayers() const;
    bool CanSit() const;
    bool CanInvite() const;

    PlayerPtr FindPlayer(const std::string& fbUid) const;
    PlayerPtr GetPlayerAtPosition(int seat) const;
    /// Seat 0 for somebody who is not seated.
    int FindPlayersPosition(const std::string& fbUid) const;
    /// NoSeat for somebody who is not seated.
    int GetPlayerPositionFromFbUid(const std::string& fbUid) const;
    std::set<int> GetPlayingPositions() const;
    bool InPlayers(const std::string& fbUid) const { return FindPlayer(fbUid) != nullptr; }

    void Sit(int seat, bool isOwner, const PlayerPtr& me);
    void PlayerSit(const PlayerPtr& player);
    void PlayerCame(const PlayerPtr& player);
    void PlayerLeft(const PlayerLeftData& left);
    void RemoveSpectatorWithUid(const std::string& fbUid, bool showToast);
    void WhenPlayersUpdated(PlayerList players, bool updateScores);
    void TableShuffled(PlayerList players, int ownerPosition, int myPosition);

    const std::set<std::string>& SetInvitedPlIds() const { return _setInvitedPlIds; }
    void PlayerInvited(const std::string& fbUid);
    void ResetPlayerInvites() { _setInvitedPlIds.clear(); }

    void UpdateStreaks(const Json& streaks);
    void UpdateRadio(const std::string& fbId, const std::string& radioStation);
    void PlayerSentGift(const std::string& senderFbUid, std::int64_t price);
    void PlayerSentGiftToTable(const std::string& senderFbUid, std::int64_t price);
    void PlayRewardClaimed(std::int64_t rewardChips);

    // ---- The running game (GameManagerPlay.cpp)

    void GameStarted(const GameStartData& start);
    void GameWasStarted();
    /// The centre stack calls this when it stands, and the rack the next when the hand is dealt.
    void OnDeckReady();
    void OnDealingCompleted();
    /// The player began to drag the top tile of the left pile, or of the stack.
    void OnTakenFromDiscard(Card* tile);
    void OnTakenFromDeck(Card* tile);
    void PlayerTake(int tileId, int takeLocation, int tilesLeft);
    void PlayerThrown(const ThrowData& thrown);
    /// The piles call this when they have shown another player's throw.
    void CheckStateAfterThrow(int nextPos);
    void PlayerGosterge(int winnerPos, std::int64_t amountPerUser);
    void PlayerWentDouble(int pos);

    int CurrentPos() const { return _currentPos; }
    int PrevPos() const { return _prevPos; }
    bool MyTurn() const { return _currentPos == _myPosition; }
    bool CanThrow() const { return _state == GameState::MyThrow; }
    bool CanTakeFromDeck() const;
    bool CanTakeFromLeft() const;
    const std::string& GameId() const { return _gameId; }
    int GostergeId() const { return _gostergeId; }
    const std::optional<CardData>& GostergeData() const { return _gostergeData; }
    /// Against the indicator of the game being played.
    static bool IsCardOkey(int tileId);
    int TilesLeft() const { return _tilesLeft; }
    /// The tile on top of the centre stack, or NoTile.
    int NextInStack() const { return _nextInStack; }
    bool IsColoredThisRound() const { return _isColoredThisRound; }
    bool IsGoingDouble() const { return _isGoingDouble; }
    bool IsFirstRound() const { return _isFirstRound; }
    bool GostergeShown() const { return _gostergeShown; }
    bool IsGostergeEnabled() const { return _isGostergeEnabled; }
    WaitingTakeSource WaitingTakeResponse() const { return _waitingTakeResponse; }
    /// For comparing only: the rack owns the tile.
    const Card* CardTakingFromLeft() const { return _cardTakingFromLeft; }
    /// The tile drawn from the left this turn, which may not be thrown back.
    int LeftTakenTileId() const { return _leftTakenTileId; }
    int FinishTileId() const { return _finishTileId; }
    void SetFinishTileId(int tileId) { _finishTileId = tileId; }
    int IdleThrownCardId() const { return _idleThrownCardId; }
    void ResetIdleThrownCard() { _idleThrownCardId = NoTile; }
    /// By seat.
    const std::array<ThrownStack, TableSeatCount>& ThrownCards() const { return _thrownCards; }
    /// Who threw an okey in this game, joined by commas.
    std::string OkeyThrowerString() const;

    // ---- The hand (GameManagerHand.cpp)

    const std::vector<CardData>& Cards() const { return _cards; }
    int CardCount() const { return static_cast<int>(_cards.size()); }
    /// The hand as the server last sent it.
    const TileIdList& ServerHandJArray() const { return _serverHand; }
    int CardsInServerHand() const { return static_cast<int>(_serverHand.size()); }
    TileIdList GetHandClone() const { return _serverHand; }
    /// A tile as it reads under the current indicator.
    CardData MakeCard(int tileId) const;
    bool RemoveCardFromHand(int tileId);
    void SyncHand(const TileIdList& hand);

    SortingHelper& Sorter() { return *_sortingHelper; }
    Task<SortingResult> SortHand(bool isAutoSort);
    Task<SortingResult> SortPairs();
    Task<SortingResult> SortHandBeforeDealing();
    Task<SortingResult> SortJArray(const TileIdList& tileIds);
    Task<SortingResult> SortFinishingHand(std::vector<CardData> tiles);
    void FindGroups(const std::vector<CardData>& tiles, bool updateDeadwood);

    // ---- The game's end (GameManagerEnding.cpp)

    void Finish(const EndingPtr& ending);
    void NoCardsLeft();
    /// The ending sequence calls this when it is over, cancelled or not, with the ending it presented.
    void OnEndingAnimationEnded(const EndingPtr& ending);
    void InterruptEndingAnimation();
    /// Plays a made-up game end without a server, for testers.
    void TestFinish();

    const EndingPtr& LastEndingResponse() const { return _lastEndingResponse; }
    bool IsEndingAnimationPlaying() const { return _isEndingAnimationPlaying; }
    const PlayerPtr& Winner() const { return _winner; }
    bool WonLastGame() const { return _wonLastGame; }
    bool InWinnersLastGame() const { return _inWinnersLastGame; }
    std::int64_t CanakBeforeBreak() const { return _canakBeforeBreak; }
    bool IsShowHandEnabled() const { return _isShowHandEnabled; }
    void SetShowHandStatus(bool isShowHandEnabled, bool isManual);
    /// Whether showing the hand at the end is offered at all.
    bool IsSendingHandsEnabled() const { return _isSendingHandsEnabled; }
    void SetIsSendingHandsEnabled(bool isEnabled) { _isSendingHandsEnabled = isEnabled; }

    // ---- Repairs from the server's snapshot (GameManagerSync.cpp)

    void SyncTable(const TableSnapshot& snapshot);
    void SyncThrown(const std::vector<TileIdList>& thrown);
    void IdleCheck(const Json& reply);
    /// What the last snapshot left of the turn.
    int SecondsLeft() const { return _secondsLeft; }

    // ---- The tutorial game (GameManagerTutorial.cpp)

    static constexpr int TutorialPlayerPosition = 0;
    static constexpr int TutorialEnemyPosition = 1;

    void SetTutorial(TutorialScript* tutorial) { _tutorial = tutorial; }
    bool InTutorial() const;
    void StartTutorial();
    static TileIdList PrepareTutorialHand();
    /// The script calls the rest, playing the server's part. The first needs the table on screen.
    void DealTutorial();
    void PassInTutorial();
    /// Gives the player the turn, with only that pile to draw from.
    void OfferTakeInTutorial(WaitingTakeSource source);
    void TakeInTutorial(int tileId, int takeLocation);
    void ThrowInTutorial(int seat, int tileId);
    void FinishTutorial(std::vector<TileIdList> groups, int thrownTileId);
    void OnTutorialStepStarted();
    void OnTutorialFinished() { LeaveTutorial(); }
    void LeaveTutorial();
    int CardsInDeck() const { return _cardsInDeck; }

protected:
    void Build(SceneObject& root) override;

private:
    void SetPlayerState(velmora::PlayerState state);
    velmora::PlayerState DerivePlayerState() const;
    void EnterState(GameState state);
    void SetGameActive(bool isActive);
    void SetCurrentPos(int seat);
    void SetTilesLeft(int count);
    void SetCardsInDeck(int count);
    void SetGostergeId(int tileId);
    void SetOwnerPosition(int seat);
    void SetIsDoubleCanak(bool isDouble);

    void TakeTableSettings(const TableData& table);
    void EnterTable(const TableData& table, int myPosition);
    Task<> LeaveForIdling();
    Task<> LeaveForLackOfChips(std::int64_t requiredChips, bool checkSaloon);

    int NumPlayers() const { return static_cast<int>(_players.size()); }
    int NumSeats() const { return _isDuel ? DuelSeatCount : TableSeatCount; }
    void SetPlayers(PlayerList players);
    bool AddPlayer(const PlayerPtr& player);
    void AddToSpectators(const PlayerPtr& player);
    void RemoveMeFromPlayers();
    void EndGameByLeaving(const PlayerLeftData& left);
    void DistributePotToPlayersLeft();
    void Pay(const PlayerPtr& player, std::int64_t amount);
    void Charge(const PlayerPtr& player, std::int64_t amount);

    void BeginRound(const GameStartData& start);
    std::int64_t CollectStakes();
    void PreparePlayersToNewRound();
    Task<> BeginFirstTurn();
    void RemoveTopOfLeftPile();
    void ClearPiles();
    void SetNextInStack(int scrambled);
    void OnTimerCompleted();

    std::vector<CardData> MakeCards(const TileIdList& tileIds) const;
    void SetHand(const TileIdList& hand);

    void Settle(const EndingResponse& ending);
    Task<> ShowWinnerScreen(EndingPtr ending);
    void CloseEnding();
    void CarryOutForcedLeave();
    void SupersedeEnding();
    void GameEndedNoTilesLeft();
    Task<> PlayTestFinish();
    EndingPtr TestCreateEndingResponse() const;

    bool IsTakeAllowed(WaitingTakeSource source) const;

    void SyncTableActive(const TableSnapshot& table, const GameSnapshot& game);
    void SyncTableInactive(const TableSnapshot& table);
    void RefreshActiveGameState();

    TurnController* _turnController = nullptr;
    std::unique_ptr<SortingHelper> _sortingHelper;
    SeatAvatars* _avatarController = nullptr;
    TutorialScript* _tutorial = nullptr;
    WaitingTakeSource _tutorialTake = WaitingTakeSource::None;

    GameState _state = GameState::Unstated;
    GameState _prevState = GameState::Unstated;
    velmora::PlayerState _playerState = velmora::PlayerState::InLobby;
    velmora::PlayerState _prevPlayerState = velmora::PlayerState::InLobby;
    bool _gameActive = false;

    std::optional<TableData> _currentTableData;
    int _tableId = 0;
    std::int64_t _gameCost = 0;
    std::int64_t _pot = 0;
    std::int64_t _canak = 0;
    std::int64_t _canakPerUser = 0;
    std::int64_t _maxChipsForCanak = 0;
    bool _isStartable = false;
    bool _isDuel = false;
    bool _isTeamed = false;
    bool _isQuick = false;
    bool _isColored = false;
    bool _isIncremental = false;
    bool _isCarpanli = false;
    bool _isDoubleCanak = false;
    std::optional<std::string> _dealerFbId;
    bool _requiresSyncAtStart = false;
    ForcedLeaveReason _forcedLeaveReason = ForcedLeaveReason::None;
    std::int64_t _forcedLeaveRequiredChips = 0;
    Task<> _retryGameStartTween;
    /// No message fills it.
    std::map<int, std::shared_ptr<const PointGapModifier>> _pointGapModifierMap;

    PlayerList _players;
    PlayerList _spectators;
    int _myPosition = NoSeat;
    int _ownerPosition = 0;
    std::set<std::string> _setInvitedPlIds;

    std::string _gameId;
    int _currentPos = 0;
    int _prevPos = 0;
    int _gostergeId = 0;
    std::optional<CardData> _gostergeData;
    int _tilesLeft = 0;
    int _cardsInDeck = 0;
    int _nextInStack = 0;
    int _secondsLeft = 0;
    /// Whose pile the next player may draw from; NoSeat until a throw has been seen.
    int _lastThrowPos = NoSeat;
    bool _isColoredThisRound = false;
    bool _isGoingDouble = false;
    bool _isFirstRound = false;
    bool _gostergeShown = false;
    bool _isGostergeEnabled = false;
    WaitingTakeSource _waitingTakeResponse = WaitingTakeSource::Left;
    const Card* _cardTakingFromLeft = nullptr;
    int _leftTakenTileId = NoTile;
    int _finishTileId = 0;
    int _idleThrownCardId = 0;
    std::array<ThrownStack, TableSeatCount> _thrownCards;
    std::set<std::string> _okeyThrowerFbIds;
    std::vector<CardData> _cards;
    TileIdList _serverHand;

    EndingPtr _lastEndingResponse;
    bool _isEndingAnimationPlaying = false;
    PlayerPtr _winner;
    bool _wonLastGame = false;
    bool _inWinnersLastGame = false;
    std::int64_t _canakBeforeBreak = 0;
    bool _isShowHandEnabled = false;
    bool _isSendingHandsEnabled = false;
};

}  // namespace velmora
