#pragma once

#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

class AvatarSprite;

/// Shows the stake leaving a seat as a game begins, then swaps its chip display for its points display. Those two are
/// blank until the owner writes them, which only a table played for points does.
class AvatarChipPointAnimator : public Component {
public:
    static constexpr int StateChips = 1;
    static constexpr int StatePoints = 2;

    /// How far the stake rises as it appears, in reference units.
    explicit AvatarChipPointAnimator(float rise = 100) : _rise(rise) {}

    /// Kept for the owner.
    std::int64_t Chips = 0;

    int CurrentState() const { return _currentState; }
    Text* TextChips() const { return _textChips; }
    Text* TextPoints() const { return _textPoints; }
    void Show(std::int64_t cost);
    void Reset();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    CanvasGroup* _chipContainer = nullptr;
    CanvasGroup* _pointsObject = nullptr;
    CanvasGroup* _textReducedAmount = nullptr;
    Text* _textReducedChips = nullptr;
    Text* _textChips = nullptr;
    Text* _textPoints = nullptr;
    Tween _sequence;
    float _rise;
    int _currentState = StateChips;
};

/// Holds the stake animation over the chips of one place of the table, at the seat's size, and switches it on while
/// somebody plays there. It is that seat's chips changing, so it stays on the seat: the felt beside it is lent to
/// what passes over the table.
class SeatStake : public Component {
public:
    explicit SeatStake(int uiPosition) : _uiPosition(uiPosition) {}

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void LateUpdate() override;

private:
    void Refresh();

    int _uiPosition;
    AvatarChipPointAnimator* _animator = nullptr;
    const AvatarSprite* _seat = nullptr;
    /// The seat's name plate, found once for each seat.
    const SceneObject* _plate = nullptr;
};

}  // namespace velmora
