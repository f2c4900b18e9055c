/*
 * Keeps the layer pairs symmetric by writing each change into the rows of both layers, where a set
 * bit means the two collide.
 */
#include "engine/physics/CollisionMatrix.h"

#include <string>

#include "engine/core/Debug.h"

namespace Engine {

bool CollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Debug::LogError("IgnoreLayerCollision: layers must be in 0..31, got " + std::to_string(a) + " and " +
                        std::to_string(b));
        return false;
    }
    // Comparing with this copy makes a request that matches the present state return false.
    std::array<std::uint32_t, 32> before = _rows;
    if (ignore) {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    } else {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    }
    return before != _rows;
}

bool CollisionMatrix::Ignored(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (_rows[a] & (1u << b)) == 0;
}

}  // namespace Engine
