/*
 * Resizes its own rectangle per axis to the minimum or preferred size found by LayoutUtility;
 * changed modes and dimensions request a rebuild.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::Set(int axis, FitMode mode) {
    if (_fit[axis] == mode) return;
    _fit[axis] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (gameObject() && rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || _fit[axis] == FitMode::Unconstrained) return;
    float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    // The cast relies on Axis numbering horizontal 0 and vertical 1, as `_fit` does.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace Engine
