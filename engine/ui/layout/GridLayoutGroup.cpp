/*
 * Computes the size a grid asks for, then places its children in equal cells. The horizontal pass
 * comes first on both counts: the flexible row count depends on the width already set, and final
 * positions wait for the vertical pass, which sets both axes.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Rounds up: 7 children in lines of 3 need 9 / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

int GridLayoutGroup::CellsThatFit(int axis) const {
    float step = _cellSize[axis] + _spacing[axis];
    // Cells that do not advance would fit without end; this large count stands for no limit.
    if (step <= 0.0f) return 1 << 20;
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    // The last cell has no spacing after it, so one is added before dividing: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing an exact
    // fit.
    return std::max(1, static_cast<int>(std::floor((innerSize(axis) - pad + _spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, _constraintCount);
    } else {
        // Prefers a roughly square grid, 3 columns for 7 children, while the minimum stays at one
        // column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding().horizontal();
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        rows = CeilDiv(n, CellsThatFit(0));
    }
    float space = padding().vertical() + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::PlaceCells(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths now; positions need the row count, known in the vertical pass.
        for (RectTransform* child : children) SetChildAlongAxis(child, 0, 0.0f, _cellSize.x);
        return;
    }
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = std::max(1, CeilDiv(n, rows));
    } else {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    bool rowFirst = _startAxis == StartAxis::Horizontal;
    int perLine = rowFirst ? columns : rows;
    // Counts the occupied columns, so that alignment moves the filled block: 3 children where 10
    // columns fit use 3. The inner max keeps the upper bound at 1 or more without children, as
    // std::clamp requires.
    int usedColumns =
        rowFirst ? std::clamp(columns, 1, std::max(1, n)) : std::clamp(columns, 1, std::max(1, CeilDiv(n, perLine)));
    int usedRows =
        rowFirst ? std::clamp(rows, 1, std::max(1, CeilDiv(n, perLine))) : std::clamp(rows, 1, std::max(1, n));
    Vector2 required{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
                     usedRows * _cellSize.y + (usedRows - 1) * _spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    int corner = static_cast<int>(_startCorner);
    for (int i = 0; i < n; ++i) {
        // Row first with 3 per line, child 4 lands at x = 1, y = 1.
        int x = rowFirst ? i % perLine : i / perLine;
        int y = rowFirst ? i / perLine : i % perLine;
        // The corner's low bit means right and its high bit lower, so the enum values matter.
        // Mirroring within the used cells puts child 0 of 3 columns at x = 2.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (_cellSize.x + _spacing.x) * x,
                          _cellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (_cellSize.y + _spacing.y) * y,
                          _cellSize.y);
    }
}

}  // namespace Engine
