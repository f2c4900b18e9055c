// The user-interface group of Utils: the virtual screen and conversions between rectangles.
#include <algorithm>
#include <cmath>

#include "common/core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace Quillon::Common::Misc {

namespace {
// Where the pivot sits inside the rectangle, in the rectangle's local units.
Engine::Vector2 PivotOffset(const Engine::RectTransform& r) {
    // Width 200, pivot 0.5 and xMin -100 give an x offset of 0; with xMin 0 it is 100.
    Engine::Rect rect = r.rect();
    return {rect.width * r.pivot().x + rect.xMin(), rect.height * r.pivot().y + rect.yMin()};
}
}  // namespace

Engine::Vector2 Utils::UI::UIScreenSize() {
    float width = static_cast<float>(Engine::Screen::width());
    float height = static_cast<float>(Engine::Screen::height());
    float longSide = std::max(width, height), shortSide = std::min(width, height);
    float aspect = longSide / shortSide;
    float virtualLong = ReferenceLongSide, virtualShort = ReferenceLongSide / aspect;
    // From 1.5 upwards the short side is fixed at 750, below that the long side at 1334. A
    // 1000x2000 screen has aspect 2 and gives (750, 1500); 1000x1250 has aspect 1.25 and gives
    // (1067, 1334). Neither screen side may be zero, because of the divisions.
    if (aspect >= 1.5f) {
        virtualLong = ReferenceShortSide * aspect;
        virtualShort = ReferenceShortSide;
    }
    virtualLong = std::round(virtualLong);
    virtualShort = std::round(virtualShort);
    return width < height ? Engine::Vector2(virtualShort, virtualLong) : Engine::Vector2(virtualLong, virtualShort);
}

Engine::Vector2 Utils::UI::InputToVirtualCoords(float x, float y) {
    Engine::Vector2 size = UIScreenSize();
    // Each axis is scaled by its own ratio and the origin stays put: on a 1000x2000 screen (500,
    // 500) becomes (375, 375).
    return {size.x * x / static_cast<float>(Engine::Screen::width()),
            size.y * y / static_cast<float>(Engine::Screen::height())};
}

Engine::Vector2 Utils::UI::SwitchToRectangleTransform(const Engine::RectTransform* from,
                                                      const Engine::RectTransform* to) {
    if (!from || !to) {
        Engine::Debug::LogError("SwitchToRectangleTransform: a rectangle transform is missing");
        return {};
    }
    // The route goes through screen space, the space both rectangles share: out of `from` here,
    // then into the local units of `to`, with no camera in either step.
    Engine::Vector2 screen =
        Engine::RectTransformUtility::WorldToScreenPoint(nullptr, from->position()) + PivotOffset(*from);
    Engine::Vector2 local{};
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, nullptr, local);
    // The local point is turned into an anchored position by adding the current one and taking off
    // the pivot offset: anchored (10, 0), local (30, 5) and offset (0, 0) give (40, 5).
    return to->anchoredPosition() + local - PivotOffset(*to);
}

}  // namespace Quillon::Common::Misc
