#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

class GameButtonColored;

/// On a multiplier table, a badge on the rack that counts the hand's multiplier tiles, and explains itself when tapped.
class IstakaCarpanCounter : public Component {
public:
    static constexpr float GrownScale = 1.5f;

    void UpdateVisibility();
    void UpdateCarpan();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnClick();
    void FitScreen();

    Text* _textCounter = nullptr;
    SceneObject* _icon = nullptr;
    GameButtonColored* _button = nullptr;
    int _prevCarpanCount = -1;
};

/// Counts the winner's multiplier tiles up while the rack lights them one by one.
class WinnerCarpanAnimation : public Component {
public:
    /// The length of one tick.
    static constexpr Seconds DurationCounterTextScaleUp = 0.125s;

    Task<> Animate();
    void SetCarpan(int count);
    void Hide(Seconds duration);
    void Reset();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    CanvasGroup* _group = nullptr;
    SceneObject* _textContainer = nullptr;
    SceneObject* _carpanIcon = nullptr;
    Text* _textCarpanCount = nullptr;
    Tween _animationSequence;
    Task<> _entrance;
};

}  // namespace velmora
