#pragma once

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

// Interface widgets of a two-player table played for points. No Okey table shows them.

namespace velmora {

class Image;

/// What the two timers share: extra time, and the clock that ticks through the last seconds.
class RummyTimer : public Component {
public:
    static constexpr Color ExtraTimeColor{1, 0, 1, 1};

    bool InExtraTime() const { return _inExtraTime; }

protected:
    /// Answers true, after warning the player, when their own extra time has just begun.
    bool SetExtraTime(bool inExtraTime, bool isSelf);
    void SetSecondsLeft(double seconds, bool mayTick);
    void WhenAddedToScene() override;
    void WhenDisabled() override;

    CanvasGroup* _group = nullptr;
    Graphic* _particleImage = nullptr;

private:
    bool _inExtraTime = false;
    bool _inLastSeconds = false;
};

/// A straight turn timer with a spark at the end of its fill.
class AvatarBarTimer : public RummyTimer {
public:
    static constexpr float ParticleMaxPosition = 280;

    void UpdateProgress(float progress, bool inExtraTime);
    void SecondsLeft(double seconds, bool inExtraTime, bool isSelf);

protected:
    void Build(SceneObject& root) override;

private:
    Image* _fillImage = nullptr;
    SceneObject* _textExtraTime = nullptr;
};

/// A round turn timer with a spark on its rim.
class AvatarTimer : public RummyTimer {
public:
    static constexpr float ParticleRadius = 104;

    void UpdateProgress(float progress, bool inExtraTime);
    void SecondsLeft(double seconds, bool inExtraTime, bool isSelf);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    Image* _image = nullptr;
    Text* _textTimeLeft = nullptr;
};

/// A sum of deadwood or score that can count to its next value.
class DeadwoodSumLabel : public Component {
public:
    explicit DeadwoodSumLabel(bool showTitle = true) : _showTitle(showTitle) {}

    void SetCount(int value);
    /// One by one, the first step at once.
    void SetCount(int value, Seconds duration);
    /// Smoothly, and on the label alone.
    Task<> SetCountAsync(int value, Seconds duration);
    void SetShowTitle(bool showTitle);

protected:
    void Build(SceneObject& root) override;

private:
    Task<> Step(int target, Seconds wait);

    bool _showTitle;
    Text* _textCount = nullptr;
    SceneObject* _imageTitle = nullptr;
    std::int64_t _currentCount = 0;
    Task<> _counter;
};

/// Three, two, one.
class BetweenRounds : public Component {
public:
    static constexpr int CountdownTimeSeconds = 3;

    Task<> StartCountdown();

protected:
    void Build(SceneObject& root) override;

private:
    Text* _textCountdown = nullptr;
};

/// The banner that calls a GIN or a KNOCK over the whole screen.
class GinKnockAnimation : public Component {
public:
    explicit GinKnockAnimation(std::string word) : _word(std::move(word)) {}

    Task<> Show();

protected:
    void Build(SceneObject& root) override;

private:
    std::string _word;
    CanvasGroup* _bg = nullptr;
    SceneObject* _text = nullptr;
};

/// Keeps the value on a knock button pressed down with it, in the interface or in the world.
class KnockButtonAligner : public Component {
public:
    KnockButtonAligner(SceneObject* textKnockValue, float pressedYOffset)
        : _textKnockValue(textKnockValue), _pressedYOffset(pressedYOffset) {}

protected:
    void WhenStarted() override { _defaultPosition = _textKnockValue->Position(); }
    void Update() override;
    void WhenDisabled() override;

private:
    SceneObject* _textKnockValue;
    float _pressedYOffset;
    Vec2 _defaultPosition{};
    bool _wasPointerDown = false;
};

using KnockButtonAligner3D = KnockButtonAligner;

}  // namespace velmora
