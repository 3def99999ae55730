#pragma once

#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

/// Shows the stake leaving a seat as a game begins, then swaps its chip display for its points display. Those two are
/// blank until the owner writes them, which only a table played for points does.
class AvatarChipPointAnimator : public Component {
public:
    static constexpr int StateChips = 1;
    static constexpr int StatePoints = 2;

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
    int _currentState = StateChips;
};

/// Holds the stake animation beside one place of the table, and switches it on while somebody plays there.
class SeatStake : public Component {
public:
    explicit SeatStake(int uiPosition) : _uiPosition(uiPosition) {}

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void Refresh();

    int _uiPosition;
    AvatarChipPointAnimator* _animator = nullptr;
};

}  // namespace velmora
