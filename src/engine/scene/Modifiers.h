#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

/// Fades its object with everything under it, and can take all of it out of touch.
class CanvasGroup : public Component {
public:
    explicit CanvasGroup(float alpha = 1) : _alpha(alpha) { _role = Role::CanvasGroup; }

    float Alpha() const { return _alpha; }
    /// At 0 nothing under it is drawn or touched.
    void SetAlpha(float alpha) { _alpha = glm::clamp(alpha, 0.0f, 1.0f); }
    /// Multiplies the colours of everything under it.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    /// When false, touches pass through.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    /// When false, touches stop here and nothing answers them.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

private:
    float _alpha;
    Color _tint;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

/// Changes how its object is drawn and nothing else, so that touch feedback never fights the object's animations.
class Highlight : public Component {
public:
    Highlight() { _role = Role::Highlight; }

    float Scale = 1;
    Color Tint;
};

/// Hides, from drawing and touch, whatever of the children lies outside the object's rectangle. A round one also
/// hides from drawing what lies outside the disc in the middle of it, for pictures that pass through a round window.
class ClipRect : public Component {
public:
    explicit ClipRect(bool round = false) : _isRound(round) { _role = Role::Clip; }

    bool IsRound() const { return _isRound; }

private:
    bool _isRound;
};

/// Where something comes in the world's drawing order: by layer, then by order, then by its place in the tree.
/// The interface is drawn in tree order alone.
class Sortable : public Component {
public:
    /// World layers from this one up are drawn over the pages, though still under the popups.
    static constexpr int OverPagesLayer = 100;
    /// And from this one up over every canvas, toasts and cards too: for what the player holds in hand.
    static constexpr int InHandLayer = 1000;

    int SortingLayer() const { return _layer; }
    void SetSortingLayer(int layer) { _layer = layer; }
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }

private:
    int _layer = 0;
    int _order = 0;
};

/// Makes its object and all under it one piece in the world's drawing order.
class SortingGroup : public Sortable {
public:
    explicit SortingGroup(int order = 0) {
        _role = Role::SortingGroup;
        SetSortingOrder(order);
    }
};

/// Makes its object a target for touches, which go to the nearest PointerHandler on it or above it. With none, it
/// just keeps them from what lies behind. Of two under the pointer, the one later in drawing order wins.
class BoxCollider : public Sortable {
public:
    /// Covers the object's own rectangle.
    BoxCollider() { _role = Role::Collider; }
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : BoxCollider() { SetBox(size, offset); }

    void SetBox(Vec2 size, Vec2 offset = {}) { _box = Rect::Around(offset, size); }
    Rect Box() const { return _box ? *_box : Object()->LocalRect(); }
    /// Whether or not the collider is enabled.
    bool Contains(Vec2 worldPoint) const { return Box().Contains(Object()->LocalToWorld().Inverse() * worldPoint); }

private:
    std::optional<Rect> _box;
};

}  // namespace velmora
