#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

class Text;

/// The points of the player's ungrouped tiles against the table's limit, as a label of the world. Only a rummy table
/// shows it; at Okey it stays hidden.
class Deadwood : public Component {
public:
    void Show();
    void Hide(bool animated);
    void OnDeadwoodUpdated(int deadwood, int highest);

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override { Hide(false); }

private:
    Text* _labelDeadwood = nullptr;
    SceneObject* _knockGlow = nullptr;
    SceneObject* _ginGlow = nullptr;
};

/// The same count as a label of the interface, which slides up from the bottom of the screen.
class DeadwoodBottom : public Component {
public:
    void Show();
    void Hide();
    void OnDeadwoodUpdated(int deadwood, int highest);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    Text* _textDeadwood = nullptr;
    int _deadwood = -1;
    bool _isVisible = false;
};

/// Puts the two interface avatars of a two-seat layout over their places in the world, once, when it starts.
class AvatarPositioner : public Component {
public:
    AvatarPositioner(SceneObject* avatarPlayer, SceneObject* avatarEnemy, Vec2 playerAvatarPosition,
                     Vec2 enemyAvatarPosition)
        : _avatarPlayer(avatarPlayer),
          _avatarEnemy(avatarEnemy),
          _playerAvatarPosition(playerAvatarPosition),
          _enemyAvatarPosition(enemyAvatarPosition) {}

    void InitializeAvatars();

protected:
    void WhenStarted() override { InitializeAvatars(); }

private:
    SceneObject* _avatarPlayer;
    SceneObject* _avatarEnemy;
    Vec2 _playerAvatarPosition;
    Vec2 _enemyAvatarPosition;
};

}  // namespace velmora
