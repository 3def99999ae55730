/*
 * Keeps each node's links, active state and rectangle, and derives its transforms from them. A
 * size comes from the settings and anchors, or from the slot and content size that layout
 * supplies; places build on sizes, and transforms are multiplied up through the parents. Changes
 * to the tree or to size settings invalidate the layout. A change of activity first gathers the
 * affected components and only then runs their hooks. All objects share a count of the held ones
 * and a list of those newly shown.
 */
#include "engine/scene/SceneObject.h"

#include "engine/tween/Tween.h"

#include <numbers>

#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"

namespace velmora {

namespace {

// How many objects are held themselves, not through an ancestor. At zero, IsHeld can answer
// without walking up the tree.
int heldCount = 0;
bool isWatchingShown = false;
std::vector<Weak<SceneObject>> shown;

}  // namespace

SceneObject::~SceneObject() {
    // An object that dies while held must leave the count, or IsHeld would never take its short
    // way out again.
    if (_isHeld) --heldCount;
}

void SceneObject::SetHeld(bool held) {
    // Only a real change is counted, so holding twice and releasing once leaves the count where it
    // began.
    if (std::exchange(_isHeld, held) != held) heldCount += held ? 1 : -1;
}

bool SceneObject::IsHeld() const {
    if (heldCount == 0) return false;
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (object->_isHeld) return true;
    }
    return false;
}

void SceneObject::NoteShown() {
    // The flag is set last, only when the object is about to be listed. It keeps an object from
    // being listed twice before the list is taken.
    if (!isWatchingShown || !_active || std::exchange(_isShown, true)) return;
    shown.emplace_back(this);
}

std::vector<Weak<SceneObject>> SceneObject::TakeShown() {
    for (const auto& object : shown) {
        // Clearing the flag lets the object be noted again the next time it is shown. Handles of
        // objects that have since died are passed over.
        if (object) object->_isShown = false;
    }
    return std::exchange(shown, {});
}

bool SceneObject::IsOpeningShown() {
    return std::ranges::any_of(shown, [](const Weak<SceneObject>& each) {
        const SceneObject* object = each;
        // An object may have been switched off since it was noted, so its present state counts
        // too.
        return object && object->_keepsInput && object->_isShown && object->_active;
    });
}

void SceneObject::WatchShown(bool watch) {
    isWatchingShown = watch;
    if (!watch) {
        // The result is dropped: the call is there to empty the list and clear the flags, so that
        // watching can begin afresh later.
        TakeShown();
        return;
    }
    // Screens already open when drawing begins come into view with its first frame, as those opened after: a driver
    // or a benchmark opens its window once the game has shown its first page.
    const auto noteOpenScreens = [](const auto& self, SceneObject& object) -> void {
        if (!object.IsActive()) return;
        // The walk ends at the first object that keeps input, so one nested inside it is not noted
        // separately.
        if (object._keepsInput) return object.NoteShown();
        for (auto* child : object.Children()) self(self, *child);
    };
    if (SceneObject* root = Scene::Root()) noteOpenScreens(noteOpenScreens, *root);
}

SceneObject* SceneObject::AddChild(std::string name, bool active) {
    auto* child = _children.emplace_back(new SceneObject).get();
    child->_name = std::move(name);
    child->_parent = this;
    child->_activeSelf = active;
    // A child made under an inactive parent stays inactive, whatever was asked for, until the
    // parent is switched on.
    child->_active = active && _active;
    child->_isInterface = _isInterface;
    Layout::Invalidate(*child);
    child->NoteShown();
    return child;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    for (const auto& child : _children) children.push_back(child.get());
    return children;
}

SceneObject* SceneObject::Find(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        // Depth first: everything under one child is searched before the next sibling, so a deep
        // match can win over a shallower one further along.
        if (auto* found = child->Find(name)) return found;
    }
    return nullptr;
}

bool SceneObject::IsUnder(const SceneObject* ancestor) const {
    // An object counts as under itself, which SetParent needs to refuse making an object its own
    // parent.
    return this == ancestor || (_parent && _parent->IsUnder(ancestor));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlace) {
    if (!parent) parent = Scene::Root();
    if (parent == _parent) return;
    // This also stops the root from being moved, before its missing parent is read below: whatever
    // is in the tree lies under it.
    if (parent->IsUnder(this)) throw std::logic_error(_name + " cannot be put under itself");

    // The old parent's transform and the object's place must be read before the move, since both
    // depend on the old link.
    const Affine before = keepWorldPlace ? _parent->LocalToScreen() : Affine{};
    const Vec2 place = keepWorldPlace ? ScreenPosition() : Vec2{};
    Layout::Invalidate(*this);
    // Detach looks the object up in its old parent, so _parent may change only after this.
    parent->_children.push_back(Detach());
    _parent = parent;
    // The slot was given by the old parent's layout group and means nothing under the new one.
    _slot.reset();
    InheritInterface(parent->_isInterface);
    Layout::Invalidate(*parent);

    if (keepWorldPlace) {
        const Affine after = parent->LocalToScreen();
        // A new parent with no scale can be neither divided by nor inverted, so the object then
        // keeps its local values instead of its place on screen.
        if (after.Scale().x > 0 && after.Scale().y > 0) {
            // The object's own turn makes up the difference between the parents: from one at 90
            // degrees to one at 30, it gains 60. Scale works alike: from a parent at 2 to one at
            // 0.5, it is multiplied by 4.
            const float turn = std::atan2(before.X.y, before.X.x) - std::atan2(after.X.y, after.X.x);
            _rotation += turn * 180 / std::numbers::pi_v<float>;
            _scale *= before.Scale() / after.Scale();
            SetScreenPosition(place);
        }
    }
    // Comes last, so that the hooks it runs find the object already in its new place.
    RefreshActive();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto self = Detach();
    auto& siblings = _parent->_children;
    // The object is already out of the list, so the count is one lower and is itself a valid
    // index. Of four siblings three remain, and a huge index is clamped to 3, the end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, _parent->ChildCount()), std::move(self));
    Layout::Invalidate(*this);
}

// Leaves _parent as it was, which SetSiblingIndex relies on to put the object back. Whoever calls
// this owns the object, and dropping the result deletes it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = _parent->_children.begin() + SiblingIndex();
    auto self = std::move(*place);
    _parent->_children.erase(place);
    return self;
}

void SceneObject::Destroy() {
    // Only the first call queues the object. It stays in the tree until Scene destroys what is
    // doomed.
    if (std::exchange(_doomed, true)) return;
    Scene::Doom(*this);
    Layout::Invalidate(*this);
}

void SceneObject::DestroyChildren(const SceneObject* except) {
    for (const auto& child : _children) {
        if (child.get() != except) child->Destroy();
    }
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    if (_parent) Layout::Invalidate(*_parent);
    RefreshActive();
    // Noted after the hooks have run, so an object that one of them switched off again is left
    // out.
    NoteShown();
}

void SceneObject::RefreshActive() {
    std::vector<Component*> changed;
    // The whole list is gathered before any hook runs, so hooks that change the tree cannot upset
    // the walk.
    InheritActive(changed);
    // All wake before any is enabled, so that a screen finds its widgets ready.
    for (auto* component : changed) component->WakeIfDue();
    for (auto* component : changed) component->RefreshLive();
}

void SceneObject::InheritActive(std::vector<Component*>& changed) {
    const bool active = _activeSelf && (!_parent || _parent->_active);
    // If this object's effective state stays the same, so does that of everything under it. A
    // child switched off itself therefore stays off when its parent comes on.
    if (active == _active) return;
    _active = active;
    for (const auto& component : _components) changed.push_back(component.get());
    for (const auto& child : _children) child->InheritActive(changed);
}

void SceneObject::InheritInterface(bool isInterface) {
    // An object with a Canvas is interface even under a world parent, and passes that on to
    // everything below it.
    _isInterface = isInterface || std::ranges::any_of(_components, [](const auto& component) {
                       return component->_role == Component::Role::Canvas;
                   });
    for (const auto& child : _children) child->InheritInterface(_isInterface);
}

Component* SceneObject::Attach(std::unique_ptr<Component> owned) {
    auto* component = _components.emplace_back(std::move(owned)).get();
    component->_object = this;
    // Build runs once the component is owned and knows its object, and ends before the waking. The
    // pointer stays good even if Build adds more components, since growing the list moves only the
    // owning pointers.
    component->Build(*this);
    component->_built = true;
    Layout::Invalidate(*this);
    component->WakeIfDue();
    component->RefreshLive();
    return component;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> components;
    for (const auto& component : _components) components.push_back(component.get());
    return components;
}

std::vector<Component*> SceneObject::ComponentsInChildren() const {
    std::vector<Component*> all;
    // An object's components come before those of its children.
    const auto collect = [&all](const auto& self, const SceneObject& object) -> void {
        for (const auto& component : object._components) all.push_back(component.get());
        for (const auto& child : object._children) self(self, *child);
    };
    collect(collect, *this);
    return all;
}

Rect SceneObject::ParentRect() const {
    return _parent ? _parent->LocalRect() : Rect{};
}

Vec2 SceneObject::RestingPlaceIn(const Rect& parentRect) const {
    // A slot takes the place of the anchors altogether.
    if (_slot) return _slot->At(_pivot);
    // The pivot picks its point between the anchors: from 0 to 1 with a pivot of 0.25, a quarter
    // of the way along the parent.
    return parentRect.At({_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                          _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y});
}

Affine SceneObject::ToParent(const Rect& parentRect) const {
    // Turning about the vertical axis is shown by width alone: the factor is 0.5 at 60 degrees,
    // about 0 at 90 and -1 at 180, which mirrors.
    const float foreshortening = _rotationY == 0 ? 1 : std::cos(_rotationY * std::numbers::pi_v<float> / 180);
    return Affine::From(RestingPlaceIn(parentRect) + _position, _rotation, {_scale.x * foreshortening, _scale.y});
}

Affine SceneObject::RestingToParent(const Rect& parentRect, bool forPictures) const {
    // Growing or about to, it rests where its tween takes it, or at its own size; grown already, as it is, which a
    // sequence's later steps may keep it at for a while.
    Vec2 scale = _scale;
    if (const auto ends = forPictures ? std::nullopt : Tween::RestingScale(this)) {
        scale = *ends;
    } else if (Tween::IsTweening(this) || scale.x == 0 || scale.y == 0) {
        // Takes the largest scale in sight for both axes. At scale 0 with no goal it gives 1; at
        // 0.3 on the way to a goal of 1.2, it gives 1.2.
        scale = Vec2{std::max({_scaleGoal > 0 ? _scaleGoal : 1, std::abs(scale.x), std::abs(scale.y)})};
    }
    // The turn about the vertical axis is left out, unlike in ToParent, so an object seen edge-on
    // still has its full width here.
    return Affine::From(RestingPlaceIn(parentRect) + Tween::RestingPosition(this, _position), _rotation, scale);
}

Affine SceneObject::RestingToScreen() const {
    Affine toWorld = RestingToParent(ParentRect(), false);
    for (const SceneObject* above = _parent; above; above = above->_parent) {
        // Each ancestor is taken at rest too, so an object inside an opening screen lands where
        // that screen will put it.
        toWorld = above->RestingToParent(above->ParentRect(), false) * toWorld;
    }
    return _isInterface ? toWorld : Camera::WorldToScreen() * toWorld;
}

Vec2 SceneObject::LocalPosition() const {
    return RestingPlaceIn(ParentRect()) + _position;
}
void SceneObject::SetLocalPosition(Vec2 position) {
    // Undoes the sum in LocalPosition: with a resting place at 100, a wanted 130 is stored as 30.
    _position = position - RestingPlaceIn(ParentRect());
}

Affine SceneObject::LocalToWorld() const {
    const Affine local = ToParent(ParentRect());
    return _parent ? _parent->LocalToWorld() * local : local;
}

Affine SceneObject::LocalToScreen() const {
    return _isInterface ? LocalToWorld() : Camera::WorldToScreen() * LocalToWorld();
}

Vec2 SceneObject::WorldPosition() const {
    return LocalToWorld().Origin;
}

void SceneObject::SetWorldPosition(Vec2 position) {
    const Affine parent = _parent->LocalToWorld();
    // Under a parent with no scale there is no inverse, and the call leaves the position alone.
    if (parent.Scale().x > 0 && parent.Scale().y > 0) SetLocalPosition(parent.Inverse() * position);
}

Vec2 SceneObject::ScreenPosition() const {
    return LocalToScreen().Origin;
}
void SceneObject::SetScreenPosition(Vec2 point) {
    SetWorldPosition(_isInterface ? point : Camera::ToWorld(point));
}
Rect SceneObject::ScreenRect() const {
    return LocalToScreen().Bounds(LocalRect());
}

Vec2 SceneObject::SizeIn(Vec2 parentSize) const {
    if (_slot) return _slot->Size;
    // Unstretched, an axis takes its setting, or the content's length for Auto. Stretched, the
    // setting is added to the span: across a parent of 400, -40 gives 360 and -500 stops at 0.
    // Auto counts as 0 there, since as the lowest float it would swamp the sum.
    const auto along = [](float span, float parent, float setting, float content) {
        if (span == 0) return setting == Auto ? content : setting;
        return std::max(0.0f, span * parent + (setting == Auto ? 0 : setting));
    };
    return {along(_anchorMax.x - _anchorMin.x, parentSize.x, _size.x, _contentSize.x),
            along(_anchorMax.y - _anchorMin.y, parentSize.y, _size.y, _contentSize.y)};
}

Vec2 SceneObject::Size() const {
    // Pending layout work can change the slot and the content size, so it must be done before they
    // are read.
    if (_isInterface) Layout::Update();
    // Only a stretched object without a slot depends on its parent's size, so the climb stops at
    // the first that does not. The empty size passed otherwise has no effect.
    const bool needsParent = !_slot && _parent && _anchorMin != _anchorMax;
    return SizeIn(needsParent ? _parent->Size() : Vec2{});
}

Rect SceneObject::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the origin: 200 by 100 with a centred pivot starts at (-100, -50).
    return {-_pivot * size, size};
}

void SceneObject::SetSize(Vec2 size) {
    if (std::exchange(_size, size) != size) Layout::Invalidate(*this);
}

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Layout::Invalidate(*this);
}

void SceneObject::SetPivot(Vec2 pivot) {
    // The position is not adjusted, so a new pivot shifts the rectangle.
    if (std::exchange(_pivot, pivot) != pivot) Layout::Invalidate(*this);
}

void SceneObject::Pin(Vec2 anchor, Vec2 offset) {
    SetAnchors(anchor, anchor);
    // With the pivot on the anchor, (1, 1) puts the object's top right corner on the parent's, and
    // a negative offset moves it inwards.
    SetPivot(anchor);
    _position = offset;
}

void SceneObject::Fill(Insets margins) {
    SetAnchors({0, 0}, {1, 1});
    SetSize(-margins.Total());
    // Makes up for the pivot, so it must follow any change of pivot. With 30 left, 10 right and a
    // centred pivot, x is 30 - 20 = 10: in a parent of 400 the object is 360 wide, centred at 210,
    // and runs from 30 to 390.
    _position = Vec2{margins.Left, margins.Bottom} - margins.Total() * _pivot;
}

void SceneObject::SetGrow(float weight) {
    _grow = weight;
    Layout::Invalidate(*this);
}

void SceneObject::SetIgnoresLayout(bool ignores) {
    _ignoresLayout = ignores;
    // Without the old slot, the object goes by its own anchors and size at once.
    _slot.reset();
    Layout::Invalidate(*this);
}

}  // namespace velmora
