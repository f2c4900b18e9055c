/*
 * Settles which of an object's layout elements decides each size. Every query walks the components
 * afresh and reads what the elements report at that moment; it does not make them calculate, so in
 * a layout pass their input step has to come first. Each size is settled on its own, so the
 * minimum and the preferred size may come from different elements.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {
namespace {

template <class Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect) return 0.0f;
    float value = fallback;
    // Low enough that an element with a negative priority still replaces the fallback.
    int best = -2147483647;
    for (const auto& c : rect->gameObject()->components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        float v = get(*element);
        // Tested before the priority, so an important element without an opinion does not block
        // the others. If priority 1 reports -1 and priority 0 reports 120, the result is 120; if
        // priority 1 reports 50, it is 50.
        if (v < 0.0f) continue;
        int priority = element->layoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred = axis == 0 ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two can disagree because they are looked up separately: a minimum of 80 with a preferred
    // size of 50 gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace Engine
