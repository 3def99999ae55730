#include "engine/draw/DrawList.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldPanel.h"
#include "engine/tween/Tween.h"

namespace velmora {

std::vector<DrawList::Item> DrawList::Graphics() {
    return DrawList(Component::Role::Graphic).Build();
}
std::vector<DrawList::Item> DrawList::Colliders(bool resting) {
    DrawList list(Component::Role::Collider);
    list._isResting = resting;
    // What is held back for its pictures is there at rest.
    list._seesHeld = resting;
    return list.Build();
}

std::vector<DrawList::Item> DrawList::Build() {
    Layout::Update();
    const Rect screen{{}, Screen::Size()};
    const Affine camera = Camera::WorldToScreen();
    std::vector<Piece> pieces;
    Visit(*Scene::Root(), {nullptr, camera, {}, screen, {}, camera.X.x, true}, &pieces);
    Sort(pieces);

    const std::vector<Item> world = std::exchange(_items, {});
    size_t underPages = 0, underCanvases = 0;
    for (const auto& piece : pieces) {
        if (piece.layer < Sortable::OverPagesLayer) underPages += piece.end - piece.begin;
        if (piece.layer < Sortable::InHandLayer) underCanvases += piece.end - piece.begin;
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
    _items.insert(_items.end(), world.begin() + underPages, world.begin() + underCanvases);
    addCanvases(1, std::numeric_limits<int>::max());
    _items.insert(_items.end(), world.begin() + underCanvases, world.end());
    return std::move(_items);
}

std::vector<DrawList::Item> DrawList::Branch(SceneObject& branch, bool resting, bool forPictures) {
    DrawList list(Component::Role::Graphic);
    list._seesHeld = true;
    list._isForPictures = forPictures;
    Layout::Update();
    // The state of the branch's parent, from the top of its tree down: a canvas, or the world under the camera.
    const auto isCanvas = [](const SceneObject& object) {
        return object._isInterface && !(object._parent && object._parent->_isInterface);
    };
    std::vector<SceneObject*> above;
    for (SceneObject* object = &branch; object && !isCanvas(*object); object = object->_parent) {
        if (object->_parent) above.push_back(object->_parent);
    }
    const Rect screen{{}, Screen::Size()};
    const SceneObject* top = above.empty() ? &branch : above.back();
    Item state{nullptr, Camera::WorldToScreen(), {}, screen, {}, Camera::WorldToScreen().X.x, true};
    if (isCanvas(*top)) state = {nullptr, {}, {}, screen, {}, top->_scale.x, true};
    // At rest, what it lies in is at rest too: a list's bar switched on under a popup's content that has yet to fade
    // in is coming into view with it.
    list._isResting = resting;
    for (auto each = above.rbegin(); each != above.rend(); ++each) {
        const Sortable* group = nullptr;
        const auto clips = list.Enter(**each, state, &group);
        // Under something faded out, the branch is not coming into view.
        if (!clips) return {};
        ApplyClip(*clips, state);
    }
    list.Visit(branch, state, nullptr);
    return std::move(list._items);
}

std::optional<DrawList::Clipping> DrawList::Enter(const SceneObject& object, Item& state,
                                                  const Sortable** group) const {
    using Role = Component::Role;
    const Vec2 size = object.SizeIn(state.Bounds.Size);
    state.ToScreen =
        state.ToScreen * (_isResting ? object.RestingToParent(state.Bounds, _wanted != Component::Role::Collider)
                                     : object.ToParent(state.Bounds));
    state.Bounds = {{-object._pivot.x * size.x, -object._pivot.y * size.y}, size};
    if (_isForPictures && _isResting && Tween::RestingPosition(&object, object._position) != object._position)
        state.IsMoving = true;
    // At rest, the scale it is headed for is in its place already.
    if (object._scaleGoal > 0 && !_isResting) {
        // Shrinking, it is never again larger than it is now.
        const float now = std::max(std::abs(object._scale.x), std::abs(object._scale.y));
        state.RestingPixelScale *= std::max(object._scaleGoal, now);
        if (object._scaleGoal > now && now > 0) {
            state.IsGrowing = true;
            state.Growth *= object._scaleGoal / now;
        }
        if (now == 0) state.IsGrowingFromNothing = true;
    }

    Clipping clips = Clipping::None;
    for (const auto& component : object._components) {
        if (!component->_live) continue;
        if (component->_role == Role::CanvasGroup) {
            const auto& fade = static_cast<CanvasGroup&>(*component);
            // At rest, what is fading in counts as shown, and what is fading out, or faded out of its own accord, as
            // hidden; but its pictures are seen until it has faded out, as a card that an opening fades away is.
            const auto fadesTo = _isResting ? Tween::RestingAlpha(&fade) : std::nullopt;
            const bool isSeenFadingOut = _isForPictures && fadesTo && fade.Alpha() > 0;
            if (_isResting &&
                (fadesTo ? *fadesTo > 0 || isSeenFadingOut : fade.Alpha() > 0 || Tween::IsTweening(&fade))) {
                if (_wanted != Role::Collider) continue;
                if (!fade.BlocksRaycasts()) return std::nullopt;
                state.IsInteractable &= fade.IsInteractable();
                continue;
            }
            if (fade.Alpha() <= 0 || fadesTo || (_wanted == Role::Collider && !fade.BlocksRaycasts()))
                return std::nullopt;
            state.Tint = state.Tint * fade.Tint() * Color::White.WithAlpha(fade.Alpha());
            state.IsInteractable &= fade.IsInteractable();
        } else if (component->_role == Role::Highlight && _wanted == Role::Graphic) {
            const auto& highlight = static_cast<Highlight&>(*component);
            state.Tint = state.Tint * highlight.Tint;
            if (highlight.Scale == 1 || _isResting) continue;
            const Vec2 shift = state.Bounds.Centre() * (1 - highlight.Scale);
            state.ToScreen = state.ToScreen * Affine::From(shift, 0, Vec2{highlight.Scale});
        } else if (component->_role == Role::SortingGroup) {
            const auto* sortable = static_cast<Sortable*>(component.get());
            if (!group && !_isResting) continue;
            if (group) *group = sortable;
            if (const auto* panel = dynamic_cast<const WorldPanel*>(sortable)) state.RestingPixelScale *= panel->Unit();
        } else if (component->_role == Role::Clip) {
            if (static_cast<const ClipRect&>(*component).IsRound()) {
                clips = Clipping::Round;
            } else if (clips == Clipping::None) {
                clips = Clipping::Rect;
            }
        }
    }
    return clips;
}

void DrawList::ApplyClip(Clipping clips, Item& state) {
    if (clips == Clipping::None) return;
    // A move above a clip carries the clip along: what it hides stays hidden on the way.
    state.IsMoving = false;
    state.Clip = state.Clip.Intersect(state.ToScreen.Bounds(state.Bounds));
    if (clips != Clipping::Round) return;
    const Vec2 size = state.Bounds.Size * state.ToScreen.Scale();
    state.ClipCentre = state.ToScreen * state.Bounds.Centre();
    state.ClipRadius = std::min(size.x, size.y) / 2;
}

// `state` arrives describing the parent. `pieces` is null in the interface, which is not sorted.
void DrawList::Visit(SceneObject& object, Item state, std::vector<Piece>* pieces) {
    if (object._isHeld && !_seesHeld) return;
    if (pieces && object._isInterface) return _canvases.push_back(&object);
    // A canvas met within a branch of the world stands in the window's pixels, as a whole frame draws it.
    if (object._isInterface && !(object._parent && object._parent->_isInterface))
        state = {nullptr, {}, {}, Rect{{}, Screen::Size()}, {}, object._scale.x, true};

    const Sortable* group = nullptr;
    const auto clips = Enter(object, state, pieces ? &group : nullptr);
    if (!clips) return;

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
    ApplyClip(*clips, state);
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
