/*
 * Checks a new capsule axis before storing it: a bad one is logged, and the old direction stays
 * without an edit being reported.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Debug.h"

namespace Engine {

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider on '" + name() + "': direction must be 0 (x), 1 (y) or 2 (z), got " +
                        std::to_string(axis));
        return;
    }
    _direction = axis;
    Edited();
}

}  // namespace Engine
