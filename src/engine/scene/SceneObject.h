#pragma once

#include <limits>
#include <string>

#include "engine/scene/Component.h"

namespace velmora {

/// As a width or height: whatever the content needs.
inline constexpr float Auto = std::numeric_limits<float>::lowest();

/// A node of the scene tree: a rectangle with a place, components and children. The tree owns it.
///
/// Under a Canvas, lengths are reference units (1920x1080) and "world" positions are screen pixels; anywhere else
/// both are world units. y is up in all of them.
class SceneObject final : public Trackable {
public:
    ~SceneObject() override;

    // Tree

    SceneObject* AddChild(std::string name, bool active = true);
    SceneObject* Parent() const { return _parent; }
    /// A copy, in drawing order. Children being destroyed are listed until the frame ends.
    std::vector<SceneObject*> Children() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const { return _children.at(index).get(); }
    /// The first descendant of that name, active or not.
    SceneObject* Find(std::string_view name) const;
    bool IsUnder(const SceneObject* ancestor) const;
    void SetParent(SceneObject* parent, bool keepWorldPlace = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// Takes effect at the frame's end.
    void Destroy();
    void DestroyChildren(const SceneObject* except = nullptr);
    bool IsBeingDestroyed() const { return _doomed; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    /// Runs the components' wake, enable or disable hooks before it returns.
    void SetActive(bool active);
    bool IsActiveSelf() const { return _activeSelf; }
    /// This and all its ancestors are switched on.
    bool IsActive() const { return _active; }

    /// Held back: neither drawn nor reached by taps, and its tweens and its components' frame steps wait. The renderer
    /// holds what comes into view until its pictures are painted, so that nothing is seen half drawn.
    void SetHeld(bool held);
    bool IsHeldSelf() const { return _isHeld; }
    /// This or an ancestor is held.
    bool IsHeld() const;
    bool IsFrozen() const override { return IsHeld(); }
    /// The largest scale a running tween takes it to, or 0: what its pictures are painted for.
    float ScaleGoal() const { return _scaleGoal; }
    void SetScaleGoal(float goal) { _scaleGoal = goal; }
    /// An opening of its own, a screen say: what the player does while it waits for its pictures is kept for it
    /// (`Renderer::IsOpeningWaiting`), since taps would otherwise reach what lies beneath and keys find nothing.
    void SetKeepsInput(bool keeps) { _keepsInput = keeps; }
    bool KeepsInput() const { return _keepsInput; }
    /// The objects that have come into the scene or been switched on since it was last asked, while someone asks.
    static std::vector<Weak<SceneObject>> TakeShown();
    /// Whether one of those that keep the input is among them, not yet asked for.
    static bool IsOpeningShown();
    /// Whether this one is among them.
    bool IsShownUnasked() const { return _isShown; }
    /// Counts it among them, as if it had just been switched on: what a fade takes from nothing into view waits for
    /// its pictures as it will look at rest, rather than be held as it is seen while what lies around it shows.
    void ComeIntoView() { NoteShown(); }
    static void WatchShown(bool watch);

    // Components

    /// Constructs, builds and, on an active object, wakes and enables a component.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetOrAdd() {
        auto* found = Get<T>();
        return found ? found : Add<T>();
    }
    /// These look at this object first, and at inactive objects too.
    template <class T>
    T* GetInParent() const {
        auto* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParent<T>();
    }
    template <class T>
    T* GetInChildren() const {
        if (auto* found = Get<T>()) return found;
        for (const auto& child : _children) {
            if (auto* found = child->GetInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> all;
        for (auto* component : ComponentsInChildren()) {
            if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }
    std::vector<Component*> Components() const;
    std::vector<Component*> ComponentsInChildren() const;

    // Place

    /// The pivot's offset from its anchor, or from the place that the parent's layout group gave it.
    Vec2 Position() const { return _position; }
    void SetPosition(Vec2 position) { _position = position; }
    /// The pivot's offset from the parent's pivot. With centred anchors and no layout group, the same as Position.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    /// In screen pixels, for world and interface objects alike.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 point);
    Rect ScreenRect() const;

    Vec2 Scale() const { return _scale; }
    void SetScale(Vec2 scale) { _scale = scale; }
    void SetScale(float scale) { _scale = {scale, scale}; }
    /// Degrees, anticlockwise.
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }
    /// Degrees about the vertical axis: edge-on at 90, mirrored at 180.
    float RotationY() const { return _rotationY; }
    void SetRotationY(float degrees) { _rotationY = degrees; }

    Affine LocalToWorld() const;
    Affine LocalToScreen() const;
    /// As it will be once what is opening has come to rest: faded in, grown and moved to where its tweens take it.
    Affine RestingToScreen() const;
    bool IsInterface() const { return _isInterface; }

    // Rectangle

    /// The size after anchors and layout.
    Vec2 Size() const;
    /// The rectangle in the object's own space, whose origin is the pivot.
    Rect LocalRect() const;
    /// Either length may be Auto, as both are at first. On a stretched axis it is added to the anchors' span.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, _size.y}); }
    void SetHeight(float height) { SetSize({_size.x, height}); }
    Vec2 SizeSetting() const { return _size; }
    /// Anchors that differ on an axis stretch the object along it; in a layout group, across the group.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    /// Anchors and pivot at that point of the parent.
    void Pin(Vec2 anchor, Vec2 offset = {});
    void Fill(Insets margins = {});

    /// This object's share of the room left over in a row or column.
    void SetGrow(float weight);
    /// Keeps the object out of its parent's layout group, and out of the parent's size.
    void SetIgnoresLayout(bool ignores);

private:
    friend class Scene;
    friend class Layout;
    friend class LayoutGroup;
    friend class DrawList;
    friend class Canvas;

    SceneObject() = default;

    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> Detach();
    void RefreshActive();
    void InheritActive(std::vector<Component*>& changed);
    void InheritInterface(bool isInterface);
    bool IsStretched(int axis) const { return _anchorMin[axis] != _anchorMax[axis]; }
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 RestingPlaceIn(const Rect& parentRect) const;
    Affine ToParent(const Rect& parentRect) const;
    /// As it will be at rest: at a scale of 1 while its scale is nothing or is being tweened, which an opening
    /// usually does from nothing or from afar towards 1, and otherwise at its own; where its moves take it. For its
    /// pictures, at the largest its tweens take it to; for taps, where its scale tween ends, past a spring's overshoot.
    Affine RestingToParent(const Rect& parentRect, bool forPictures = true) const;
    void NoteShown();
    Rect ParentRect() const;

    // What drawing visits every frame comes first, so that an object's first few cache lines hold it.
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _active = true;
    bool _doomed = false;
    bool _isHeld = false;
    bool _isShown = false;
    bool _keepsInput = false;
    bool _isInterface = false;
    bool _ignoresLayout = false;
    float _scaleGoal = 0;

    Vec2 _position{};
    Vec2 _scale{1, 1};
    float _rotation = 0;
    float _rotationY = 0;
    Vec2 _size{Auto, Auto};
    Vec2 _anchorMin = Anchor::Centre;
    Vec2 _anchorMax = Anchor::Centre;
    Vec2 _pivot = Anchor::Centre;
    float _grow = 0;

    std::optional<Rect> _slot;  // Given by the parent's layout group.
    Vec2 _contentSize{};        // Stands in for Auto when there is no slot.
    struct {
        bool isTaken = false;
        /// The count of layout changes when it was taken.
        std::uint64_t at = 0;
        float availableWidth = 0;
        Vec2 size{};
    } _measured;
    /// What the last arrangement was given; with nothing changed below since, it still holds.
    struct {
        bool isTaken = false;
        std::uint64_t at = 0;
        Vec2 parentSize{};
        std::optional<Vec2> slotSize;
    } _arranged;
    mutable std::uint64_t _changedAt = 0;

    std::string _name;
    std::string _tag;
};

}  // namespace velmora
