#pragma once

#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "model/table/Player.h"

// Panels for a screen that follows a game. The table presents its endings itself, so no screen hosts them today.

namespace velmora {

class AvatarPicture;
class CanvasGroup;
class ChatBalloon;
class ChipLabel;
class Text;

/// A player's card: name, picture and chips, whether they are ready or won, and what they say.
class AvatarPostGame : public Component {
public:
    const PlayerPtr& Player() const { return _player; }
    void SetPlayer(PlayerPtr player);
    bool HasPlId(int id) const { return _player && _player->Id == id; }
    bool HasFbUid(const std::string& fbUid) const { return _player && _player->FbUid == fbUid; }

    void SetReady(bool isReady);
    void SetWinner(bool isWinner, bool animated);
    void Reset();
    void ShowChat(const std::string& message, bool isStationary = false);
    void ShowEmoji(int emojiId);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    PlayerPtr _player;
    Text* _textPlayerName = nullptr;
    AvatarPicture* _picture = nullptr;
    ChipLabel* _chipLabel = nullptr;
    CanvasGroup* _textReady = nullptr;
    ChatBalloon* _chatBalloon = nullptr;
    SceneObject* _emojiContainer = nullptr;
    CanvasGroup* _winnerBackground = nullptr;
    SceneObject* _winnerGroup = nullptr;
    SceneObject* _winnerText = nullptr;
    SceneObject* _leftTrompet = nullptr;
    SceneObject* _rightTrompet = nullptr;
};

/// Presents a game's multiplier, pot and experience one after another.
class PostGameRewardsView : public Component {
public:
    Task<> Show(int multiplier, int xpGained, std::int64_t totalPot, bool isWinner);
    void Reset();

protected:
    void Build(SceneObject& root) override;

private:
    void PrepareForLayout();
    Task<> ShowGroup(CanvasGroup* group);

    CanvasGroup* _panel = nullptr;
    CanvasGroup* _multiplierTransform = nullptr;
    CanvasGroup* _potTransform = nullptr;
    CanvasGroup* _xpTransform = nullptr;
    Text* _textRewardPotMultiplier = nullptr;
    Text* _textPot = nullptr;
    Text* _textXp = nullptr;
};

/// Sends its one message as table chat.
class EndingAnimationChatButton : public Component {
public:
    explicit EndingAnimationChatButton(std::string messageKey) : _messageKey(std::move(messageKey)) {}

protected:
    void Build(SceneObject& root) override;

private:
    std::string _messageKey;
};

/// A shade over the table, and a row of quick-chat buttons that pop in one after another.
class EndingAnimationControls : public Component {
public:
    static constexpr Seconds DelayBetweenButtons = 0.25s;
    static constexpr Seconds DurationScale = 1s;

    void Show();
    void ShowChatButtons();
    void Hide();

protected:
    void Build(SceneObject& root) override;

private:
    CanvasGroup* _shades = nullptr;
    SceneObject* _buttonContainer = nullptr;
};

/// Pops the emoji up in the container, holds it for a second and shrinks it away. Does nothing while one is there.
struct EmojiPop {
    float Scale;
    Ease Growing;
    Seconds ShrinkTime;
    Ease Shrinking;

    void Play(SceneObject& container, int emojiId, float size) const;
};

}  // namespace velmora
