#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

/// Works out the Auto sizes and the layout groups of all active objects, when something has changed.
class Layout {
public:
    static constexpr float Unbounded = 1e6f;

    static void Invalidate(const SceneObject& changed);
    /// Runs by itself before drawing and before an interface object's size or place is read.
    static void Update();
    /// The size that the object asks for: its own setting, or else its content's.
    static Vec2 Measure(SceneObject& object, float availableWidth);

private:
    static Vec2 MeasureContent(SceneObject& object, float availableWidth);
    static void Arrange(SceneObject& object, Vec2 parentSize);
};

/// Places its object's active children in a row, a column or a grid, and gives the object their size where its own
/// is Auto. A child's Position stays an offset from its place, so children can be animated.
class LayoutGroup : public Component {
public:
    enum class Direction { Row, Column, Grid };

    explicit LayoutGroup(Direction direction, float gap = 0) : _direction(direction), _gap(gap) {}

    void SetGap(float gap);
    Insets Padding() const { return _padding; }
    void SetPadding(Insets padding);
    /// Where the children gather when there is room to spare; an Anchor.
    void SetAlignment(Vec2 alignment);
    /// A grid's cells are as large as its largest child. With 0 columns, as many as fit.
    void SetColumns(int columns);

protected:
    std::optional<Vec2> Measure(float availableWidth) override;
    void Arrange(const Rect& rect) override;

private:
    struct Cell {
        SceneObject* object;
        Vec2 size;
    };
    struct GridShape {
        Vec2 cell;
        int columns;
        Vec2 size;
    };

    std::vector<Cell> MeasureChildren(float width) const;
    void ShareWidth(std::vector<Cell>& cells, float width, bool fill) const;
    float Length(const std::vector<Cell>& cells, int axis) const;
    GridShape ShapeGrid(const std::vector<Cell>& cells, float width) const;
    void ArrangeLine(std::vector<Cell> cells, const Rect& inner) const;
    void ArrangeGrid(const std::vector<Cell>& cells, const Rect& inner) const;

    Direction _direction;
    float _gap;
    Insets _padding;
    Vec2 _alignment = Anchor::Centre;
    int _columns = 0;
};

}  // namespace velmora
