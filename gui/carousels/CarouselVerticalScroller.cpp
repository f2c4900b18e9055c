/*
 * Pins, scrolls and recycles carousel content along y. Both scrollers share PlaceContentAt and
 * differ only in the pivot they pass, while a looped list falls back to the base placement.
 * TrySwap compares the content's edges with the visible range, asks a swap handler for records and
 * returns the signed shift that goes with the swap.
 */
#include "gui/carousels/CarouselVerticalScroller.h"

namespace Brimlow::Gui::Carousels {

using Engine::RectTransform;
using Engine::Vector2;

void CarouselVerticalScroller::PlaceContentAt(float pivotY) {
    RectTransform* content = Content();
    if (!content) return;
    if (Looped()) {
        CarouselScroller::PlaceContent();
        return;
    }
    content->SetPivot({0.5f, pivotY});
    content->SetAnchors({0.5f, pivotY}, {0.5f, pivotY});
    // Set last, because an anchored position is measured from the anchors to the pivot: 0 puts the
    // chosen edge exactly on the anchor.
    content->SetAnchoredPosition(Vector2(0.0f));
}

void CarouselVerticalScroller::PlaceContent() {
    PlaceContentAt(1.0f);
}

void CarouselChatScroller::PlaceContent() {
    if (Looped()) {
        CarouselVerticalScroller::PlaceContent();
        return;
    }
    PlaceContentAt(0.0f);
}

void CarouselVerticalScroller::ScrollContentToRect(RectTransform* rect) {
    RectTransform* content = Content();
    Engine::Rect r = rect->rect();
    // The negated top edge of the rect: with pivot 0.5, height 100 and position -250 the top edge
    // is at -200, so the content moves to y = 200.
    content->SetAnchoredPosition(
        {content->anchoredPosition().x, (rect->pivot().y - 1.0f) * r.height - rect->anchoredPosition().y});
}

std::optional<Vector2> CarouselVerticalScroller::TrySwap(Vector2 min, Vector2 max) {
    RectTransform* content = Content();
    Engine::Rect r = content->rect();
    if (r.height <= ViewRect()->rect().height) return std::nullopt;
    float y = content->anchoredPosition().y;
    float pivot = content->pivot().y;
    const Engine::RectOffset& padding = ContentPadding();
    // The records before the first item sit above it: a gap at the top asks for them.
    if (max.y > y - padding.top + r.height * (1.0f - pivot)) {
        // With pivot 1, y = 30 and a top padding of 10 the items begin at 20, so a visible top of
        // 25 asks backward. If the handler gives nothing, the forward side is not tried in this
        // call.
        if (SwapBackwardHandler()) {
            if (std::optional<Vector2> size = SwapBackwardHandler()()) return Vector2(0.0f, size->y);
        }
    } else if (min.y < y + padding.bottom - r.height * pivot) {
        if (SwapForwardHandler()) {
            if (std::optional<Vector2> size = SwapForwardHandler()()) return Vector2(0.0f, -size->y);
        }
    }
    return std::nullopt;
}

}  // namespace Brimlow::Gui::Carousels
