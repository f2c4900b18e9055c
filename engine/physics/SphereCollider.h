#pragma once
// A sphere collider of `radius` local units around `center`; a non-uniform scale uses its
// largest axis.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        Edited();
    }

    ColliderShape ScaledShape(Vector3 lossyScale) const override {
        return ColliderShape::Sphere(center(), _radius, lossyScale);
    }

private:
    float _radius = 0.5f;
};

}  // namespace Engine
