/*
 * Marks the element's RectTransform for a layout rebuild, doing nothing without one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetDirty() {
    if (!gameObject()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace Engine
