#pragma once
// What the one-axis carousel scrollers share: movement, wheel and edges on one axis only, and
// one scrollbar for that axis, kept in step both ways while enabled (the scrollbar's value
// sets the normalised position; the scroller writes its value and size without echo).

#include "engine/ui/controls/Scrollbar.h"
#include "gui/carousels/CarouselScroller.h"

namespace Brimlow::Gui::Carousels {

class CarouselAxisScroller : public CarouselScroller {
public:
    // 0 horizontal, 1 vertical.
    int Axis() const { return _axis; }

protected:
    explicit CarouselAxisScroller(int axis) : _axis(axis) {}
    CarouselAxisScroller(const CarouselAxisScroller& other);

    Engine::Scrollbar* AxisScrollbar() const { return _scrollbar.Get(); }
    void SetAxisScrollbar(Engine::Scrollbar* scrollbar);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    Engine::Vector2 GetScrollDelta(Engine::Vector2 wheel) const override;
    void CorrectAnchoredPosition(Engine::Vector2& position) const override;
    void UpdateScrollbars(Engine::Vector2 offset) override;
    Engine::Vector2 CalculateOffset(Engine::Vector2 delta) const override;

private:
    void Subscribe();
    void Unsubscribe();

    int _axis;
    Engine::Ref<Engine::Scrollbar> _scrollbar;
    Engine::Ref<Engine::Scrollbar> _subscribedScrollbar;
    std::uint32_t _scrollbarListener = 0;
};

}  // namespace Brimlow::Gui::Carousels
