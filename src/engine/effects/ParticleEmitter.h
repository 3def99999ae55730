#pragma once

#include "engine/draw/Image.h"

namespace velmora {

/// Lengths are in the emitter's own units; each {min, max} pair is drawn from at random for every particle.
struct ParticleSettings {
    std::string Sprite;
    /// Particles at the start, and then each second for Duration.
    int Burst = 0;
    float Rate = 0;
    Seconds Duration = 1s;
    bool Loops = false;
    bool PlaysOnEnable = false;

    Vec2 Lifetime{1, 1};
    Vec2 Size{40, 40};
    /// The size at the end of a life, as a ratio.
    float EndSize = 1;
    /// The box around the emitter in which they are born.
    Vec2 Area{};
    Vec2 Speed{};
    /// Degrees: 90 is up.
    Vec2 Direction{0, 360};
    Vec2 Gravity{};
    /// The share of their speed that they lose each second, as an exponent.
    float Drag = 0;
    /// Degrees a second, and turns a second about their own vertical axis.
    Vec2 Spin{};
    Vec2 Flutter{};
    std::vector<Color> Colors;
    /// The last part of a life, over which it fades away.
    float FadeOut = 0.25f;
};

/// Sprays a picture about, in the world or in the interface. Disabling it clears its particles.
class ParticleEmitter : public Image {
public:
    explicit ParticleEmitter(ParticleSettings settings) : Settings(std::move(settings)) {}

    ParticleSettings Settings;
    /// A particle has ended: with an attractor, it has arrived.
    Event<> OnParticleFinished;
    Event<> OnLastParticleFinished;

    void Play();
    /// Lets the particles in the air finish, unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Every particle curves toward this object, of the world or the interface, and ends its life on it.
    void SetAttractor(SceneObject* target) { _attractor = target; }

protected:
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(true); }
    void Update() override;
    std::optional<Vec2> Measure(float) override { return std::nullopt; }
    void Draw(const Painter& painter) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, angle, spin, flutter;
        Color color;
    };

    void Emit(int count);

    std::vector<Particle> _particles;
    Weak<SceneObject> _attractor;
    Seconds _emittingFor{};
    float _owed = 0;
    bool _isEmitting = false;
};

}  // namespace velmora
