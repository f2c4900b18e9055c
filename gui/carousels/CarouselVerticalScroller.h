#pragma once
// The carousel scrollers that move along y: `CarouselVerticalScroller` lists from the top of
// the view down (content pivot and anchors at its top), `CarouselChatScroller` from the bottom
// up (pivot and anchors at its bottom), for a history whose newest entries sit at the bottom.

#include "gui/carousels/CarouselAxisScroller.h"

namespace Brimlow::Gui::Carousels {

class CarouselVerticalScroller : public CarouselAxisScroller {
public:
    CarouselVerticalScroller() : CarouselAxisScroller(1) {}
    CarouselVerticalScroller(const CarouselVerticalScroller&) = default;

    Engine::Scrollbar* VerticalScrollbar() const { return AxisScrollbar(); }
    void SetVerticalScrollbar(Engine::Scrollbar* scrollbar) { SetAxisScrollbar(scrollbar); }

protected:
    void PlaceContent() override;
    void ScrollContentToRect(Engine::RectTransform* rect) override;
    std::optional<Engine::Vector2> TrySwap(Engine::Vector2 min, Engine::Vector2 max) override;
    // Content pivot and anchors for a list that is not looped, at position 0.
    void PlaceContentAt(float pivotY);
};

class CarouselChatScroller : public CarouselVerticalScroller {
public:
    CarouselChatScroller() = default;
    CarouselChatScroller(const CarouselChatScroller&) = default;

protected:
    void PlaceContent() override;
};

}  // namespace Brimlow::Gui::Carousels
