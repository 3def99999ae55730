#include "screens/lobby/LobbyLanes.h"

#include "engine/scene/Camera.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyIntroState.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

/// Felt left bare around the floor, and between its halves, in reference units.
constexpr float Margin = 16;

template <class Column>
const SceneObject* Shown(const SceneObject& page) {
    const auto* column = page.GetInChildren<Column>();
    return column && column->IsEnabled() ? column->Object() : nullptr;
}

}  // namespace

Rect LobbyLanes::Floor() const {
    const Vec2 screen = Screen::Size();
    const float margin = Margin * screen.y / Canvas::ReferenceSize.y;
    const SceneObject& page = *Object();
    const auto* header = page.GetInChildren<LobbyHeader>();
    const float top = header ? header->Object()->ScreenRect().Min.y : screen.y;
    const SceneObject* left = Shown<LobbyLeftButtons>(page);
    const SceneObject* right = Shown<LobbyRightButtons>(page);
    const float from = left ? left->ScreenRect().Max().x : Screen::SafeArea().Min.x;
    const float to = right ? right->ScreenRect().Min.x : Screen::SafeArea().Max().x;
    const Rect floor{{from + margin, margin}, {to - from - 2 * margin, top - 2 * margin}};
    return floor.IsEmpty() ? Rect{} : floor;
}

void LobbyLanes::WhenEnabled() {
    const auto half = [this](float side) {
        const Rect floor = Floor();
        const float margin = Margin * Screen::Size().y / Canvas::ReferenceSize.y;
        const float width = (floor.Size.x - margin) / 2;
        if (width <= 0) return Rect{};
        return Rect{{side < 0 ? floor.Min.x : floor.Max().x - width, floor.Min.y}, {width, floor.Size.y}};
    };
    OverlayLanes::Open(OverlayLane::Messages, [half] { return half(-1); }, this);
    OverlayLanes::Open(OverlayLane::Cards, [half] { return half(1); }, this);
}

void LobbyLanes::WhenDisabled() {
    OverlayLanes::Close(OverlayLane::Messages, this);
    OverlayLanes::Close(OverlayLane::Cards, this);
}

}  // namespace velmora
