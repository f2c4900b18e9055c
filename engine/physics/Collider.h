#pragma once
// Base of the box, sphere and capsule colliders. While active and enabled a collider is in the
// physics world: part of its body's shape when it is solid and has a Rigidbody on its object or
// a parent, otherwise a collision object of its own that follows its transform each step.
// Triggers never push anything; they report overlaps (OnTriggerEnter/OnTriggerExit).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the transform, in its local (scaled) space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        Edited();
    }

    // The Rigidbody this collider moves with: the nearest one on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned box around the shape at the transform's pose now (also while disabled).
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

    // The geometry scaled by `lossyScale` (world units).
    virtual ColliderShape ScaledShape(Vector3 lossyScale) const = 0;

protected:
    Collider();
    // Copies the authored fields; the world rebuilds the rest when the copy is enabled.
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    // Tells the world the geometry was edited (it looks at other colliders only when a scale,
    // layer or parent changed somewhere).
    void Edited();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody;
    friend struct PhysicsObjects;

    ColliderShape CurrentShape() const;
    // World pose of the shape's transform (rotation, position without the centre offset).
    void TransformPose(Vector3& position, Quaternion& rotation) const;
    // Remakes the Bullet shape when the geometry differs from the one built; true if remade.
    bool EnsureShape(const ColliderShape& shape);

    bool _isTrigger = false;
    Vector3 _center{0.0f};

    // Runtime state, owned by the physics world while the collider is in it.
    PhysicsWorld* _world = nullptr;
    Rigidbody* _attachedBody = nullptr;  // resolved attachment (triggers too)
    Rigidbody* _shapeOwner = nullptr;    // the body whose shape holds this solid collider
    std::unique_ptr<btCollisionShape> _shape;
    ColliderShape _builtShape;
    std::unique_ptr<btCollisionObject> _object;  // own collision object (static or trigger)
    bool _objectInWorld = false;
    bool _dirty = false;   // waits in the world's list to be resolved
    bool _edited = false;  // waits in the world's list of edited geometry
    int _builtLayer = -1;
    Transform* _builtParent = nullptr;  // parent at resolve time: a new parent may mean a new body
    Matrix4x4 _syncedPose{0.0f};        // the transform's matrix when its pose was last copied to Bullet
    Matrix4x4 _bodyRelativePose{1.0f};  // in a compound: its transform relative to the body's
    int _trackedPairs = 0;              // touching pairs the contact tracker holds it in
};

}  // namespace Engine
