#pragma once

#include <array>

#include "model/chests/ChestRecords.h"
#include "ui/Kit.h"

namespace velmora {

class BouncingUp;
class CountdownText;

enum class ChestState { Empty, Locked, UnlockInProgress, ReadyToOpen, SlotDisabled };

/// One chest slot of the lobby.
class LobbyChestItem : public Component {
public:
    explicit LobbyChestItem(int slotIndex) : _slotIndex(slotIndex) {}

    /// A slot that holds a chest was tapped.
    static inline Event<UserChestPtr> OnChestSelected;

    /// Null empties the slot.
    void SetUserChestData(UserChestPtr chest);
    ChestState CurrentState() const { return _currentState; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    ChestState DecideState() const;
    void ShowState(ChestState state);
    void AnimateDrop() const;
    void OnClick() const;

    int _slotIndex;
    ChestState _currentState = ChestState::Empty;
    UserChestPtr _userChestData;
    Shape* _plate = nullptr;
    /// Falls when the chest is new, while the picture inside it bounces.
    SceneObject* _dropper = nullptr;
    Image* _chest = nullptr;
    BouncingUp* _bouncingUp = nullptr;
    /// What only that state shows.
    std::multimap<ChestState, SceneObject*> _parts;
    Text* _textLocked = nullptr;
    Text* _textSlotDisabled = nullptr;
    Text* _textUnlockCost = nullptr;
    CountdownText* _textCountdown = nullptr;
    Button* _buttonClick = nullptr;
};

/// The lobby's row of four slots, and the button that explains them.
class LobbyChestHolder : public Component {
public:
    void UpdateChests();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { UpdateChests(); }

private:
    void OnUserChestUpdated(const UserChestPtr& chest);

    std::array<LobbyChestItem*, 4> _chestItems{};
    CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace velmora
