#pragma once

#include "engine/input/Input.h"

namespace velmora {

class LayoutGroup;

/// Scrolls its Content inside its object's rectangle, by drag, with inertia, and by wheel. The content is a column or
/// a row that takes its children's length.
class ScrollView : public Component, public PointerHandler {
public:
    enum class Axis { Horizontal, Vertical };

    explicit ScrollView(Axis axis = Axis::Vertical) : _axis(static_cast<int>(axis)) {}

    Event<float> OnScrolled;

    SceneObject* Content() const { return _content; }
    LayoutGroup* ContentLayout() const { return _layout; }
    /// Units from the top or the left.
    float ScrollPosition() const { return _position; }
    float MaxScroll() const;
    /// Stays inside the content.
    void SetScrollPosition(float position);
    void ScrollTo(float position, Seconds duration);
    void ScrollToEnd() { SetScrollPosition(MaxScroll()); }
    /// Brings a descendant of the content to the middle.
    void CentreOn(const SceneObject* item, Seconds duration = 0s);
    bool IsDragging() const { return _isDragging; }

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override;
    void LateUpdate() override;
    std::optional<Vec2> Measure(float availableWidth) override;

    bool ClaimsPress() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerCancel() override { _isDragging = false; }
    bool ClaimsDrag(Vec2 travel) override;
    bool OnWheel(Vec2 notches) override;

    /// The drag is over, at that speed in units a second.
    virtual void Released(float /*velocity*/) {}
    float ViewportLength() const { return Object()->Size()[_axis]; }

    const int _axis;

private:
    void MoveTo(float position);
    void Coast(float seconds);
    void ShowThumb();
    float Along(const PointerEvent& event) const;

    SceneObject* _content = nullptr;
    SceneObject* _thumb = nullptr;
    LayoutGroup* _layout = nullptr;
    float _position = 0;
    float _lastPosition = 0;
    float _velocity = 0;
    float _grip = 0;
    float _wheelTarget = 0;
    bool _isDragging = false;
};

/// A scroll view of any number of equal cells, of which only those in sight exist.
class RecyclingList : public ScrollView {
public:
    using ScrollView::ScrollView;

    /// `create` adds one empty cell to the object it is given; `fill` shows an index on it, and must set all of it,
    /// since the cell may have shown another before. Calling it again replaces the cells.
    template <class Cell>
    void SetCells(float cellLength, std::function<Cell*(SceneObject&)> create, std::function<void(Cell&, int)> fill) {
        SetSource(cellLength, [=](SceneObject& slot) -> Filler {
            return [=, cell = create(slot)](int index) { fill(*cell, index); };
        });
    }
    /// For a cell that is a component with its own Build.
    template <class Cell>
    void SetCells(float cellLength, std::function<void(Cell&, int)> fill) {
        SetCells<Cell>(cellLength, [](SceneObject& slot) { return slot.Add<Cell>(); }, std::move(fill));
    }
    void SetGap(float gap);
    /// Room before the first cell and after the last.
    void SetPadding(float before, float after);

    int Count() const { return _count; }
    /// Shows that many cells from the top, or from where the list stands.
    void Reload(int count, bool keepPosition = false);
    void JumpTo(int index, Seconds duration = 0s);
    /// The object of a cell in sight; otherwise null.
    SceneObject* CellAt(int index) const;

protected:
    void Build(SceneObject& root) override;
    void LateUpdate() override;

private:
    using Filler = std::function<void(int)>;
    struct Slot {
        SceneObject* object;
        Filler fill;
        int index;
    };

    void SetSource(float cellLength, std::function<Filler(SceneObject&)> create);
    void Resize();
    void ShowVisibleCells();
    float StartOf(int index) const { return _before + index * (_cellLength + _gap); }

    std::function<Filler(SceneObject&)> _create;
    std::vector<Slot> _slots;
    float _cellLength = 100;
    float _gap = 0;
    float _before = 0;
    float _after = 0;
    int _count = 0;
};

/// A horizontal scroll view that comes to rest with one of its content's active children in the middle.
class Carousel : public ScrollView {
public:
    Carousel() : ScrollView(Axis::Horizontal) {}

    Event<int> OnSelectionChanged;

    int Selected() const { return _selected; }
    int Count() const { return static_cast<int>(Pages().size()); }
    void Select(int index, bool animated = true);

protected:
    void LateUpdate() override;
    void Released(float velocity) override;
    bool OnWheel(Vec2 notches) override;
    bool ClaimsDrag(Vec2 travel) override { return std::abs(travel.x) > std::abs(travel.y); }

private:
    std::vector<SceneObject*> Pages() const;

    int _selected = 0;
};

}  // namespace velmora
