/*
 * Casts the object's transform on each call and caches nothing.
 */
#include "engine/ui/UIBehaviour.h"

namespace Engine {

RectTransform* UIBehaviour::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

}  // namespace Engine
