/*
 * Measures children and lays them out in a line. CalcAlongAxis combines their sizes into totals
 * for the group, and SetChildrenAlongAxis later reads those totals back to share out the real
 * size, so an axis must be calculated before it is set. Both get child sizes from GetChildSizes,
 * which keeps measuring and placing in agreement.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/layout/LayoutUtility.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    if (_controlSize[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled keeps its size delta as both minimum and preferred.
        // Force expand can still widen its slot, though not the child itself.
        min = preferred = child->sizeDelta()[axis];
        flexible = 0.0f;
    }
    if (_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    bool across = Across(axis);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            // Across the line the largest child decides; along it the sizes add up.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, one too many. Two children of 50 with spacing 10 and padding 20
    // total 130. An empty group keeps its bare padding.
    if (!across && !rectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = innerSize(axis);
    float alignment = GetAlignmentOnAxis(axis);
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    if (Across(axis)) {
        float inner = size - pad;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at their preferred size, and none
            // goes below its minimum even if it overflows. With 80 inside, minimum 20 and
            // preferred 50, the result is 50, or 80 if flexible.
            float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (_controlSize[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within the slot.
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
            }
        }
        return;
    }
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float pos = axis == 0 ? padding().left : padding().top;
    float perFlexible = 0.0f;
    float surplus = size - totalPreferred;
    // Room beyond the preferred total goes to flexible children by weight: 100 spare over a total
    // of 2 gives 50 per unit. With no flexible child, the whole line is aligned instead.
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - pad);
        } else {
            perFlexible = surplus / totalFlexible;
        }
    }
    // Between the minimum and the preferred total, every child grows by the same fraction.
    float minToPreferred =
        totalMin != totalPreferred ? Math::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred + flexible * perFlexible;
        if (_controlSize[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // share of the line.
        pos += childSize + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

}  // namespace Engine
