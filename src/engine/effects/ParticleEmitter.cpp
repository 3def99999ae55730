#include "engine/effects/ParticleEmitter.h"

#include "engine/base/Random.h"

namespace velmora {
namespace {

constexpr float RadiansPerDegree = 0.01745329252f;

float Pick(Vec2 range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

// Its picture is known before it first plays, so that what opens with it waits for that too: given only at the first
// play, it was missing then, while the chips' counter it flies to already showed.
void ParticleEmitter::WhenAwake() {
    SetSprite(Settings.Sprite);
}

void ParticleEmitter::WhenEnabled() {
    if (Settings.PlaysOnEnable) Play();
}

void ParticleEmitter::Play() {
    SetSprite(Settings.Sprite);
    // Its picture may have been given back while it was idle.
    Renew();
    _isEmitting = true;
    _emittingFor = 0s;
    _owed = 0;
    Emit(Settings.Burst);
}

void ParticleEmitter::Stop(bool clear) {
    _isEmitting = false;
    if (clear) _particles.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        const float direction = Pick(Settings.Direction) * RadiansPerDegree;
        const auto& colors = Settings.Colors;
        _particles.push_back(
            {.position = Vec2{Random::Value() - 0.5f, Random::Value() - 0.5f} * Settings.Area,
             .velocity = Vec2{std::cos(direction), std::sin(direction)} * Pick(Settings.Speed),
             .lifetime = std::max(Pick(Settings.Lifetime), 0.01f),
             .size = Pick(Settings.Size),
             .angle = Settings.Spin == Vec2{} ? 0 : Pick({0, 360}),
             .spin = Pick(Settings.Spin),
             .flutter = Pick(Settings.Flutter),
             .color = colors.empty() ? Color::White : colors[Random::Range(0, static_cast<int>(colors.size()))]});
    }
}

void ParticleEmitter::Update() {
    if (!IsPlaying()) return;
    const float seconds = Clock::DeltaTime();
    if (_isEmitting) {
        _emittingFor += Seconds(seconds);
        _owed += Settings.Rate * seconds;
        Emit(static_cast<int>(_owed));
        _owed = glm::fract(_owed);
        if (Settings.Loops && _emittingFor >= Settings.Duration) {
            _emittingFor = 0s;
            Emit(Settings.Burst);
        }
        _isEmitting = Settings.Loops || (Settings.Rate > 0 && _emittingFor < Settings.Duration);
    }

    const float kept = std::exp(-Settings.Drag * seconds);
    for (auto& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + Settings.Gravity * seconds) * kept;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    const size_t ended = std::erase_if(_particles, [](const Particle& each) { return each.age >= each.lifetime; });
    const bool wasTheLast = !IsPlaying();
    for (size_t i = 0; i < ended; ++i) OnParticleFinished.Raise();
    if (wasTheLast) OnLastParticleFinished.Raise();
}

void ParticleEmitter::Draw(const Painter& painter) {
    const Vec2 natural = NaturalSize();
    // Between particles too the picture is asked for: what opens with an emitter, or a window that has just changed
    // size, waits for it before the next particle flies, and it is not given back as idle meanwhile, to be missing
    // when that one flies.
    if (natural.x <= 0 || Settings.Size.y <= 0) return;
    const Vec2 shape = natural / std::max(natural.x, natural.y);
    const Texture* texture = TextureAt(painter, shape * Settings.Size.y, true);
    if (!texture || _particles.empty()) return;
    const Vec2 target = _attractor ? painter.ToScreen.Inverse() * _attractor->ScreenRect().Centre() : Vec2{};

    for (const auto& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const Vec2 position = _attractor ? glm::mix(particle.position, target, life * life * life) : particle.position;
        const float turn = std::cos(particle.flutter * particle.age * 360 * RadiansPerDegree);
        const Vec2 size = shape * particle.size * glm::mix(1.0f, Settings.EndSize, life) * Vec2{turn, 1};
        const float alpha = Settings.FadeOut > 0 ? std::min(1.0f, (1 - life) / Settings.FadeOut) : 1;

        Painter placed = painter;
        placed.ToScreen = painter.ToScreen * Affine::From(position, particle.angle, size);
        placed.Quad(texture, Rect::Around({}, {1, 1}), {{0, 0}, {1, 1}},
                    particle.color.WithAlpha(particle.color.A * alpha));
    }
}

}  // namespace velmora
