/*
 * Moves, scales, turns or fades an object, or changes its picture, as it is shown. The one-off
 * effects start their tweens from the scene callbacks, while the looping ones only build a tween
 * in Play and leave starting and stopping to LoopingEffect. Effects that can be shown again kill
 * their earlier tween or reset their state first, so that two runs do not write the same value.
 */
#include "ui/effects/MotionEffects.h"

#include "core/sound/SoundManager.h"

namespace velmora {

void AppearWithFade::WhenAddedToScene() {
    // A closing fade may still be running; left alone, its end would switch the object off again.
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 1, _fadeDuration).From(0);
}

Task<> AppearWithFade::CloseWithFade() {
    Tween::Kill(_canvasGroup);
    co_await Tween::Fade(_canvasGroup, 0, _fadeDuration).From(1).OnComplete([this] { SetActive(false); });
}

void AppearWithScale::WhenAddedToScene() {
    Tween::Kill(Object());
    Tween::Scale(Object(), 1.0f, _scaleDuration).From(0).Ease(_easeFunction);
}

void AppearChildren::WhenStarted() {
    Seconds delay = 0s;
    for (auto* child : Object()->Children()) {
        Tween::Fade(child->GetOrAdd<CanvasGroup>(), 1, _fadeDuration).From(0).Delay(delay).Ease(Ease::OutSine);
        // Only the starts are staggered: with the defaults, children begin at 0, 1 and 2 s.
        delay += _delay;
    }
}

void ScalingAppear::WhenAwake() {
    if (_elements.empty()) Log::Error("No elements to scale");
}

void ScalingAppear::WhenAddedToScene() {
    if (_settings.StartOnEnable) AnimateAdded();
}

void ScalingAppear::ResetAnimation() {
    _showSequence.Kill();
    // The elements are held weakly, and those destroyed since the last run are dropped before they
    // are used.
    std::erase_if(_elements, [](const Weak<SceneObject>& element) { return !element; });
    for (SceneObject* element : _elements) element->SetScale(_settings.ScaleFrom);
}

Task<> ScalingAppear::AnimateAdded() {
    ResetAnimation();
    _showSequence = Tween::Sequence(this);
    Seconds at = std::max<Seconds>(_settings.StartDelay, 0s);
    for (SceneObject* element : _elements) {
        _showSequence
            .Insert(at, Tween::Scale(element, _settings.ScaleTo, _settings.Duration).Ease(_settings.EasingFunction))
            .InsertCallback(at, [] { SoundManager::Play(SoundKey::PostGameRewardShow); });
        // With the defaults a new element starts each 0.1 s and takes 0.5 s, so several grow at
        // once.
        at += _settings.DelayBetweenElements;
    }
    co_await _showSequence;
}

void LoopingEffect::WhenAddedToScene() {
    _sequence.Kill();
    _sequence = Play();
}

void LoopingEffect::WhenDisabled() {
    // Killed before Rest, or the tween could write over the values that Rest puts back.
    _sequence.Kill();
    Rest();
}

Tween VibratingBounce::Play() {
    // The pulse is laid over the start delay, not after it. With legs of 1 s and a start delay of
    // 3 s, a cycle is max(3, 2) = 3 s plus the repeat delay.
    return Tween::Sequence(this)
        .AppendInterval(_settings.StartDelay)
        .Insert(0s, Tween::Scale(Object(), _initialScale * _settings.GrownScale, _settings.Duration)
                        .From(_initialScale)
                        .Ease(Ease::OutSine)
                        .Loops(2, LoopType::Yoyo))
        .AppendInterval(_settings.RepeatDelay)
        .Loops(Tween::Forever);
}

Tween BouncingUp::Play() {
    _startPosition = Object()->Position();
    return Tween::Sequence(this)
        .Append(Tween::MoveY(Object(), _startPosition->y + _bounceValue, 0.5s)
                    .Ease(Ease::OutCubic)
                    .Loops(2, LoopType::Yoyo))
        .AppendInterval(_delayBetweenBounces)
        .Loops(Tween::Forever);
}

void BouncingUp::Rest() {
    // The stored position is taken out as it is used, so a second Rest without a Play between
    // moves nothing.
    if (const auto position = std::exchange(_startPosition, std::nullopt)) Object()->SetPosition(*position);
}

Tween RotatingAround::Play() {
    // Rest is not overridden here, so a swing cut short leaves the object tilted until this line.
    Object()->SetRotation(_initialRotation);
    return Tween::Sequence(this)
        .Append(Tween::RotateShortest(Object(), _rotateTo, _duration).Loops(2, LoopType::Yoyo))
        .AppendInterval(_delayBetweenRotates)
        .Loops(Tween::Forever);
}

Tween RotatingInPath::Play() {
    Object()->SetRotation(_initialRotation);
    const Tween sequence = Tween::Sequence(this);
    for (const float angle : _path) sequence.Append(Tween::RotateShortest(Object(), angle, _duration).Ease(_easing));
    // Two angles with the default times make three turns of 0.5 s and a rest of 2 s, 3.5 s in all.
    return sequence.Append(Tween::RotateShortest(Object(), _initialRotation, _duration).Ease(_easing))
        .AppendInterval(_delayBetweenRotates)
        .Loops(Tween::Forever);
}

void UISpriteAnimation::WhenStarted() {
    if (_spriteArray.empty()) Log::Error("Sprite array is empty");
}

void UISpriteAnimation::WhenAddedToScene() {
    // The place in the list is kept, so a new showing goes on with the next picture.
    _elapsedTime = 0s;
    IsDone = false;
}

void UISpriteAnimation::Update() {
    if (IsDone || _spriteArray.empty()) return;
    _elapsedTime += Seconds(Clock::DeltaTime());
    if (_elapsedTime < _waitDelay) return;
    _elapsedTime = 0s;
    if (_nextSprite >= _spriteArray.size()) {
        _nextSprite = 0;
        // Starting below zero lengthens the first picture's stay: by default 0.25 s plus one frame
        // of 1/24 s, about 0.29 s.
        _elapsedTime = -_restartDelay;
    }
    _image->SetSprite(_spriteArray[_nextSprite++]);
}

}  // namespace velmora
