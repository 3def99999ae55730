#include "screens/rack/CameraManager.h"

#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "screens/rack/Deck.h"
#include "screens/rack/TableGeometry.h"

namespace velmora {
namespace {

/// The share of the resting view that each state's camera shows.
constexpr std::array<float, 5> ViewShares{1, 0.9f, 0.88f, 0.95f, 0.78f};
constexpr Seconds IntroHold = 0.25s;
constexpr Seconds BlendTime = 0.4s;

}  // namespace

void CameraManager::Build(SceneObject& root) {
    for (Camera*& camera : _cameras) {
        camera = root.AddChild("camera", false)->Add<Camera>();
        camera->SetBlendTime(BlendTime);
    }
    FitScreen();
    SetCurrentState(CameraState::Default);
    Listen(Screen::OnResized, &CameraManager::FitScreen);
}

void CameraManager::WhenEnabled() {
    Listen(Deck::OnFinishingThrowStarted, [this](Card* /*tile*/, const EndingPtr& ending) {
        SetCurrentState(ending->IsCanakBroken ? CameraState::ThrowingCanak : CameraState::Throwing);
    });
    const auto rest = [this] { SetCurrentState(CameraState::Default); };
    Listen(Deck::OnFinishingThrowAtMax, rest);
    // A throw that is cut short never reaches its largest size.
    Listen(Deck::OnFinishingThrowCompleted, rest);
    Listen(GameManager::OnGameReset, rest);
}

void CameraManager::FitScreen() {
    const TableGeometry table = TableGeometry::Current();
    for (std::size_t state = 0; state < _cameras.size(); ++state) {
        // Closing in on the stack keeps it in place on the screen, and never shows what lies outside the view.
        _cameras[state]->Object()->SetPosition(glm::mix(table.Centre(), table.View().Centre(), ViewShares[state]));
        _cameras[state]->SetOrthographicSize(table.View().Size.y / 2 * ViewShares[state]);
    }
}

void CameraManager::SetCurrentState(CameraState state) {
    _intro.Cancel();
    Camera* previous = _cameras[static_cast<std::size_t>(_currentState)];
    Camera* next = _cameras[static_cast<std::size_t>(state)];
    _currentState = state;
    next->SetActive(true);
    if (previous != next) previous->SetActive(false);
}

void CameraManager::PlayIntro() {
    SetCurrentState(CameraState::Intro);
    _intro = After(IntroHold, [this] { SetCurrentState(CameraState::Default); });
}

void FeedbackManager::CanakShake() {
    Camera::Shake(0.3f, 0.6s);
}

void FeedbackManager::ThrowShake() {
    Camera::Shake(0.14f, 0.3s);
}

void FeedbackManager::GroupOpenShake() {
    Camera::Shake(0.05f, 0.14s);
}

}  // namespace velmora
