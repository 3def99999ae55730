/*
 * Adds looping light to a picture or shape, and plays the confetti and coin jar effects. The
 * glows, shines and jar supply a Play tween that LoopingEffect starts on showing and kills on
 * disabling; glows and shines then return to zero through Rest. A glow is an additive copy kept in
 * step with its source, while a shine uses the image's own shine or, on an object without an
 * image, a separate band. Confetti stands apart and is driven by its emitter.
 */
#include "ui/effects/LightEffects.h"

#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "ui/Kit.h"

namespace velmora {

void GlowingImage::Build(SceneObject& root) {
    _source = root.Get<Graphic>();
    // The first child, so that it lies over the picture and under its label.
    auto* object = kit::Build(root, kit::Box{}.Name("glow").Fill());
    object->SetIgnoresLayout(true);
    object->SetAsFirstSibling();
    // The copy is of the same kind as the source, which the casts in SetGlow rely on.
    _light = root.Get<Shape>() ? static_cast<Graphic*>(object->Add<Shape>()) : object->Add<Image>();
    _light->SetBlend(Blend::Additive);
    // At full strength the copy would wash out the colours.
    _light->SetTint({0.5f, 0.5f, 0.5f});
    SetGlow(0);
}

void GlowingImage::SetGlow(float glow) {
    _light->SetAlpha(glow);
    // Without a source there is nothing to copy, and only the alpha is set.
    if (!_source) return;
    _light->SetSortingLayer(_source->SortingLayer());
    _light->SetSortingOrder(_source->SortingOrder());
    if (auto* shape = dynamic_cast<Shape*>(_light)) {
        // The source may change its look while glowing, so it is compared at each step and copied
        // only when it differs. The shadow is left out of the copy.
        const auto style = Object()->Get<Shape>()->Style().Shadowed(Color::Clear, 0);
        if (shape->Style() != style) shape->SetStyle(style);
    } else if (const auto* picture = dynamic_cast<Image*>(_source)) {
        auto* copy = static_cast<Image*>(_light);
        if (copy->Sprite() != picture->Sprite()) copy->SetSprite(picture->Sprite());
    }
}

Tween GlowingImage::Play() {
    return Tween::Value(this, 0, _settings.MaxGlow, _settings.FirstDuration, [this](float glow) { SetGlow(glow); })
        .Ease(_ease)
        .Delay(_settings.StartDelay)
        .Loops(_settings.Loops, LoopType::Yoyo);
}

void ShineEffect::Build(SceneObject& root) {
    _image = root.Get<Image>();
    if (_image) return;
    const auto stretch = [](SceneObject& band) { band.Get<Image>()->SetMode(Image::Mode::Stretch); };
    auto* window = kit::Build(root, kit::Box{kit::Picture("widgets/gleam", 0, 0).Then(stretch).Bind(_band)}.Fill(3));
    window->SetIgnoresLayout(true);
    // Named in full to pass by overrides: ShiningCardRotater's does nothing without an image, and
    // the band would stay switched on.
    ShineEffect::SetShine(0);
}

void ShineEffect::SetShine(float progress) {
    if (_image) return _image->SetShineLocation(progress);
    // It fades at both ends, where it would stick out of rounded corners.
    constexpr float Width = 0.3f;
    // The band is 0.3 of the width and stays inside the object: at progress 0.5 it spans 0.35 to
    // 0.65, at 1 it spans 0.7 to 1.
    const float left = progress * (1 - Width);
    _band->SetAnchors({left, 0}, {left + Width, 1});
    // Full strength holds from progress 0.25 to 0.75; at 0.1 the alpha is 4 * 0.1 = 0.4.
    _band->Get<Image>()->SetAlpha(std::min(1.0f, 4 * std::min(progress, 1 - progress)));
    // Switched off between sweeps rather than left clear: switched on, it waits for its picture unseen, where a
    // clear band that a tween's callback lights up came into view without it, a frame's hole in the button.
    _band->SetActive(progress > 0 && progress < 1);
}

Tween ShineEffect::Sweep(Seconds duration, Ease ease) {
    return Tween::Value(this, 0, 1, duration, [this](float progress) { SetShine(progress); }).Ease(ease);
}

// The start delay lies inside the loop, so it returns in each cycle: by default 0 + 2 + 1 = 3 s.
Tween ShiningImage::Play() {
    return Tween::Sequence(this)
        .AppendInterval(_startDelay)
        .Append(Sweep(_firstDuration, Ease::InOutCubic))
        .AppendInterval(_repeatDelay)
        .Loops(Tween::Forever);
}

Tween ShiningGameButton::Play() {
    return Tween::Sequence(this)
        .Insert(1s + _settings.StartDelay, Sweep(_settings.FirstDuration, _settings.Easing))
        .AppendInterval(_settings.RepeatDelay)
        .Loops(_settings.Loops);
}

void ShiningCardRotater::SetShine(float progress) {
    if (!_image) return;
    // Progress turns the band instead of moving it: it stays at the middle, and 0.25 gives 90
    // degrees. Once disabled, the location goes back to 0.
    _image->SetShineLocation(IsEnabled() ? 0.5f : 0);
    _image->SetShineLook(0.5f, 0.2f, progress * 360);
}

void ConfettiFX::Build(SceneObject& root) {
    namespace color = theme::color;
    _emitter = root.Add<ParticleEmitter>(ParticleSettings{
        .Sprite = "widgets/confetti",
        .Burst = 170,
        .Lifetime = {1.8f, 3},
        .Size = {20, 36},
        .Area = {200, 40},
        .Speed = {400, 2400},
        .Direction = {5, 175},
        .Gravity = {0, -900},
        .Drag = 2.2f,
        .Spin = {-320, 320},
        .Flutter = {0.6f, 2.2f},
        .Colors = {color::Gold, color::RedLight, color::TealLight, color::PlumLight, color::GreenLight, color::Ivory}});
}

void ConfettiFX::WhenEnabled() {
    Listen(_emitter->OnLastParticleFinished, [this] { OnAnimationComplete.Raise(); });
}

void ConfettiFX::WhenAddedToScene() {
    if (_autoStart && !_emitter->IsPlaying()) Play();
}

void ConfettiFX::Play() {
    SetActive(true);
    // Switching the object on can run WhenAddedToScene, which has then already played an
    // auto-starting effect. Going on would play the sound and the burst twice.
    if (_autoStart && _emitter->IsPlaying()) return;
    SoundManager::Play(SoundKey::Confetti);
    _emitter->Play();
}

void JarWithCoins::Build(SceneObject& root) {
    // As fractions of the jar's height, from its centre.
    constexpr Vec2 Places[] = {{-0.15f, -0.28f}, {0.15f, -0.28f}, {-0.06f, -0.07f}, {0.12f, 0.08f}};
    root.SetSize({_height * 0.8f, _height});
    for (const Vec2 place : Places) {
        _coins.push_back(kit::Build(root, kit::Picture("common/chip", _height * 0.3f).Offset(place * _height)));
    }
    // Built after the coins, so that the jar lies over them.
    kit::Build(root, kit::Picture("widgets/jar").Fill());
}

Tween JarWithCoins::Play() {
    const Tween sequence = Tween::Sequence(this);
    // Coins start at 0.1, 0.3, 0.5 and 0.7 s, and the last has settled at 1.2 s. With the default
    // delay a repeating jar therefore has a cycle of 4.2 s.
    Seconds at = 0.1s;
    for (auto* coin : _coins) {
        sequence.Insert(at, Tween::Scale(coin, 1.0f, 0.5s).From(0).Ease(Ease::OutBack));
        at += 0.2s;
    }
    return _isAnimated ? sequence.AppendInterval(_restartDelay).Loops(Tween::Forever) : sequence;
}

}  // namespace velmora
