#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

/// On a canvas: a wide screen is filled by the reference height, a narrow one shows the whole reference layout.
class CanvasScalerAdapter : public Component {
public:
    static constexpr float MaxLandscapeRatio = 1.77f;

    /// Pixels per reference unit on every page's canvas now: what is placed in screen pixels among the pages, as the
    /// riders' lanes are, scales by this so that it keeps to what it is placed among.
    static float PixelsPerUnit();

protected:
    void WhenStarted() override;

private:
    void Adapt() const;
};

/// On a row: pads its left end clear of a notch.
class LeftScreenAdjuster : public Component {
protected:
    void WhenStarted() override;
};

/// On a row: pads its right end by as much as the notch takes on the left.
class RightScreenAdjuster : public Component {
protected:
    void WhenStarted() override;
};

/// Lies along its parent's bottom edge and keeps the system's gestures from the controls under it.
class BottomGestureBlocker : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
};

/// On an object of the world: puts an element of the interface over it, once.
class UI3DPositioner : public Component {
public:
    explicit UI3DPositioner(SceneObject* uiElement) : _uiElement(uiElement) {}

protected:
    void WhenStarted() override { _uiElement->SetScreenPosition(Object()->ScreenPosition()); }

private:
    Weak<SceneObject> _uiElement;
};

}  // namespace velmora
