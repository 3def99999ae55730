#pragma once

#include "ui/widgets/CurrencyLabels.h"

namespace velmora {

class ParticleEmitter;

/// Flies an amount from where it was won to a balance that counts up meanwhile. Its object covers the screen.
///
/// The balance lies over the topmost object on screen that has the flying picture's name as its tag, or else at the
/// top of the screen.
class MovingCurrencyAnimation : public Component {
public:
    explicit MovingCurrencyAnimation(std::string sprite, float restingX = 0)
        : _sprite(std::move(sprite)), _restingX(restingX) {}

    /// The flight has ended and faded out.
    Event<> OnAnimationComplete;
    /// Darkens the screen, and keeps touches from it, during the next flight.
    bool IsModalActive = true;

    /// `origin` is in screen pixels.
    void Animate(Vec2 origin, std::int64_t fromValue, std::int64_t toValue);
    bool IsAnimating() const { return _isAnimating; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void PlaceCounter() const;
    void FadeTo(float alpha, std::function<void()> done);

    std::string _sprite;
    float _restingX;
    CanvasGroup* _modal = nullptr;
    CanvasGroup* _currencyContainer = nullptr;
    IncreasingText* _text = nullptr;
    SceneObject* _icon = nullptr;
    ParticleEmitter* _emitter = nullptr;
    Tween _fade;
    bool _isAnimating = false;
};

class MovingXPAnimation : public MovingCurrencyAnimation {
public:
    MovingXPAnimation() : MovingCurrencyAnimation("common/star") {}
};

}  // namespace velmora
