/*
 * Collects the widgets that features register for the lobby and hands them out by place; it also
 * holds the exit of a lobby panel and two shared tile layouts. A LobbyWidget object stores nothing
 * itself: its constructor adds a describing function to one shared table, and At calls the
 * functions of a place afresh for each request.
 */
#include "screens/lobby/LobbyPlaces.h"

namespace velmora {
namespace {

auto& Registered() {
    // Created at the first call, so a registration in another source file works in whatever order
    // static objects are set up. Entries of equal place and order may coexist and keep their order
    // of insertion.
    static std::multimap<std::pair<LobbyPlace, int>, kit::Node (*)()> widgets;
    return widgets;
}

}  // namespace

LobbyWidget::LobbyWidget(LobbyPlace place, int order, kit::Node (*describe)()) {
    Registered().emplace(std::pair(place, order), describe);
}

std::vector<kit::Node> LobbyWidget::At(LobbyPlace place) {
    std::vector<kit::Node> nodes;
    for (const auto& [where, describe] : Registered()) {
        if (where.first == place) nodes.push_back(describe());
    }
    return nodes;
}

Task<> LobbyPanel::Hide() {
    if (!IsActive()) co_return SetActive(false);
    // A second Hide during the exit awaits the same tween instead of starting another.
    if (!_exit.IsPlaying()) {
        auto* touch = Object()->GetOrAdd<CanvasGroup>();
        touch->SetInteractable(false);
        _exit = Tween::Sequence(this).Append(AnimateHide()).OnComplete([this, touch] {
            touch->SetInteractable(true);
            SetActive(false);
        });
    }
    co_await _exit;
}

kit::Node kit::Shortcut(Node picture, Words caption) {
    return Box{Box{picture}.Size(140, 84).At(Anchor::Top, {0, -10}),
               Label(caption, theme::Strong.Sized(25)).Size(160, 34).At(Anchor::Bottom, {0, 9})}
        .Background(theme::Panel)
        .Size(176, 140);
}

kit::Node kit::MainCard(Color top, Color bottom, float width, Node picture, Node action) {
    const auto pattern = [](SceneObject& object) { object.Add<Image>("common/pattern", Image::Mode::Tiled); };
    return Box{Node("pattern", pattern).Fill(10),
               Glow(std::min(width, 460.0f), Color::White.WithAlpha(0.35f)).Offset({0, 30}), picture.Offset({0, 72}),
               action.At(Anchor::Bottom, {0, 42})}
        .Background(theme::Panel.Filled(top, bottom).Rounded(36).Bordered(theme::color::Gold.WithAlpha(0.7f), 2))
        .Size(width, 500);
}

}  // namespace velmora
