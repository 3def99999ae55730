#pragma once

#include "ui/effects/MotionEffects.h"

// Glows and shines for the picture or shape on their object, in the world or the interface:
// `node.With<ShiningImage>()`.

namespace velmora {

class ParticleEmitter;

struct GlowSettings {
    /// Of each leg.
    Seconds FirstDuration = 3s;
    Seconds StartDelay = 0s;
    int Loops = Tween::Forever;
    float MaxGlow = 0.5f;
};

/// Brightens and dims again.
class GlowingImage : public LoopingEffect {
public:
    explicit GlowingImage(GlowSettings settings = {}, Ease ease = Ease::OutQuint) : _settings(settings), _ease(ease) {}

    float Glow() const { return _light->Alpha(); }

protected:
    void Build(SceneObject& root) override;
    Tween Play() override;
    void Rest() override { SetGlow(0); }

private:
    void SetGlow(float glow);

    GlowSettings _settings;
    Ease _ease;
    /// An additive copy of the source.
    Graphic* _light = nullptr;
    Graphic* _source = nullptr;
};

class GlowingGameButton : public GlowingImage {
public:
    explicit GlowingGameButton(GlowSettings settings = {}) : GlowingImage(settings, Ease::OutCubic) {}
};

/// A band of light that crosses the object.
class ShineEffect : public LoopingEffect {
protected:
    void Build(SceneObject& root) override;
    void Rest() override { SetShine(0); }
    /// The band enters at 0 and has left at 1.
    virtual void SetShine(float progress);
    Tween Sweep(Seconds duration, Ease ease);

    /// Null on a shape, which has a band of its own.
    Image* _image = nullptr;

private:
    SceneObject* _band = nullptr;
};

class ShiningImage : public ShineEffect {
public:
    explicit ShiningImage(Seconds firstDuration = 2s, Seconds repeatDelay = 1s, Seconds startDelay = 0s)
        : _firstDuration(firstDuration), _repeatDelay(repeatDelay), _startDelay(startDelay) {}

protected:
    Tween Play() override;

private:
    Seconds _firstDuration, _repeatDelay, _startDelay;
};

struct ShineSettings {
    Seconds RepeatDelay = 1s;
    Seconds FirstDuration = 3s;
    Seconds StartDelay = 0s;
    int Loops = Tween::Forever;
    Ease Easing = Ease::OutSine;
};

/// Each of its cycles begins with a second's rest.
class ShiningGameButton : public ShineEffect {
public:
    explicit ShiningGameButton(ShineSettings settings = {}) : _settings(settings) {}

protected:
    Tween Play() override;

private:
    ShineSettings _settings;
};

/// The band lies over a picture's middle and makes a full turn.
class ShiningCardRotater : public ShiningGameButton {
public:
    using ShiningGameButton::ShiningGameButton;

protected:
    void SetShine(float progress) override;
};

/// A burst of confetti from its object's place, large enough for the screen, with its sound.
class ConfettiFX : public Component {
public:
    explicit ConfettiFX(bool autoStart = false) : _autoStart(autoStart) {}

    Event<> OnAnimationComplete;

    void Play();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    bool _autoStart;
    ParticleEmitter* _emitter = nullptr;
};

/// A jar into which four coins pop, once at each showing or over and over.
class JarWithCoins : public LoopingEffect {
public:
    explicit JarWithCoins(bool isAnimated = false, float height = 220, Seconds restartDelay = 3s)
        : _isAnimated(isAnimated), _height(height), _restartDelay(restartDelay) {}

    void StopAll() { Tween::Kill(this); }

protected:
    void Build(SceneObject& root) override;
    Tween Play() override;

private:
    bool _isAnimated;
    float _height;
    Seconds _restartDelay;
    std::vector<SceneObject*> _coins;
};

}  // namespace velmora
