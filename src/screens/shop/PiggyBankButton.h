#pragma once

#include "model/table/TableTypes.h"
#include "ui/Kit.h"

namespace velmora {

class ParticleEmitter;

/// Swings the hammer on its object down and fades it away, over and over.
class PiggyHammerAnimation : public Component {
public:
    static constexpr float StartingRotation = 90;

    explicit PiggyHammerAnimation(Seconds restartDelay = 30s) : _restartDelay(restartDelay) {}

protected:
    void Build(SceneObject& root) override { _canvasGroup = root.GetOrAdd<CanvasGroup>(); }
    void WhenAddedToScene() override;
    void WhenDisabled() override { _sequence.Kill(); }

private:
    Seconds _restartDelay;
    CanvasGroup* _canvasGroup = nullptr;
    Tween _sequence;
};

/// The piggy bank at the table. Chips drop into it after each deal, and it shakes once it is full.
class PiggyBankButton : public Component {
public:
    Task<> ShowError();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { Rest(); }
    void WhenDisabled() override { _refresh.Cancel(); }

private:
    void OnAfterGameStateChanged(GameState state);
    void Refresh();
    void Rest();

    SceneObject* _piggy = nullptr;
    CanvasGroup* _errorArea = nullptr;
    SceneObject* _hammer = nullptr;
    ParticleEmitter* _particleImage = nullptr;
    SceneObject* _fullBadge = nullptr;
    Tween _shakeAnimation;
    Task<> _refresh;
};

}  // namespace velmora
