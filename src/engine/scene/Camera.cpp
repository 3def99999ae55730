/*
 * Chooses one live camera from the enabled ones and turns its pose into the transform from world
 * to screen, with blending and shake on the unscaled clock. The live camera, the blend and the
 * shake are shared by the whole program, and the transform is computed afresh at each call.
 * Canvases take their scale and size from the same screen size, again at each resize.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/SceneObject.h"

namespace velmora {
namespace {

struct Pose {
    Vec2 centre{};
    float size = 5;
};

/// How far along something that began at `start` is, from 0 to 1.
float Progress(Seconds start, Seconds length) {
    return length > 0s ? static_cast<float>(std::min((Clock::UnscaledTime() - start) / length, 1.0)) : 1;
}

Vec2 screenSize{1280, 720};
Insets screenInsets;

std::vector<Camera*> enabledCameras;
Camera* liveCamera = nullptr;
Pose blendFrom;
Seconds blendStart, blendLength;
float shakeAmplitude = 0;
Seconds shakeStart, shakeLength;

Pose CurrentPose() {
    // With no camera left, the view stays where ChooseLive last stored it.
    if (!liveCamera) return blendFrom;
    const float t = glm::smoothstep(0.0f, 1.0f, Progress(blendStart, blendLength));
    return {glm::mix(blendFrom.centre, liveCamera->Object()->WorldPosition(), t),
            glm::mix(blendFrom.size, liveCamera->OrthographicSize(), t)};
}

Vec2 ShakeOffset() {
    const auto time = static_cast<float>((Clock::UnscaledTime() - shakeStart).count());
    return Vec2{std::sin(time * 71), std::sin(time * 53)} * shakeAmplitude * (1 - Progress(shakeStart, shakeLength));
}

}  // namespace

Vec2 Screen::Size() {
    return screenSize;
}

Rect Screen::SafeArea() {
    return {{screenInsets.Left, screenInsets.Bottom}, screenSize - screenInsets.Total()};
}

void Screen::Resize(Vec2 size, Insets unsafe) {
    screenSize = glm::max(size, Vec2{1, 1});
    screenInsets = unsafe;
    OnResized.Raise();
}

void Camera::SetPriority(int priority) {
    _priority = priority;
    ChooseLive();
}

void Camera::WhenEnabled() {
    enabledCameras.push_back(this);
    ChooseLive();
}

void Camera::WhenDisabled() {
    std::erase(enabledCameras, this);
    ChooseLive();
}

void Camera::ChooseLive() {
    Camera* best = nullptr;
    for (auto* camera : enabledCameras) {
        // On equal priority the camera enabled last wins, as it stands later in the list.
        if (!best || camera->_priority >= best->_priority) best = camera;
    }
    if (best == liveCamera) return;
    // Must be read before the lines below change the blend: a switch halfway through a blend then
    // goes on from the pose on screen, without a jump.
    blendFrom = CurrentPose();
    blendStart = Clock::UnscaledTime();
    blendLength = best && liveCamera ? best->_blendTime : 0s;
    liveCamera = best;
}

Camera* Camera::Main() {
    return liveCamera;
}

void Camera::Shake(float amplitude, Seconds duration) {
    shakeAmplitude = amplitude;
    shakeStart = Clock::UnscaledTime();
    shakeLength = duration;
}

Affine Camera::WorldToScreen() {
    const Pose pose = CurrentPose();
    // At a height of 720 and a size of 5, a unit is 720 / 10 = 72 pixels.
    const float pixelsPerUnit = screenSize.y / (2 * pose.size);
    return Affine::From(screenSize / 2.0f - (pose.centre + ShakeOffset()) * pixelsPerUnit, 0, Vec2{pixelsPerUnit});
}

Rect Camera::VisibleRect() {
    return WorldToScreen().Inverse().Bounds({{}, screenSize});
}

void Canvas::Build(SceneObject& root) {
    root.InheritInterface(true);
    FitScreen();
    ListenUntilDestroyed(Screen::OnResized, &Canvas::FitScreen);
}

float Canvas::ScaleFactorIn(ScaleMode mode) {
    const Vec2 fit = screenSize / ReferenceSize;
    // At 1280 x 1080 the ratios are 0.67 and 1: Expand takes 0.67 and keeps the whole reference
    // area visible, MatchHeight takes 1.
    return mode == ScaleMode::Expand ? std::min(fit.x, fit.y) : fit.y;
}

void Canvas::SetScaleMode(ScaleMode mode) {
    _mode = mode;
    FitScreen();
}

void Canvas::FitScreen() {
    Object()->SetPosition(screenSize / 2.0f);
    Object()->SetScale(ScaleFactor());
    Object()->SetSize(screenSize / ScaleFactor());
}

}  // namespace velmora
