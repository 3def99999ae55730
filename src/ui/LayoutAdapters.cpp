/*
 * Fits interface objects to the screen: a canvas's scale mode, a row's padding at a notch, a strip
 * along the bottom edge. The scale mode and the static scale factor come from one aspect test, so
 * they agree. Only the scale mode follows later resizes.
 */
#include "ui/LayoutAdapters.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Modifiers.h"

namespace velmora {
namespace {

constexpr float LargestGestureGap = 100;
constexpr float CappedGestureGap = 60;

void PadForNotch(const SceneObject& row, float Insets::* side) {
    const float notch = Screen::SafeArea().Min.x;
    auto* group = row.Get<LayoutGroup>();
    if (notch <= 0 || !group) return;
    Insets padding = group->Padding();
    // Replaces that side's padding rather than adding to it, in whole units: 44.6 becomes 44.
    padding.*side = std::trunc(notch);
    group->SetPadding(padding);
}

Canvas::ScaleMode ModeForScreen() {
    // 1920 by 1080 is about 1.778, just over the limit, so it matches height; 4:3 expands.
    return Screen::Aspect() > CanvasScalerAdapter::MaxLandscapeRatio ? Canvas::ScaleMode::MatchHeight
                                                                     : Canvas::ScaleMode::Expand;
}

}  // namespace

void CanvasScalerAdapter::WhenStarted() {
    // A window, unlike a phone, changes its shape.
    ListenUntilDestroyed(Screen::OnResized, &CanvasScalerAdapter::Adapt);
    Adapt();
}

float CanvasScalerAdapter::PixelsPerUnit() {
    return Canvas::ScaleFactorIn(ModeForScreen());
}

void CanvasScalerAdapter::Adapt() const {
    Object()->Get<Canvas>()->SetScaleMode(ModeForScreen());
}

void LeftScreenAdjuster::WhenStarted() {
    PadForNotch(*Object(), &Insets::Left);
}

void RightScreenAdjuster::WhenStarted() {
    PadForNotch(*Object(), &Insets::Right);
}

void BottomGestureBlocker::Build(SceneObject& root) {
    root.Pin(Anchor::Bottom);
    root.SetAnchors(Anchor::BottomLeft, Anchor::BottomRight);
    root.SetSize({0, 0});
    root.SetIgnoresLayout(true);
    root.Add<BoxCollider>();
}

void BottomGestureBlocker::WhenStarted() {
    float gap = Screen::Size().y - Screen::SafeArea().Size.y;
    // A gap of exactly 100 stays, while 101 drops to 60.
    if (gap > LargestGestureGap) gap = CappedGestureGap;
    Object()->SetHeight(gap > 1 ? gap : 0);
}

}  // namespace velmora
