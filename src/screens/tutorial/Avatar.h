/*
 * Declares the seat component that holds one player and the widgets that show them. The table sets
 * the player first and then drives turns, score, chat and gifts through separate calls, while the
 * seat keeps its own running points.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "model/table/Player.h"

namespace velmora {

// The class holds only pointers to these, so declaring them is enough and the header needn't
// include theirs.
class AvatarBarTimer;
class AvatarChipPointAnimator;
class AvatarPicture;
class Button;
class CanvasGroup;
class ChatBalloon;
class Text;

/// A seat of the two-player table played for points, in the interface. No Okey table shows it.
class Avatar : public Component {
public:
    const PlayerPtr& Player() const { return _player; }
    void SetPlayer(PlayerPtr player);
    // An empty seat matches no id, whatever the number.
    bool HasPlId(int id) const { return _player && _player->Id == id; }
    void GetProfile() const;
    void ResetOnClear();

    void Active();
    // The flag decides whether the seat is veiled while it waits: true darkens it, false leaves it
    // clear.
    void Inactive(bool isGameActive);
    void WinnerScreen() { Inactive(false); }
    void UpdateProgress(float seconds, bool inExtraTime);
    void ResetTimer(bool inExtraTime);

    void UpdateScore(int points);
    // Adds to the stored total and bounces, while UpdateScore replaces the total without a bounce.
    void AddPoints(int points);
    Task<> BouncePoints();
    void UpdateTargetScore(int score) { _targetScore = score; }

    void ShowEmoji(int emojiId);
    void ShowChat(const std::string& message);
    void GiftAdded(SceneObject* gift);
    // Relative to the seat, not to the screen or the world.
    Vec2 GiftContainerOffset() const { return _giftContainer->LocalPosition(); }
    Vec2 PointOffset() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void FadeDisablers(float alpha, Seconds duration);

    // Null while the seat is empty.
    PlayerPtr _player;
    int _points = 0;
    int _targetScore = 0;
    Text* _textPlayerName = nullptr;
    AvatarPicture* _picture = nullptr;
    /// Carries the chips and points labels.
    AvatarChipPointAnimator* _avatarChipPointAnimator = nullptr;
    AvatarBarTimer* _avatarTimer = nullptr;
    ChatBalloon* _chatBalloon = nullptr;
    SceneObject* _emojiContainer = nullptr;
    SceneObject* _giftContainer = nullptr;
    SceneObject* _particlePoints = nullptr;
    Button* _buttonGift = nullptr;
    Button* _buttonGiftContainer = nullptr;
    CanvasGroup* _imageDisabler = nullptr;
    CanvasGroup* _nameDisabler = nullptr;
};

}  // namespace velmora
