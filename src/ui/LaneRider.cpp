// What stands in a lane, and what keeps the lanes clear.

#include "ui/OverlayLanes.h"

#include "engine/base/Clock.h"
#include "engine/scene/Modifiers.h"

namespace velmora {

void LaneRider::Ride() {
    _isRiding = true;
    if (!_veil) _veil = Object()->Add<CanvasGroup>();
    LateUpdate();
}

void LaneRider::Leave() {
    _isRiding = false;
    _isPlaced = false;
    if (_veil) _veil->SetAlpha(1);
    OverlayLanes::Leave(this);
}

Task<> LaneRider::InSight(Seconds time) {
    for (Seconds left = time; left > 0s;) {
        co_await NextFrame();
        if (_isPlaced || !_isRiding || !IsLaneOpen()) left -= Seconds(Clock::UnscaledDeltaTime());
    }
}

void LaneRider::LateUpdate() {
    if (!_isRiding) return;
    SceneObject& holder = *Object();
    holder.SetScale(OverlayLanes::Fit(_lane, holder, _widest, _narrowest));
    _isPlaced = OverlayLanes::Place(_lane, this, holder);
    // Its owner keeps it out of sight until it is first placed, and gives it a place of its own in a closed lane.
    _veil->SetAlpha(_isPlaced || !IsLaneOpen() ? 1 : 0);
}

namespace {

/// Shown: under nothing faded all the way out.
bool IsShown(const SceneObject& object) {
    for (const SceneObject* each = &object; each; each = each->Parent()) {
        const auto* fade = each->Get<CanvasGroup>();
        if (fade && fade->Alpha() <= 0.01f) return false;
    }
    return true;
}

}  // namespace

void ProtectedPlace::WhenEnabled() {
    OverlayLanes::Protect(this, [this] { return IsShown(*Object()) ? Object()->ScreenRect() : Rect{}; });
}

void ProtectedPlace::WhenDisabled() {
    OverlayLanes::Unprotect(this);
}

}  // namespace velmora
