/*
 * Asks for a layout rebuild, provided the element has an object and a rectangle.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetDirty() {
    if (!gameObject()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace Engine
