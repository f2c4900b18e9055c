/*
 * Turns the general scroller into one that moves on a single axis, by overriding the hooks through
 * which it asks for wheel delta, position correction, edge offset and scrollbar update. The other
 * coordinate of the content keeps its present value. The listener on the scrollbar lives from
 * OnEnable to OnDisable, and the scrollbar it was added to is remembered apart from the assigned
 * one, so removal reaches the right object.
 */
#include "gui/carousels/CarouselAxisScroller.h"

#include <cmath>

namespace Brimlow::Gui::Carousels {

using Engine::Vector2;

// The subscription is not copied: the copy adds its own listener in its own OnEnable.
CarouselAxisScroller::CarouselAxisScroller(const CarouselAxisScroller& other)
    : CarouselScroller(other), _axis(other._axis), _scrollbar(other._scrollbar) {}

void CarouselAxisScroller::RemapReferences(const Engine::CloneMap& map) {
    CarouselScroller::RemapReferences(map);
    map.Remap(_scrollbar);
}

void CarouselAxisScroller::SetAxisScrollbar(Engine::Scrollbar* scrollbar) {
    // This must come first: Subscribe does nothing while a subscription is still recorded, so the
    // new scrollbar would get no listener.
    Unsubscribe();
    _scrollbar = scrollbar;
    if (isActiveAndEnabled()) Subscribe();
}

void CarouselAxisScroller::OnEnable() {
    CarouselScroller::OnEnable();
    Subscribe();
}

void CarouselAxisScroller::OnDisable() {
    Unsubscribe();
    CarouselScroller::OnDisable();
}

void CarouselAxisScroller::Subscribe() {
    Engine::Scrollbar* scrollbar = _scrollbar.Get();
    if (!scrollbar || _subscribedScrollbar) return;
    _subscribedScrollbar = scrollbar;
    _scrollbarListener =
        scrollbar->onValueChanged.AddListener([this](float value) { SetNormalizedPosition(value, _axis); });
}

void CarouselAxisScroller::Unsubscribe() {
    // Goes by the scrollbar that was subscribed, which need not be the one `_scrollbar` refers to
    // now.
    if (Engine::Scrollbar* scrollbar = _subscribedScrollbar.Get())
        scrollbar->onValueChanged.RemoveListener(_scrollbarListener);
    _subscribedScrollbar = nullptr;
    _scrollbarListener = 0;
}

Vector2 CarouselAxisScroller::GetScrollDelta(Vector2 wheel) const {
    // The dominant wheel axis scrolls the one axis this scroller moves on.
    if (_axis == 0) return {std::fabs(wheel.y) > std::fabs(wheel.x) ? wheel.y : wheel.x, 0.0f};
    // On axis 1 a wheel of (5, -2) gives (0, 5) and one of (1, -2) gives (0, -2); on a tie the
    // scroller's own axis wins.
    return {0.0f, std::fabs(wheel.x) > std::fabs(wheel.y) ? wheel.x : wheel.y};
}

void CarouselAxisScroller::CorrectAnchoredPosition(Vector2& position) const {
    position[1 - _axis] = Content()->anchoredPosition()[1 - _axis];
}

void CarouselAxisScroller::UpdateScrollbars(Vector2 offset) {
    Engine::Scrollbar* scrollbar = _scrollbar.Get();
    if (!scrollbar || !Content()) return;
    scrollbar->SetSize(ScrollbarSize(_axis, offset));
    scrollbar->SetValueWithoutNotify(NormalizedPositionOnAxis(_axis));
}

Vector2 CarouselAxisScroller::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (Movement() == MovementType::Unrestricted) return offset;
    const Engine::Bounds& view = ViewBounds();
    const Engine::Bounds& content = ContentBounds();
    // `delta` is a move not yet made. With a horizontal view of 0..300, content at -20..480 and a
    // delta of 50, the low edge would land on 30, so the offset is -30.
    float low = content.min()[_axis] + delta[_axis];
    float high = content.max()[_axis] + delta[_axis];
    float viewLow = view.min()[_axis], viewHigh = view.max()[_axis];
    // Horizontal lists start at the left edge, vertical ones at the top: that edge is met first.
    if (_axis == 0) {
        if (low > viewLow)
            offset.x = viewLow - low;
        else if (high < viewHigh)
            offset.x = viewHigh - high;
    } else {
        if (high < viewHigh)
            offset.y = viewHigh - high;
        else if (low > viewLow)
            offset.y = viewLow - low;
    }
    return offset;
}

}  // namespace Brimlow::Gui::Carousels
