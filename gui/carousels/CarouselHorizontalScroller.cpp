/*
 * Places the content, scrolls to an item and decides when to recycle, all along x. While the
 * content is wider than the view, TrySwap compares its inner edges with the view's and calls the
 * forward or backward handler; the size it returns becomes the shift the base class applies to the
 * content.
 */
#include "gui/carousels/CarouselHorizontalScroller.h"

#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Brimlow::Gui::Carousels {

using Engine::RectTransform;
using Engine::Vector2;

void CarouselHorizontalScroller::PlaceContent() {
    RectTransform* content = Content();
    if (!content) return;
    if (Looped()) {
        CarouselScroller::PlaceContent();
        return;
    }
    content->SetPivot({0.0f, 0.5f});
    if (!_alignToCenter) content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The routine is started only on an active object and only when there is a layout element
    // whose width it can set; otherwise the content keeps its own width.
    if (_alignToCenter && content->gameObject()->GetComponent<Engine::LayoutElement>() &&
        gameObject()->activeInHierarchy()) {
        StartCoroutine(AlignToCenterRoutine());
    }
    content->SetAnchoredPosition(Vector2(0.0f));
}

Engine::Routine CarouselHorizontalScroller::AlignToCenterRoutine() {
    co_await Engine::WaitForEndOfFrame{};
    RectTransform* content = Content();
    if (!content) co_return;
    // The minimum width has to be set before the rebuild, which is what makes the layout use it
    // within the same frame.
    if (auto* element = content->gameObject()->GetComponent<Engine::LayoutElement>()) {
        element->SetMinWidth(ViewRect()->rect().width);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ViewRect());
    }
}

void CarouselHorizontalScroller::ScrollContentToRect(RectTransform* rect) {
    RectTransform* content = Content();
    Engine::Rect r = rect->rect();
    // Brings the item's left edge to the content's anchor. An item 100 wide with pivot 0.5 at x
    // 250 begins at 200, so the content goes to 50 - 250 = -200.
    content->SetAnchoredPosition(
        {rect->pivot().x * r.width - rect->anchoredPosition().x, content->anchoredPosition().y});
}

std::optional<Vector2> CarouselHorizontalScroller::TrySwap(Vector2 min, Vector2 max) {
    RectTransform* content = Content();
    Engine::Rect r = content->rect();
    if (r.width <= ViewRect()->rect().width) return std::nullopt;
    float x = content->anchoredPosition().x;
    float pivot = content->pivot().x;
    const Engine::RectOffset& padding = ContentPadding();
    // With a view of 300, a left pivot and anchor, a content 500 wide at x -200 and a right
    // padding of 10, the items end at 290, short of 300: swap forward. The row leaves the left
    // side, so the content moves right by its size.
    if (max.x > x - padding.right + r.width * (1.0f - pivot)) {
        if (SwapForwardHandler()) {
            if (std::optional<Vector2> size = SwapForwardHandler()()) return Vector2(size->x, 0.0f);
        }
    } else if (min.x < x + padding.left - r.width * pivot) {
        if (SwapBackwardHandler()) {
            if (std::optional<Vector2> size = SwapBackwardHandler()()) return Vector2(-size->x, 0.0f);
        }
    }
    return std::nullopt;
}

}  // namespace Brimlow::Gui::Carousels
