#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// The window's drawing area, in pixels, with the origin at its bottom left.
class Screen {
public:
    static inline Event<> OnResized;

    static Vec2 Size();
    static float Aspect() { return Size().x / Size().y; }
    /// The part that no notch or system bar covers: all of it on a desktop.
    static Rect SafeArea();
    static void Resize(Vec2 size, Insets unsafe = {});
};

/// An orthographic view of the world, centred on its object. The enabled camera of the highest priority is the live
/// one, and the picture blends to it from the last.
class Camera : public Component {
public:
    /// `size` is half of the height shown, in world units.
    explicit Camera(float size = 5, int priority = 0) : _size(size), _priority(priority) {}

    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size) { _size = size; }
    void SetPriority(int priority);
    void SetBlendTime(Seconds time) { _blendTime = time; }

    static Camera* Main();
    static void Shake(float amplitude, Seconds duration);

    static Affine WorldToScreen();
    static Vec2 ToScreen(Vec2 world) { return WorldToScreen() * world; }
    static Vec2 ToWorld(Vec2 screen) { return WorldToScreen().Inverse() * screen; }
    /// The part of the world on screen.
    static Rect VisibleRect();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    static void ChooseLive();

    float _size;
    int _priority;
    Seconds _blendTime = 0.5s;
};

/// The root of an interface tree. Canvases are drawn over the world from the lowest order up; a negative order goes
/// behind the world.
class Canvas : public Component {
public:
    static constexpr Vec2 ReferenceSize{1920, 1080};
    enum class ScaleMode { Expand, MatchHeight };

    explicit Canvas(int sortingOrder = 0) : _sortingOrder(sortingOrder) { _role = Role::Canvas; }

    int SortingOrder() const { return _sortingOrder; }
    /// Pixels per reference unit.
    float ScaleFactor() const { return ScaleFactorIn(_mode); }
    /// Pixels per reference unit that a canvas in `mode` takes at the screen's size now.
    static float ScaleFactorIn(ScaleMode mode);
    void SetScaleMode(ScaleMode mode);

protected:
    void Build(SceneObject& root) override;

private:
    void FitScreen();

    int _sortingOrder;
    ScaleMode _mode = ScaleMode::Expand;
};

}  // namespace velmora
