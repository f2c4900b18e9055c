#pragma once
// Children in a grid of equal cells (cellSize, spacing apart), filled row by row or column by
// column from a start corner. The number of columns (or rows) is fixed by the constraint, or
// as many as fit the rectangle. Children are sized to the cell.

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 v) { Set(_cellSize, v); }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 v) { Set(_spacing, v); }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner v) { Set(_startCorner, v); }
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis v) { Set(_startAxis, v); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint v) { Set(_constraint, v); }
    // At least 1.
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int v) { Set(_constraintCount, std::max(1, v)); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { PlaceCells(0); }
    void SetLayoutVertical() override { PlaceCells(1); }

private:
    // Cells that fit along an axis of the rectangle (at least 1).
    int CellsThatFit(int axis) const;
    void PlaceCells(int axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine
