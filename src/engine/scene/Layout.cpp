/*
 * Sizes and places interface objects in one pass from the scene's root downward, run only when
 * something active has changed. Arrange settles an object's size, lets its components place the
 * children, then descends; Measure asks upward from the contents what size an object wants. Layout
 * groups write a slot into each child they place, which the child's own Arrange then reads. Change
 * counts stamped on the objects decide which earlier results still hold.
 */
#include "engine/scene/Layout.h"

#include "engine/scene/Scene.h"

namespace velmora {
namespace {

bool isStale = true;
bool isUpdating = false;
/// Counts the changes, so that a size measured since an object's last one can be kept from pass to pass.
std::uint64_t changes = 0;

bool HasOwnLength(const SceneObject& object, int axis) {
    const bool stretched = object.AnchorMin()[axis] != object.AnchorMax()[axis];
    return !stretched && object.SizeSetting()[axis] != Auto;
}

}  // namespace

void Layout::Invalidate(const SceneObject& changed) {
    // What an object measures depends on all below it, so a change is a change of every object above.
    ++changes;
    for (const SceneObject* object = &changed; object; object = object->_parent) object->_changedAt = changes;
    // A change on an inactive object is stamped but asks for no pass.
    if (changed._active) isStale = true;
}

void Layout::Update() {
    if (!isStale || isUpdating) return;
    // Cleared before the pass, so that a change made during it leaves the flag set for the next
    // Update.
    isStale = false;
    isUpdating = true;
    Guarded("Layout", [] { Arrange(*Scene::Root(), {}); });
    isUpdating = false;
}

Vec2 Layout::Measure(SceneObject& object, float availableWidth) {
    const bool hasWidth = HasOwnLength(object, 0);
    const bool hasHeight = HasOwnLength(object, 1);
    if (hasWidth && hasHeight) return object._size;
    if (hasWidth) availableWidth = object._size.x;

    auto& measured = object._measured;
    // A kept size is trusted only within a pass, for the same width and with no later change at or
    // below the object. Calls from outside a pass measure again.
    const bool isKnown =
        isUpdating && measured.isTaken && measured.availableWidth == availableWidth && object._changedAt <= measured.at;
    // Braces evaluate from left to right, so the count is read before the content is measured: a
    // change made meanwhile has a higher stamp and makes this size outdated.
    if (!isKnown) measured = {true, changes, availableWidth, MeasureContent(object, availableWidth)};
    return {hasWidth ? object._size.x : measured.size.x, hasHeight ? object._size.y : measured.size.y};
}

Vec2 Layout::MeasureContent(SceneObject& object, float availableWidth) {
    for (const auto& component : object._components) {
        if (!component->_enabled) continue;
        // The first enabled component that names a size decides, and the children are then not
        // looked at.
        if (const auto size = component->Measure(availableWidth)) return *size;
    }
    Vec2 largest{};
    if (!object._isInterface) return largest;
    for (const auto& child : object._children) {
        if (!child->_activeSelf || child->_ignoresLayout) continue;
        Vec2 margins{};
        for (int axis : {0, 1}) {
            // A stretched child's size is relative to its parent: at -40 it leaves a margin of 40,
            // so of 300 it is measured in 260, and the 40 is added back to the result.
            if (child->IsStretched(axis) && child->_size[axis] != Auto) margins[axis] = -child->_size[axis];
        }
        largest = glm::max(largest, Measure(*child, availableWidth - margins.x) + margins);
    }
    return largest;
}

void Layout::Arrange(SceneObject& object, Vec2 parentSize) {
    // Most frames change one label, and the rest of the scene need not be walked again for it.
    auto& arranged = object._arranged;
    const std::optional<Vec2> slotSize = object._slot ? std::optional(object._slot->Size) : std::nullopt;
    if (arranged.isTaken && object._changedAt <= arranged.at && arranged.parentSize == parentSize &&
        arranged.slotSize == slotSize)
        return;
    // Taken before, so that a change made while arranging is arranged again on the next pass.
    arranged = {true, changes, parentSize, slotSize};

    const bool autoWidth = object._size.x == Auto && !object.IsStretched(0);
    const bool autoHeight = object._size.y == Auto && !object.IsStretched(1);
    // An object in a slot gets its size from its group, so only a free one needs its content
    // measured here.
    if (!object._slot && (autoWidth || autoHeight)) {
        const float room = object.IsStretched(0) ? object.SizeIn(parentSize).x : parentSize.x;
        object._contentSize = Measure(object, room > 0 ? room : Unbounded);
    }
    if (object._children.empty()) return;

    const Vec2 size = object.SizeIn(parentSize);
    // Components go before the children: a layout group writes the slots here that the loop below
    // depends on.
    for (const auto& component : object._components) {
        if (component->_enabled) component->Arrange({-object._pivot * size, size});
    }
    for (const auto& child : object._children) {
        if (child->_active) Arrange(*child, size);
    }
}

void LayoutGroup::SetGap(float gap) {
    _gap = gap;
    Layout::Invalidate(*Object());
}

void LayoutGroup::SetPadding(Insets padding) {
    _padding = padding;
    Layout::Invalidate(*Object());
}

void LayoutGroup::SetAlignment(Vec2 alignment) {
    _alignment = alignment;
    Layout::Invalidate(*Object());
}

void LayoutGroup::SetColumns(int columns) {
    _columns = columns;
    Layout::Invalidate(*Object());
}

std::vector<LayoutGroup::Cell> LayoutGroup::MeasureChildren(float width) const {
    std::vector<Cell> cells;
    for (const auto& child : Object()->_children) {
        if (!child->_activeSelf || child->_ignoresLayout || child->_doomed) continue;
        Vec2 size = Layout::Measure(*child, width);
        if (!HasOwnLength(*child, 0)) size.x = std::min(size.x, width);
        cells.push_back({child.get(), size});
    }
    return cells;
}

float LayoutGroup::Length(const std::vector<Cell>& cells, int axis) const {
    // Starts one gap short, as there is one gap fewer than cells: three of 100 with a gap of 10
    // give -10 + 330 = 320.
    float length = cells.empty() ? 0 : -_gap;
    for (const auto& cell : cells) length += cell.size[axis] + _gap;
    return length;
}

// Growing children share what the others leave. If those alone are too wide, the ones without a width give way.
void LayoutGroup::ShareWidth(std::vector<Cell>& cells, float width, bool fill) const {
    // Once the loop below has added back the growing cells' own widths, this is what the others
    // and the gaps leave. With a width of 400, a gap of 10, one fixed cell of 100 and two growing
    // by 1 and 3, it is 280, shared as 70 and 210.
    float spare = width - Length(cells, 0);
    if (spare >= 0 && !fill) return;

    float weights = 0;
    float yielding = 0;
    for (const auto& cell : cells) {
        weights += cell.object->_grow;
        if (cell.object->_grow > 0) {
            spare += cell.size.x;
        } else if (!HasOwnLength(*cell.object, 0)) {
            yielding += cell.size.x;
        }
    }
    for (auto& cell : cells) {
        if (cell.object->_grow > 0) {
            cell.size.x = std::max(spare, 0.0f) * cell.object->_grow / weights;
        } else if (spare < 0 && yielding > 0 && !HasOwnLength(*cell.object, 0)) {
            // Each gives way in proportion to its width: 50 too wide with 150 yielding leaves two
            // thirds of each. Cells with a width of their own keep it, so the row can still
            // overflow.
            cell.size.x *= std::max(0.0f, 1 + spare / yielding);
        } else {
            continue;
        }
        // A new width can change the height, as when text wraps. Cells that kept their width skip
        // this.
        cell.size.y = Layout::Measure(*cell.object, cell.size.x).y;
    }
}

LayoutGroup::GridShape LayoutGroup::ShapeGrid(const std::vector<Cell>& cells, float width) const {
    Vec2 cell{};
    for (const auto& each : cells) cell = glm::max(cell, each.size);
    const int count = static_cast<int>(cells.size());
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing; the half
    // pixel absorbs rounding. At 320 wide, with cells of 100 and a gap of 10, 330.5 / 110 gives 3
    // columns.
    const int fitting = static_cast<int>((width + _gap + 0.5f) / std::max(cell.x + _gap, 1.0f));
    const int columns = _columns > 0 ? _columns : std::max(1, std::min(fitting, count));
    const int rows = (count + columns - 1) / columns;
    // With no children there are no rows, and the height would come out as minus one gap without
    // the clamp.
    return {cell, columns, glm::max(Vec2(columns, rows) * (cell + _gap) - _gap, Vec2{})};
}

std::optional<Vec2> LayoutGroup::Measure(float availableWidth) {
    const float width = std::max(0.0f, availableWidth - _padding.Total().x);
    auto cells = MeasureChildren(width);
    if (_direction == Direction::Grid) return ShapeGrid(cells, width).size + _padding.Total();
    if (_direction == Direction::Row && Object()->_parent->_isInterface) {
        // A row placed freely may be wider than its parent; one that is sized from outside has to fit.
        const bool isBound =
            HasOwnLength(*Object(), 0) || Object()->IsStretched(0) || Object()->_parent->Get<LayoutGroup>();
        // Without fill, a row that fits reports its measured widths, and growing children do not
        // stretch it to all the width on offer.
        if (isBound) ShareWidth(cells, width, false);
    }

    const int along = _direction == Direction::Row ? 0 : 1;
    Vec2 size{};
    for (const auto& cell : cells) size = glm::max(size, cell.size);
    size[along] = Length(cells, along);
    return size + _padding.Total();
}

void LayoutGroup::Arrange(const Rect& rect) {
    const Rect inner{rect.Min + Vec2{_padding.Left, _padding.Bottom}, glm::max(rect.Size - _padding.Total(), Vec2{})};
    if (_direction == Direction::Grid) {
        ArrangeGrid(MeasureChildren(inner.Size.x), inner);
    } else {
        ArrangeLine(MeasureChildren(inner.Size.x), inner);
    }
}

void LayoutGroup::ArrangeLine(std::vector<Cell> cells, const Rect& inner) const {
    const int along = _direction == Direction::Row ? 0 : 1;
    const int across = 1 - along;
    if (_direction == Direction::Row) {
        ShareWidth(cells, inner.Size.x, true);
    } else {
        float weights = 0;
        for (auto& cell : cells) {
            weights += cell.object->_grow;
            // Zeroed first so that Length counts just the other cells and the gaps. At 500 high
            // with a gap of 10, a fixed 100 and two equal growers, 380 is spare and each gets 190.
            if (cell.object->_grow > 0) cell.size.y = 0;
        }
        const float spare = std::max(0.0f, inner.Size.y - Length(cells, 1));
        for (auto& cell : cells) {
            if (cell.object->_grow > 0) cell.size.y = spare * cell.object->_grow / weights;
        }
        std::ranges::reverse(cells);  // The first child is the top one, and y grows upward.
    }

    // Alignment divides the leftover: 0 starts at the left or bottom, 1 ends at the right or top.
    // When the cells are too long the leftover is negative, and 0.5 lets them stick out evenly at
    // both ends.
    float cursor = inner.Min[along] + (inner.Size[along] - Length(cells, along)) * _alignment[along];
    for (auto& cell : cells) {
        if (cell.object->IsStretched(across)) cell.size[across] = inner.Size[across];
        Rect slot{{}, cell.size};
        slot.Min[along] = cursor;
        slot.Min[across] = inner.Min[across] + (inner.Size[across] - cell.size[across]) * _alignment[across];
        cell.object->_slot = slot;
        cursor += cell.size[along] + _gap;
    }
}

void LayoutGroup::ArrangeGrid(const std::vector<Cell>& cells, const Rect& inner) const {
    const GridShape grid = ShapeGrid(cells, inner.Size.x);
    // Alignment places the grid's bottom left corner; its height is added because rows are counted
    // downward from the top.
    const Vec2 topLeft = inner.Min + (inner.Size - grid.size) * _alignment + Vec2{0, grid.size.y};
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Vec2 step = Vec2(i % grid.columns, -(i / grid.columns)) * (grid.cell + _gap);
        // With 3 columns, child 4 is in column 1 of row 1, one step right and one down. It keeps
        // its own size, centred in a cell as large as the largest child.
        cells[i].object->_slot = Rect::Around(topLeft + step + Vec2{grid.cell.x, -grid.cell.y} / 2.0f, cells[i].size);
    }
}

}  // namespace velmora
