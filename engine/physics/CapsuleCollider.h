#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis (`direction`
// 0 = x, 1 = y, 2 = z). `height` is the full length including the caps; a capsule shorter than
// two radii is a sphere. The radius scales with the larger of the two other axes.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        Edited();
    }
    float height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        Edited();
    }
    int direction() const { return _direction; }
    // Values outside 0..2 are refused with an error.
    void SetDirection(int axis);

    ColliderShape ScaledShape(Vector3 lossyScale) const override {
        return ColliderShape::Capsule(center(), _radius, _height, _direction, lossyScale);
    }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Engine
