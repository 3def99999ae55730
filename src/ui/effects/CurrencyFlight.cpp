/*
 * Runs a flight of pictures from a point on screen to a counter that counts up meanwhile. Build
 * sets up scrim, counter and emitter once, the first two clear; Animate places the counter, starts
 * the particles, fades both in and starts the count. The emitter's last particle then starts the
 * fade-out, whose end frees the component for the next flight and raises the completion event. One
 * flag guards this whole course, and one tween handle holds whichever fade is running.
 */
#include "ui/effects/CurrencyFlight.h"

#include "engine/effects/ParticleEmitter.h"

#include "engine/scene/Scene.h"

namespace velmora {
namespace {

constexpr int NumItems = 20;
constexpr Seconds MoveDuration = 0.8s;
constexpr Seconds DelayInBetween = 0.04s;
constexpr Seconds FadeDuration = 0.25s;
constexpr Vec2 CounterSize{380, 78};
constexpr float CounterTopMargin = 66;

}  // namespace

void MovingCurrencyAnimation::Build(SceneObject& root) {
    // A little longer than the count, so that the last number can be read.
    const auto lifetime = static_cast<float>(MoveDuration.count()) + 0.2f;
    const ParticleSettings items{.Sprite = _sprite,
                                 .Burst = 5,
                                 .Rate = static_cast<float>(1s / DelayInBetween),
                                 .Duration = DelayInBetween * NumItems,
                                 .Lifetime = {lifetime, lifetime},
                                 .Size = {64, 88},
                                 .EndSize = 0.65f,
                                 .Area = {40, 40},
                                 .Speed = {350, 800},
                                 .Drag = 3,
                                 .Spin = {-160, 160},
                                 .FadeOut = 0.04f};
    // Items leave over 0.04 s * 20 = 0.8 s and the count lasts 0.8 + 0.8 = 1.6 s, while the last
    // item lives until about 1.8 s.
    const CounterSettings count{.Duration = MoveDuration + DelayInBetween * NumItems, .AnimateOnEnable = false};
    const auto pill = theme::Pill.Bordered(theme::color::Gold, 3).Shadowed(theme::color::Gold.WithAlpha(0.55f), 22);

    kit::Build(root, kit::Scrim().Bind(_modal).Alpha(0));
    kit::Build(root,
               kit::Row{kit::Picture(_sprite, 60, 60).Bind(_icon), kit::Counter(_text, theme::Amount, count).Grow()}
                   .Background(pill)
                   .Gap(8)
                   .Pad({10, 0, 30, 0})
                   .At(Anchor::Top)
                   .Pivot(Anchor::Centre)
                   .Bind(_currencyContainer)
                   .Alpha(0));
    kit::Build(root, kit::Widget(_emitter, items));
    // The icon exists only once the counter row has been built, so this has to follow it.
    _emitter->SetAttractor(_icon);
}

void MovingCurrencyAnimation::WhenEnabled() {
    Listen(_emitter->OnParticleFinished, [this] {
        // Arrivals can be 0.04 s apart and a pop takes 0.15 s, so the previous pop is stopped
        // before the next starts.
        Tween::Kill(_icon);
        Tween::Scale(_icon, 1.0f, 0.15s).From(1.25f);
    });
    Listen(_emitter->OnLastParticleFinished, [this] {
        FadeTo(0, [this] {
            // Cleared before the event is raised, so that a listener may start the next flight
            // from its handler.
            _isAnimating = false;
            OnAnimationComplete.Raise();
        });
    });
}

// A flight that is cut short must not refuse the next one.
void MovingCurrencyAnimation::WhenDisabled() {
    _fade.Kill();
    _modal->SetAlpha(0);
    _currencyContainer->SetAlpha(0);
    _isAnimating = false;
}

void MovingCurrencyAnimation::Animate(Vec2 origin, std::int64_t fromValue, std::int64_t toValue) {
    // A refused call leaves the running flight as it is. The flag stays set through the fade-out
    // too.
    if (std::exchange(_isAnimating, true)) {
        Log::Error("Animating already in progress!!!");
        return;
    }
    PlaceCounter();
    _emitter->Object()->SetScreenPosition(origin);
    _emitter->Play();
    _modal->SetActive(IsModalActive);
    // Faded out, the counter was passed by as out of sight; fading in at the size it has just taken, it waits for
    // that picture as what is switched on does, its fade with it.
    _currencyContainer->Object()->ComeIntoView();
    FadeTo(1, [] {});
    _text->Set(fromValue);
    _text->UpdateTargetValue(toValue);
}

void MovingCurrencyAnimation::PlaceCounter() const {
    auto* counter = _currencyContainer->Object();
    // The fallback is set first on each flight, since an earlier one may have left the counter
    // over a balance.
    counter->SetSize(CounterSize);
    counter->SetPosition({_restingX, -CounterTopMargin});
    const auto balances = Scene::FindWithTag(_sprite);
    if (balances.empty()) return;
    counter->SetSize(balances.back()->Size() + 6.0f);
    counter->SetScreenPosition(balances.back()->ScreenRect().Centre());
}

void MovingCurrencyAnimation::FadeTo(float alpha, std::function<void()> done) {
    // Fading in and fading out write the same two alphas, so just one of them may run.
    _fade.Kill();
    _fade = Tween::Sequence(this)
                .Append(Tween::Fade(_currencyContainer, alpha, FadeDuration))
                .Join(Tween::Fade(_modal, alpha, FadeDuration))
                .OnComplete(std::move(done));
}

}  // namespace velmora
