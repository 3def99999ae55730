#include "engine/widgets/ScrollView.h"

#include "engine/draw/Shape.h"
#include "engine/scene/Layout.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

constexpr float WheelStep = 150;
/// Per second.
constexpr float Friction = 3;
constexpr float Springiness = 14;
/// How much of the drag the content follows past its ends.
constexpr float Resistance = 0.35f;
constexpr float ThumbWidth = 6;

}  // namespace

void ScrollView::Build(SceneObject& root) {
    root.GetOrAdd<BoxCollider>();
    root.Add<ClipRect>();
    const bool vertical = _axis == 1;
    _content = root.AddChild("content");
    _content->SetAnchors(vertical ? Anchor::TopLeft : Anchor::BottomLeft,
                         vertical ? Anchor::TopRight : Anchor::TopLeft);
    _content->SetPivot(vertical ? Anchor::Top : Anchor::Left);
    _layout = _content->Add<LayoutGroup>(vertical ? LayoutGroup::Direction::Column : LayoutGroup::Direction::Row);
    _thumb = root.AddChild("thumb", false);
    _thumb->Add<Shape>(ShapeStyle{.Top = Color::White.WithAlpha(0.28f), .Radius = ShapeStyle::Round});
}

// The content has no say in the length of the window onto it.
std::optional<Vec2> ScrollView::Measure(float availableWidth) {
    Vec2 size = Layout::Measure(*_content, _axis == 1 ? availableWidth : Layout::Unbounded);
    size[_axis] = 0;
    return size;
}

void ScrollView::WhenDisabled() {
    _isDragging = false;
    _velocity = 0;
}

float ScrollView::MaxScroll() const {
    return std::max(0.0f, _content->Size()[_axis] - ViewportLength());
}

void ScrollView::SetScrollPosition(float position) {
    Tween::Kill(this);
    _velocity = 0;
    MoveTo(std::clamp(position, 0.0f, MaxScroll()));
}

void ScrollView::ScrollTo(float position, Seconds duration) {
    if (duration <= 0s) return SetScrollPosition(position);
    Tween::Kill(this);
    _velocity = 0;
    _wheelTarget = std::clamp(position, 0.0f, MaxScroll());
    Tween::Value(this, _position, _wheelTarget, duration, [this](float at) { MoveTo(at); })
        .Ease(Ease::OutCubic)
        .Unscaled();
}

void ScrollView::CentreOn(const SceneObject* item, Seconds duration) {
    // Summed by hand, because a popup that is still scaled to nothing has no inverse transform.
    Vec2 centre = item->LocalRect().Centre();
    for (; item && item != _content; item = item->Parent()) centre += item->LocalPosition();
    ScrollTo((_axis == 1 ? -centre.y : centre.x) - ViewportLength() / 2, duration);
}

void ScrollView::MoveTo(float position) {
    if (std::exchange(_position, position) == position) return;
    _content->SetPosition(_axis == 1 ? Vec2{0, position} : Vec2{-position, 0});
    OnScrolled.Raise(position);
}

float ScrollView::Along(const PointerEvent& event) const {
    const Vec2 point = event.In(Object());
    return _axis == 1 ? point.y : -point.x;
}

// A tap on a list in full flight is meant to stop it, not to choose the row that happens to pass.
bool ScrollView::ClaimsPress() const {
    constexpr float Coasting = 200;
    return std::abs(_velocity) > Coasting;
}

void ScrollView::OnPointerDown(const PointerEvent& event) {
    Tween::Kill(this);
    _isDragging = true;
    _velocity = 0;
    _grip = _position - Along(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_isDragging || MaxScroll() == 0) return;
    const float wanted = _grip + Along(event);
    const float inside = std::clamp(wanted, 0.0f, MaxScroll());
    MoveTo(inside + (wanted - inside) * Resistance);
}

void ScrollView::OnPointerUp(const PointerEvent&) {
    _isDragging = false;
    Released(_velocity);
}

bool ScrollView::ClaimsDrag(Vec2 travel) {
    return MaxScroll() > 0 && std::abs(travel[_axis]) >= std::abs(travel[1 - _axis]);
}

bool ScrollView::OnWheel(Vec2 notches) {
    if (MaxScroll() == 0) return false;
    ScrollTo((Tween::IsTweening(this) ? _wheelTarget : _position) + (notches.x - notches.y) * WheelStep, 0.2s);
    return true;
}

void ScrollView::LateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    if (!_isDragging) {
        Coast(seconds);
    } else if (seconds > 0) {
        _velocity = glm::mix(_velocity, (_position - _lastPosition) / seconds, 0.4f);
    }
    _lastPosition = _position;
    ShowThumb();
}

void ScrollView::Coast(float seconds) {
    constexpr float Stopped = 8;
    const float inside = std::clamp(_position, 0.0f, MaxScroll());
    const float overshoot = _position - inside;
    _velocity *= std::exp(-(overshoot == 0 ? Friction : 2 * Springiness) * seconds);
    if (std::abs(_velocity) < Stopped) _velocity = 0;
    const float left = std::abs(overshoot) < 0.5f ? 0 : overshoot * std::exp(-Springiness * seconds);
    MoveTo(inside + left + _velocity * seconds);
}

void ScrollView::ShowThumb() {
    constexpr float Shortest = 60;
    const float range = MaxScroll();
    _thumb->SetActive(_axis == 1 && range > 1);
    if (!_thumb->IsActiveSelf()) return;
    const float view = ViewportLength();
    const float length = std::max(Shortest, view * view / (view + range));
    _thumb->SetSize({ThumbWidth, length});
    _thumb->Pin(Anchor::TopRight, {0, -(view - length) * std::clamp(_position / range, 0.0f, 1.0f)});
}

void RecyclingList::Build(SceneObject& root) {
    ScrollView::Build(root);
    ContentLayout()->SetEnabled(false);
    Reload(0);
}

void RecyclingList::SetSource(float cellLength, std::function<Filler(SceneObject&)> create) {
    for (const auto& slot : std::exchange(_slots, {})) slot.object->Destroy();
    _cellLength = std::max(cellLength, 1.0f);
    _create = std::move(create);
    Reload(0);
}

void RecyclingList::SetGap(float gap) {
    _gap = gap;
    Reload(_count, true);
}

void RecyclingList::SetPadding(float before, float after) {
    if (before == _before && after == _after) return;
    _before = before;
    _after = after;
    // Moves the cells without refilling them: the caller's data may be in mid-change.
    for (const auto& slot : _slots)
        slot.object->SetPosition(_axis == 1 ? Vec2{0, -StartOf(slot.index)} : Vec2{StartOf(slot.index), 0});
    Resize();
}

void RecyclingList::Resize() {
    Vec2 size{0, 0};
    size[_axis] = _count > 0 ? StartOf(_count) - _gap + _after : 0;
    Content()->SetSize(size);
}

void RecyclingList::Reload(int count, bool keepPosition) {
    _count = std::max(count, 0);
    for (auto& slot : _slots) slot.index = -1;
    Resize();
    if (!keepPosition || ScrollPosition() > MaxScroll()) SetScrollPosition(keepPosition ? MaxScroll() : 0);
    if (IsEnabled()) ShowVisibleCells();
}

void RecyclingList::JumpTo(int index, Seconds duration) {
    ScrollTo(StartOf(index) + (_cellLength - ViewportLength()) / 2, duration);
    if (IsEnabled()) ShowVisibleCells();
}

SceneObject* RecyclingList::CellAt(int index) const {
    const auto found = std::ranges::find(_slots, index, &Slot::index);
    return index < 0 || found == _slots.end() ? nullptr : found->object;
}

void RecyclingList::LateUpdate() {
    ScrollView::LateUpdate();
    ShowVisibleCells();
}

void RecyclingList::ShowVisibleCells() {
    if (!_create) return;
    const auto indexAt = [this](float position) {
        return static_cast<int>(std::floor((position - _before) / (_cellLength + _gap)));
    };
    const int first = std::max(0, indexAt(ScrollPosition()));
    const int last = std::min(_count - 1, indexAt(ScrollPosition() + ViewportLength()));
    for (auto& slot : _slots) {
        if (slot.index < first || slot.index > last) slot.index = -1;
    }

    const bool vertical = _axis == 1;
    for (int index = first; index <= last; ++index) {
        if (CellAt(index)) continue;
        auto slot = std::ranges::find(_slots, -1, &Slot::index);
        if (slot == _slots.end()) {
            auto* object = Content()->AddChild("cell", false);
            object->SetAnchors(Content()->AnchorMin(), Content()->AnchorMax());
            object->SetPivot(Content()->Pivot());
            object->SetSize(vertical ? Vec2{0, _cellLength} : Vec2{_cellLength, 0});
            slot = _slots.insert(slot, {object, _create(*object), -1});
        }
        slot->index = index;
        slot->object->SetPosition(vertical ? Vec2{0, -StartOf(index)} : Vec2{StartOf(index), 0});
        slot->object->SetActive(true);
        Guarded(Object()->Name(), [fill = slot->fill, index] { fill(index); });
    }
    for (const auto& slot : _slots) slot.object->SetActive(slot.index >= 0);
}

std::vector<SceneObject*> Carousel::Pages() const {
    auto pages = Content()->Children();
    std::erase_if(pages, [](SceneObject* page) { return !page->IsActiveSelf() || page->IsBeingDestroyed(); });
    return pages;
}

void Carousel::Select(int index, bool animated) {
    const auto pages = Pages();
    if (pages.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    CentreOn(pages[index], animated ? 0.35s : 0s);
    if (std::exchange(_selected, index) != index) OnSelectionChanged.Raise(index);
}

void Carousel::LateUpdate() {
    if (const auto pages = Pages(); !pages.empty()) {
        // Room at both ends lets the first and the last page reach the middle.
        const auto room = [this](SceneObject* page) { return std::max(0.0f, (ViewportLength() - page->Size().x) / 2); };
        const Insets padding{room(pages.front()), 0, room(pages.back()), 0};
        if (padding.Total() != ContentLayout()->Padding().Total()) ContentLayout()->SetPadding(padding);
        if (!IsDragging() && !Tween::IsTweening(this)) Select(_selected, false);
    }
    ScrollView::LateUpdate();
}

void Carousel::Released(float velocity) {
    constexpr float LookAhead = 0.2f;
    const float middle = ScrollPosition() + velocity * LookAhead + ViewportLength() / 2;
    const auto pages = Pages();
    const auto nearest = std::ranges::min_element(pages, {}, [=](SceneObject* page) {
        return std::abs(page->LocalPosition().x + page->LocalRect().Centre().x - middle);
    });
    Select(static_cast<int>(nearest - pages.begin()));
}

bool Carousel::OnWheel(Vec2 notches) {
    Select(_selected + (notches.x - notches.y > 0 ? 1 : -1));
    return true;
}

}  // namespace velmora
