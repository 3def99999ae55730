#pragma once

#include "engine/draw/Image.h"
#include "engine/tween/Tween.h"

// Effects that move their own object whenever it is shown: `node.With<VibratingBounce>()`. The endless ones are
// switched with SetEnabled.

namespace velmora {

class AppearWithFade : public Component {
public:
    explicit AppearWithFade(Seconds fadeDuration = 0.5s) : _fadeDuration(fadeDuration) {}

    /// Switches the object off at the end.
    Task<> CloseWithFade();

protected:
    void Build(SceneObject& root) override { _canvasGroup = root.GetOrAdd<CanvasGroup>(); }
    void WhenAddedToScene() override;

private:
    Seconds _fadeDuration;
    CanvasGroup* _canvasGroup = nullptr;
};

class AppearWithScale : public Component {
public:
    explicit AppearWithScale(Seconds scaleDuration = 0.5s, Ease ease = Ease::OutBack)
        : _scaleDuration(scaleDuration), _easeFunction(ease) {}

protected:
    void WhenAddedToScene() override;

private:
    Seconds _scaleDuration;
    Ease _easeFunction;
};

/// Fades its object's children in one after another, the first time that it is shown.
class AppearChildren : public Component {
public:
    explicit AppearChildren(Seconds delay = 1s, Seconds fadeDuration = 1s)
        : _delay(delay), _fadeDuration(fadeDuration) {}

protected:
    void WhenStarted() override;

private:
    Seconds _delay, _fadeDuration;
};

struct ScalingAppearSettings {
    Seconds Duration = 0.5s;
    Seconds StartDelay = 0s;
    float ScaleFrom = 0;
    float ScaleTo = 1;
    Seconds DelayBetweenElements = 0.1s;
    bool StartOnEnable = true;
    Ease EasingFunction = Ease::OutBack;
};

/// Pops elements in one after another, each with a sound. They are its object's children, unless it is given others.
class ScalingAppear : public Component {
public:
    explicit ScalingAppear(ScalingAppearSettings settings = {}) : _settings(settings) {}

    void SetElements(const std::vector<SceneObject*>& elements) { _elements.assign(elements.begin(), elements.end()); }
    Task<> AnimateAdded();
    void ResetAnimation();

protected:
    void Build(SceneObject& root) override { SetElements(root.Children()); }
    void WhenAwake() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _showSequence.Kill(); }

private:
    ScalingAppearSettings _settings;
    std::vector<Weak<SceneObject>> _elements;
    Tween _showSequence;
};

/// Plays a tween from its beginning each time it is shown, and stops it when disabled.
class LoopingEffect : public Component {
protected:
    virtual Tween Play() = 0;
    /// Puts back what the tween changed.
    virtual void Rest() {}

    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    Tween _sequence;
};

struct VibratingBounceSettings {
    /// Of each leg.
    Seconds Duration = 1s;
    float GrownScale = 1.1f;
    Seconds RepeatDelay = 0s;
    /// The least that a pulse and its rest last together; the first pulse still starts at once.
    Seconds StartDelay = 0s;
};

/// A pulsing scale.
class VibratingBounce : public LoopingEffect {
public:
    explicit VibratingBounce(VibratingBounceSettings settings = {}) : _settings(settings) {}

protected:
    void WhenAwake() override { _initialScale = Object()->Scale(); }
    Tween Play() override;

private:
    VibratingBounceSettings _settings;
    Vec2 _initialScale{1, 1};
};

class BouncingUp : public LoopingEffect {
public:
    explicit BouncingUp(float bounceValue = 20, Seconds delayBetweenBounces = 2s)
        : _bounceValue(bounceValue), _delayBetweenBounces(delayBetweenBounces) {}

protected:
    Tween Play() override;
    void Rest() override;

private:
    float _bounceValue;
    Seconds _delayBetweenBounces;
    std::optional<Vec2> _startPosition;
};

/// Swings to an angle and back.
class RotatingAround : public LoopingEffect {
public:
    explicit RotatingAround(float rotateTo, Seconds duration = 0.5s, Seconds delayBetweenRotates = 2s)
        : _rotateTo(rotateTo), _duration(duration), _delayBetweenRotates(delayBetweenRotates) {}

protected:
    void WhenStarted() override { _initialRotation = Object()->Rotation(); }
    Tween Play() override;

private:
    float _rotateTo;
    Seconds _duration, _delayBetweenRotates;
    float _initialRotation = 0;
};

/// Swings through a list of angles and back to its own.
class RotatingInPath : public LoopingEffect {
public:
    explicit RotatingInPath(std::vector<float> path, Seconds duration = 0.5s, Seconds delayBetweenRotates = 2s,
                            Ease easing = Ease::InOutQuad)
        : _path(std::move(path)), _duration(duration), _delayBetweenRotates(delayBetweenRotates), _easing(easing) {}

protected:
    void WhenStarted() override { _initialRotation = Object()->Rotation(); }
    Tween Play() override;

private:
    std::vector<float> _path;
    Seconds _duration, _delayBetweenRotates;
    Ease _easing;
    float _initialRotation = 0;
};

/// Shows pictures in turn in its object's image, resting on the first between passes.
class UISpriteAnimation : public Component {
public:
    explicit UISpriteAnimation(std::vector<std::string> spriteArray, float fps = 24, Seconds restartDelay = 0.25s)
        : _spriteArray(std::move(spriteArray)), _waitDelay(1 / fps), _restartDelay(restartDelay) {}

    bool IsDone = false;

protected:
    void Build(SceneObject& root) override { _image = root.GetOrAdd<Image>(); }
    void WhenStarted() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { IsDone = true; }
    void Update() override;

private:
    std::vector<std::string> _spriteArray;
    Seconds _waitDelay, _restartDelay;
    Seconds _elapsedTime{};
    std::size_t _nextSprite = 0;
    Image* _image = nullptr;
};

}  // namespace velmora
