#include "gui/carousels/Carousel.h"

#include "engine/ui/layout/LayoutUtility.h"

namespace Brimlow::Gui::Carousels {

int GridRowMultiplier(const Engine::GridLayoutGroup& grid, int axis, float across) {
    using Constraint = Engine::GridLayoutGroup::Constraint;
    if (grid.constraint() != Constraint::Flexible) return grid.constraintCount();
    float cell = grid.cellSize()[1 - axis];
    float gap = grid.spacing()[1 - axis];
    // Cells of no size would never fill the row: one per row then.
    if (cell + gap <= 0.0f) return 1;
    int count = 0;
    float extent = cell;
    do {
        extent += cell + gap;
        ++count;
    } while (extent < across);
    return count;
}

float ItemMinHeight(Engine::RectTransform* rect) {
    return Engine::LayoutUtility::GetMinHeight(rect);
}

}  // namespace Brimlow::Gui::Carousels
