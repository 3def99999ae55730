#pragma once

#include "model/chests/ChestRecords.h"
#include "ui/Kit.h"

namespace velmora {

/// Keeps a chest that a game dropped until the ending is over, then pops it up and flies it to the player's seat.
/// It fills the table screen.
class AvatarChestDroppedAnimation : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnAnimationEnded();
    void Animate(int tier);
    void Reset();

    UserChestPtr _userChestAdded;
    CanvasGroup* _chest = nullptr;
    Image* _chestImage = nullptr;
    Tween _sequence;
};

/// For a post-game panel: the chest that was won, or that there was no room for it.
class PostGameChest : public Component {
public:
    void ShowChest(const ChestDropResultData& result);

protected:
    void Build(SceneObject& root) override;

private:
    Image* _chestImage = nullptr;
    Text* _textChestName = nullptr;
    SceneObject* _newChest = nullptr;
    SceneObject* _slotsFull = nullptr;
};

}  // namespace velmora
