#pragma once
// The answer of a ray cast: where the ray met which collider, and the body and transform behind it.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};    // world position of the hit
    Vector3 normal{0.0f};   // unit surface normal at the hit
    float distance = 0.0f;  // world units from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's body, empty for a collider without one
    Ref<Transform> transform;  // the body's transform, or the collider's without a body
};

}  // namespace Engine
