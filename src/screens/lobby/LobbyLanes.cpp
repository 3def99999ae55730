#include "screens/lobby/LobbyLanes.h"

#include "engine/scene/Camera.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyIntroState.h"
#include "ui/LayoutAdapters.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

/// Felt left bare around the floor, in reference units; less at the window's foot, where the table list's footer leaves
/// a strip only just tall enough for a card and a toast above it.
constexpr float Margin = 16, FootMargin = 6;
/// As wide as the widest card and message, in reference units.
constexpr float CardColumn = 560;

/// The first of its kind under the page, as found when last looked for while it lives.
template <class T>
T* Found(const SceneObject& page, Weak<T>& known) {
    if (T* found = known.Get()) return found;
    known = page.GetInChildren<T>();
    return known.Get();
}

template <class Column>
const SceneObject* Shown(const SceneObject& page, Weak<Column>& known) {
    const auto* column = Found(page, known);
    return column && column->IsEnabled() ? column->Object() : nullptr;
}

}  // namespace

Rect LobbyLanes::Floor() const {
    const Vec2 screen = Screen::Size();
    const float unit = CanvasScalerAdapter::PixelsPerUnit(), margin = Margin * unit;
    const SceneObject& page = *Object();
    const auto* header = Found(page, _header);
    const float top = header ? header->Object()->ScreenRect().Min.y : screen.y;
    const SceneObject* left = Shown(page, _left);
    const SceneObject* right = Shown(page, _right);
    const float from = left ? left->ScreenRect().Max().x : Screen::SafeArea().Min.x;
    const float to = right ? right->ScreenRect().Min.x : Screen::SafeArea().Max().x;
    const float foot = FootMargin * unit;
    const Rect floor{{from + margin, foot}, {to - from - 2 * margin, top - margin - foot}};
    return floor.IsEmpty() ? Rect{} : floor;
}

void LobbyLanes::WhenEnabled() {
    OverlayLanes::OpenShared([this] { return Floor(); }, CardColumn, this);
}

void LobbyLanes::WhenDisabled() {
    OverlayLanes::Close(OverlayLane::Messages, this);
    OverlayLanes::Close(OverlayLane::Cards, this);
}

}  // namespace velmora
