#pragma once
// The carousel scroller that moves along x. A list that is not looped starts at the view's left
// edge (content pivot at its left); with `AlignToCenter` a content narrower than the view is
// widened to the view at the end of the first frame (through its layout element), so a short
// list sits centred by its layout group.

#include "gui/carousels/CarouselAxisScroller.h"

namespace Brimlow::Gui::Carousels {

class CarouselHorizontalScroller : public CarouselAxisScroller {
public:
    CarouselHorizontalScroller() : CarouselAxisScroller(0) {}
    CarouselHorizontalScroller(const CarouselHorizontalScroller&) = default;

    Engine::Scrollbar* HorizontalScrollbar() const { return AxisScrollbar(); }
    void SetHorizontalScrollbar(Engine::Scrollbar* scrollbar) { SetAxisScrollbar(scrollbar); }
    bool AlignToCenter() const { return _alignToCenter; }
    void SetAlignToCenter(bool center) { _alignToCenter = center; }

protected:
    void PlaceContent() override;
    void ScrollContentToRect(Engine::RectTransform* rect) override;
    std::optional<Engine::Vector2> TrySwap(Engine::Vector2 min, Engine::Vector2 max) override;

private:
    Engine::Routine AlignToCenterRoutine();

    bool _alignToCenter = false;
};

}  // namespace Brimlow::Gui::Carousels
