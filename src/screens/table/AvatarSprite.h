#pragma once

#include "engine/scene/SceneObject.h"
#include "model/table/Player.h"
#include "model/table/TableTypes.h"

namespace velmora {

namespace kit {
class Node;
}
class AvatarBarTimerSprite;
class AvatarIstakaPreview;
class AvatarRadioButton;
class ChatBalloonSprite;
class FacebookSpriteLoader;
class GameButtonColored;
class ParticleEmitter;
class Shape;
class SortingGroup;
class StreakIconSprite;
class CanvasGroup;
class Text;

/// One seat round the table: its player's picture, name, chips and badges, or the invitation to take it. Its object is
/// in world units and stands on TableGeometry::Seat; its parts are laid out in AvatarSpriteLayout.cpp.
class AvatarSprite : public Component {
public:
    static constexpr Color TeamColor0{0.47f, 0, 0.98f, 1};
    static constexpr Color TeamColor1{0.6f, 0.44f, 0.2f, 1};
    static constexpr Color ColorInactive{0.7f, 0.7f, 0.7f, 1};
    static constexpr float GlowFinalScale = 1;

    explicit AvatarSprite(int uiPosition) : _uiPosition(uiPosition) {}

    /// The seat was given a player, or was cleared; the gift button has just been reset.
    Event<> OnPlayerChanged;

    int UIPosition() const { return _uiPosition; }
    bool IsEmpty() const { return !_player; }
    const PlayerPtr& Player() const { return _player; }
    /// Null clears the seat.
    void SetPlayer(PlayerPtr player);
    std::string FbUid() const { return _player ? _player->FbUid : ""; }
    bool HasPlId(int plId) const { return _player && _player->Id == plId; }
    bool HasFbUid(const std::string& fbUid) const { return _player && _player->FbUid == fbUid; }
    /// An empty seat is switched off during a game.
    void Clear(bool inGame);
    void ResetOnClear();

    /// Where a gift lands, in world units: from the seat's centre, and on the table.
    Vec2 GiftContainerOffset() const;
    Vec2 GetGiftContainerPosition() const;
    /// The button gives way to the last gift that the player received.
    void ShowGiftButton(bool isShown);
    /// The round picture, for whatever flies to the player or pops up over them.
    SceneObject* Picture() const { return _imageBg; }

    bool IsOnTurn() const { return _isActive; }
    void Active();
    void Inactive(bool isGameActive);
    /// Keeps the glow, without the timer.
    void WinnerScreen();
    void SetSortingOrder(int order);
    void HideForDuel(Vec2 hideToPosition);

    const AvatarBarTimerSprite& Timer() const { return *_avatarTimer; }
    void UpdateProgress(float secondsLeft, bool inExtraTime);
    void ResetTimer(bool inExtraTime);

    Task<> ChipAdded(std::int64_t chips);
    Task<> ShowWinnerAnimation(std::int64_t chipsWon);
    Task<> ShowHand(TileIdList hand);
    /// A hand asked for is being sorted and is not yet shown.
    bool IsHandComing() const { return _comingHand != 0; }
    /// Where its hand is turned up when the game is over, in the world, whether it is shown now or not.
    Rect HandSpot() const;
    Task<> BouncePoints();
    /// Ignored while another is showing.
    Task<> ShowEmoji(int emojiId);
    void GetProfile() const;
    void UpdateTargetScore(int score) { _targetScore = score; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ResetForTable(); }

private:
    kit::Node Portrait();
    kit::Node NamePlate(float width);
    kit::Node EmptySeatButtons();
    kit::Node ChipGain();

    void ResetForTable();
    void RefreshTeamColor();
    void RefreshRadio();
    void ShowSmallRack(bool isShown);
    void OnPlayerUpdated(const PlayerPtr& player);
    void OnPlayerWentDouble(int pos);

    int _uiPosition;
    PlayerPtr _player;
    bool _isActive = false;
    bool _emojiInProgress = false;
    int _targetScore = 0;

    SortingGroup* _sortingGroup = nullptr;
    /// All that is dimmed while another seat plays.
    CanvasGroup* _tinted = nullptr;
    SceneObject* _imageBg = nullptr;
    FacebookSpriteLoader* _facebookSpriteLoader = nullptr;
    Text* _textPlayerName = nullptr;
    Text* _textChips = nullptr;
    SceneObject* _chipIcon = nullptr;
    SceneObject* _increaseChipsContainer = nullptr;
    Text* _textChipIncrease = nullptr;
    Vec2 _textChipIncreaseStartPosition{};
    Shape* _teamColor = nullptr;
    SceneObject* _smallRack = nullptr;
    SceneObject* _doubleIcon = nullptr;
    SceneObject* _loadingCircle = nullptr;
    SceneObject* _activeGlow = nullptr;
    SceneObject* _activeRim = nullptr;
    ParticleEmitter* _winnerGlow = nullptr;
    ParticleEmitter* _particlePoints = nullptr;
    SceneObject* _giftContainer = nullptr;
    SceneObject* _inviteSitContainer = nullptr;

    GameButtonColored* _buttonProfile = nullptr;
    GameButtonColored* _buttonGift = nullptr;
    GameButtonColored* _inviteButton = nullptr;
    GameButtonColored* _sitButton = nullptr;
    GameButtonColored* _dealerButton = nullptr;

    AvatarBarTimerSprite* _avatarTimer = nullptr;
    StreakIconSprite* _streakIconSprite = nullptr;
    AvatarRadioButton* _avatarRadioButton = nullptr;
    ChatBalloonSprite* _chatBalloon = nullptr;
    AvatarIstakaPreview* _avatarIstakaPreview = nullptr;
    /// The hand being sorted, or 0; a newer one, or the next game, leaves an older one unshown.
    std::uint64_t _comingHand = 0;
    std::uint64_t _handsAsked = 0;
};

}  // namespace velmora
