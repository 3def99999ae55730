#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

// The small parts of a seat. They are measured in reference units.

namespace velmora {

class GameButtonColored;
class ParticleEmitter;
class Shape;

/// A seat's turn timer: a bar that empties and turns from green to red.
class AvatarBarTimerSprite : public Component {
public:
    static constexpr Color GreenColor{0, 1, 0, 1};
    static constexpr Color YellowColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color RedColor{1, 0, 0, 1};
    static constexpr Color ExtraTimeColor{1, 0, 1, 1};

    explicit AvatarBarTimerSprite(float width) : _width(width) {}

    void UpdateProgress(float progress, bool inExtraTime);
    void SecondsLeft(double secondsLeft, bool inExtraTime, bool isSelf);
    Color CurrentColor() const { return _currentColor; }
    bool InExtraTime() const { return _inExtraTime; }
    bool InLastSeconds() const { return _inLastSeconds; }

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override { SetInLastSeconds(false); }

private:
    void SetCurrentColor(Color color);
    void SetInLastSeconds(bool inLastSeconds);

    float _width;
    Shape* _maskImage = nullptr;
    SceneObject* _textExtraTime = nullptr;
    Color _currentColor = GreenColor;
    bool _inExtraTime = false;
    bool _inLastSeconds = false;
};

/// A speech balloon.
class ChatBalloonSprite : public Component {
public:
    /// One that is not stationary goes away by itself.
    void Show(const std::string& message, bool isStationary);
    void Hide();

protected:
    void Build(SceneObject& root) override;

private:
    Text* _textMessage = nullptr;
};

/// The badge of a player who listens to the radio; a tap names the station.
class AvatarRadioButton : public Component {
public:
    explicit AvatarRadioButton(Vec2 tooltipOffset) : _tooltipOffset(tooltipOffset) {}

    const std::string& Station() const;
    void SetStation(std::string station);

protected:
    void Build(SceneObject& root) override;

private:
    Vec2 _tooltipOffset;
    GameButtonColored* _button = nullptr;
    Text* _textStation = nullptr;
    SceneObject* _tooltip = nullptr;
};

/// A player's run of wins, from two upward.
class StreakIconSprite : public Component {
public:
    explicit StreakIconSprite(Vec2 tooltipOffset) : _tooltipOffset(tooltipOffset) {}

    void SetCount(int count, bool skipAnimation);
    void ShowStreakEndedAnimation();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { RefreshShake(); }
    void WhenDisabled() override { StopShake(); }

private:
    void RefreshShake();
    void StopShake();

    Vec2 _tooltipOffset;
    SceneObject* _badge = nullptr;
    GameButtonColored* _button = nullptr;
    Text* _textStreak = nullptr;
    SceneObject* _tooltip = nullptr;
    ParticleEmitter* _particleBroken = nullptr;
    int _count = 0;
};

/// Blinks the picture on its object.
class AvatarGlowBlinker : public Component {
protected:
    void WhenAddedToScene() override;
    void WhenDisabled() override { _blink.Kill(); }

private:
    Tween _blink;
};

/// Turns its object once a second.
class Loader2D : public Component {
public:
    static constexpr float RotationAround = -360;

protected:
    void WhenAddedToScene() override;
    void WhenDisabled() override { Tween::Kill(Object()); }
};

}  // namespace velmora
