#pragma once
// A box collider: `size` world units along the transform's local axes (before scaling), centred
// on `center`.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    // Full edge lengths in local units; negative lengths count as their absolute value.
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        Edited();
    }

    ColliderShape ScaledShape(Vector3 lossyScale) const override {
        return ColliderShape::Box(center(), _size, lossyScale);
    }

private:
    Vector3 _size{1.0f};
};

}  // namespace Engine
