#pragma once

#include <array>

#include "core/Singleton.h"

namespace velmora {

class Camera;

enum class CameraState { Default, Zoomed, Throwing, Intro, ThrowingCanak };

/// Frames the table for the window, and moves in for the opening and for the finishing throw.
class CameraManager : public StaticInstance<CameraManager> {
public:
    CameraState CurrentState() const { return _currentState; }
    void SetCurrentState(CameraState state);
    /// The table screen calls this as it opens.
    void PlayIntro();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void FitScreen();

    /// By state.
    std::array<Camera*, 5> _cameras{};
    CameraState _currentState = CameraState::Default;
    Task<> _intro;
};

/// The table's three shakes.
class FeedbackManager : public MonoSingleton<FeedbackManager> {
public:
    void CanakShake();
    void ThrowShake();
    void GroupOpenShake();
};

}  // namespace velmora
