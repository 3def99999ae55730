#include "engine/draw/DrawList.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldPanel.h"

namespace velmora {

std::vector<DrawList::Item> DrawList::Graphics() {
    return DrawList(Component::Role::Graphic).Build();
}
std::vector<DrawList::Item> DrawList::Colliders() {
    return DrawList(Component::Role::Collider).Build();
}

std::vector<DrawList::Item> DrawList::Build() {
    Layout::Update();
    const Rect screen{{}, Screen::Size()};
    const Affine camera = Camera::WorldToScreen();
    std::vector<Piece> pieces;
    Visit(*Scene::Root(), {nullptr, camera, {}, screen, {}, camera.X.x, true}, &pieces);
    Sort(pieces);

    const std::vector<Item> world = std::exchange(_items, {});
    size_t underPages = 0;
    for (const auto& piece : pieces) {
        if (piece.layer < Sortable::OverPagesLayer) underPages += piece.end - piece.begin;
    }

    const auto orderOf = [](SceneObject* canvas) { return canvas->Get<Canvas>()->SortingOrder(); };
    std::ranges::stable_sort(_canvases, {}, orderOf);
    const auto addCanvases = [&](int lowest, int highest) {
        for (auto* canvas : _canvases) {
            if (orderOf(canvas) < lowest || orderOf(canvas) > highest) continue;
            Visit(*canvas, {nullptr, {}, {}, screen, {}, canvas->_scale.x, true}, nullptr);
        }
    };
    addCanvases(std::numeric_limits<int>::min(), -1);
    _items.insert(_items.end(), world.begin(), world.begin() + underPages);
    addCanvases(0, 0);
    _items.insert(_items.end(), world.begin() + underPages, world.end());
    addCanvases(1, std::numeric_limits<int>::max());
    return std::move(_items);
}

// `state` arrives describing the parent. `pieces` is null in the interface, which is not sorted.
void DrawList::Visit(SceneObject& object, Item state, std::vector<Piece>* pieces) {
    using Role = Component::Role;
    if (pieces && object._isInterface) return _canvases.push_back(&object);

    const Vec2 size = object.SizeIn(state.Bounds.Size);
    state.ToScreen = state.ToScreen * object.ToParent(state.Bounds);
    state.Bounds = {{-object._pivot.x * size.x, -object._pivot.y * size.y}, size};

    const Sortable* group = nullptr;
    bool clips = false, isRound = false;
    for (const auto& component : object._components) {
        if (!component->_live) continue;
        if (component->_role == Role::CanvasGroup) {
            const auto& fade = static_cast<CanvasGroup&>(*component);
            if (fade.Alpha() <= 0 || (_wanted == Role::Collider && !fade.BlocksRaycasts())) return;
            state.Tint = state.Tint * fade.Tint() * Color::White.WithAlpha(fade.Alpha());
            state.IsInteractable &= fade.IsInteractable();
        } else if (component->_role == Role::Highlight && _wanted == Role::Graphic) {
            const auto& highlight = static_cast<Highlight&>(*component);
            state.Tint = state.Tint * highlight.Tint;
            if (highlight.Scale == 1) continue;
            const Vec2 shift = state.Bounds.Centre() * (1 - highlight.Scale);
            state.ToScreen = state.ToScreen * Affine::From(shift, 0, Vec2{highlight.Scale});
        } else if (component->_role == Role::SortingGroup && pieces) {
            group = static_cast<Sortable*>(component.get());
            if (const auto* panel = dynamic_cast<const WorldPanel*>(group)) state.RestingPixelScale *= panel->Unit();
        } else if (component->_role == Role::Clip) {
            clips = true;
            isRound |= static_cast<const ClipRect&>(*component).IsRound();
        }
    }

    std::vector<Piece> groupPieces;
    auto* into = group ? &groupPieces : pieces;
    const size_t groupBegin = _items.size();
    for (const auto& component : object._components) {
        if (!component->_live || component->_role != _wanted) continue;
        state.Part = static_cast<Sortable*>(component.get());
        if (into)
            into->push_back({state.Part->SortingLayer(), state.Part->SortingOrder(), _items.size(), _items.size() + 1});
        _items.push_back(state);
    }
    if (clips) state.Clip = state.Clip.Intersect(state.ToScreen.Bounds(state.Bounds));
    if (isRound) {
        const Vec2 size = state.Bounds.Size * state.ToScreen.Scale();
        state.ClipCentre = state.ToScreen * state.Bounds.Centre();
        state.ClipRadius = std::min(size.x, size.y) / 2;
    }
    for (const auto& child : object._children) {
        if (child->_active) Visit(*child, state, into);
    }
    if (group) {
        Sort(groupPieces);
        pieces->push_back({group->SortingLayer(), group->SortingOrder(), groupBegin, _items.size()});
    }
}

// Reorders the items that the pieces cover, which are the last ones collected.
void DrawList::Sort(std::vector<Piece>& pieces) {
    const auto rank = [](const Piece& piece) { return std::pair(piece.layer, piece.order); };
    if (std::ranges::is_sorted(pieces, {}, rank)) return;
    const size_t begin = pieces.front().begin;
    const std::vector<Item> unsorted(_items.begin() + begin, _items.end());
    std::ranges::stable_sort(pieces, {}, rank);
    auto out = _items.begin() + begin;
    for (const auto& piece : pieces) {
        out = std::copy(unsorted.begin() + (piece.begin - begin), unsorted.begin() + (piece.end - begin), out);
    }
}

}  // namespace velmora
