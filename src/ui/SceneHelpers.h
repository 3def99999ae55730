#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tween.h"

// Switching objects, emptying containers and locking buttons are operations of SceneObject, Component and Button.

namespace velmora::Helpers {

inline Vec2 GetScreenPosition(const SceneObject* object) {
    return object->ScreenPosition();
}
inline Vec2 GetScreenPosFromWorld(float x, float y) {
    return Camera::ToScreen({x, y});
}
inline Vec2 ScreenToWorldPoint(Vec2 screenPoint) {
    return Camera::ToWorld(screenPoint);
}
/// The point of the world that lies behind an element of the interface.
inline Vec2 GetWorldPositionOfCanvasElement(const SceneObject* element) {
    return Camera::ToWorld(element->ScreenPosition());
}
inline bool IsOverUI() {
    return Input::IsPointerOverInterface();
}

constexpr Vec2 AppendX(Vec2 point, float value) {
    return {point.x + value, point.y};
}
constexpr Vec2 AppendY(Vec2 point, float value) {
    return {point.x, point.y + value};
}

inline Vec2 QuadBezier(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
    return glm::mix(glm::mix(p0, p1, t), glm::mix(p1, p2, t), t);
}

/// The points are world positions.
inline Tween BezierMove(SceneObject* object, Seconds duration, Vec2 origin, Vec2 controlPoint, Vec2 target) {
    const auto place = [=](float t) { object->SetWorldPosition(QuadBezier(t, origin, controlPoint, target)); };
    return Tween::Value(object, 0, 1, duration, place).Ease(Ease::OutSine);
}

}  // namespace velmora::Helpers
