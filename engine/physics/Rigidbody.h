#pragma once
// A body simulated by the physics world. Dynamic bodies are moved by forces, gravity and contacts
// and write their pose to their transform after each step; kinematic bodies follow their
// transform. Its shape is made of the solid colliders on its object and on children that have no
// body of their own. Setting the transform (or position/rotation here) teleports the body.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btRigidBody;

namespace Engine {

class CharacterJoint;
class Collider;
class PhysicsWorld;

// How AddForce and friends read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the next step (depends on mass)
    Acceleration,    // units/s², over the next step (ignores mass)
    Impulse,         // newton-seconds, at once (depends on mass)
    VelocityChange,  // units/s, at once (ignores mass)
};

enum class CollisionDetectionMode {
    Discrete,    // positions are tested once per step: fast small bodies may pass through thin walls
    Continuous,  // the motion of each step is swept: for fast projectiles (single convex collider only)
};

// Axes a body may not move along or turn about (bit flags, combined with |).
struct RigidbodyConstraints {
    static constexpr unsigned None = 0;
    static constexpr unsigned FreezePositionX = 1u << 1;
    static constexpr unsigned FreezePositionY = 1u << 2;
    static constexpr unsigned FreezePositionZ = 1u << 3;
    static constexpr unsigned FreezeRotationX = 1u << 4;
    static constexpr unsigned FreezeRotationY = 1u << 5;
    static constexpr unsigned FreezeRotationZ = 1u << 6;
    static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    // Copies the authored fields (mass, drags, switches); velocities start at zero.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // ---- authored --------------------------------------------------------------------------
    float mass() const { return _mass; }
    // Kilograms; values that are not positive are refused with an error.
    void SetMass(float mass);
    // Linear drag per second: velocity shrinks by 1 / (1 + dt × drag) each step.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    unsigned constraints() const { return _constraints; }
    void SetConstraints(unsigned constraints);
    CollisionDetectionMode collisionDetectionMode() const { return _detectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // ---- state -----------------------------------------------------------------------------
    Vector3 velocity() const;  // units/s
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;  // radians/s
    void SetAngularVelocity(Vector3 velocity);
    // Pose of the body's transform as the simulation holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // Moves to the pose in the next step: a kinematic body gets the velocity that takes it there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Centre of mass: local to the body's transform (unscaled frame), and in the world.
    Vector3 centerOfMass() const { return _centerOfMass; }
    Vector3 worldCenterOfMass() const;

    // ---- forces (ignored by kinematic bodies; wake a sleeping body) ------------------------
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`: F × (1 − d / radius) for a centre of mass d < radius away
    // (radius 0: F at any distance), along the direction from `centre` lifted down by
    // `upwardsModifier` world units (straight up when the centre of mass is at the centre).
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // The scale factor of AddExplosionForce at distance d from the centre (0 beyond reach).
    static float ExplosionFalloff(float distance, float radius);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class CharacterJoint;
    friend struct PhysicsObjects;

    // The shape of a body without solid colliders (shared, never in a compound).
    static btCollisionShape& NoShape();
    void MakeBody();
    bool Dynamic() const { return !_isKinematic; }
    void RefreshMass();
    void ApplyDamping(float stepSeconds);
    void ApplyFactors();
    void ApplyGravity(Vector3 worldGravity);
    void ApplyDetectionMode();
    // The collider of a child index of the body's shape (contacts and ray hits name it).
    Collider* ColliderAt(int childIndex) const;
    // Puts the Bullet body (its centre of mass) where the transform pose says. A kinematic
    // move keeps the previous pose as the start of the step, so that Bullet gives it a velocity.
    void PlaceBody(Vector3 position, Quaternion rotation, bool asMotion);
    // Pose of the transform, from Bullet's body or from the transform itself.
    void ReadPose(Vector3& position, Quaternion& rotation) const;
    void ReadTransform(Vector3& position, Quaternion& rotation) const;
    // The body jumps to its transform's pose, keeping its velocity (a pose set by code).
    // `stepFollows`: a step comes before any query (it refreshes dynamic bodies' boxes itself).
    void Teleport(bool stepFollows);
    void ApplyMove();
    // Writes a moved dynamic body's pose to its transform; answers whether it moved.
    bool WritePose();
    void Push(Vector3 amount, ForceMode mode);
    void Flush() const;
    Vector3 WorldGravity() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    unsigned _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;

    // Runtime state, kept by the physics world.
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _compound;  // when the shape is not one collider's own
    std::vector<Collider*> _colliders;            // own solid colliders (on its object and body-less children)
    std::vector<Collider*> _parts;                // colliders of the Bullet shape in child order: own, then guests'
    // A kinematic compound's parts as UpdateParts reads them each step (no collider touched):
    // the part's transform, its shape's offset, and the transform's matrix when last placed.
    struct PartSlot {
        Transform* transform;
        Vector3 centre;
        Matrix4x4 placed;
    };
    std::vector<PartSlot> _partSlots;
    // A kinematic body below another kinematic one (an animated limb under its figure's hips)
    // has no Bullet object of its own: its colliders ride in the top body's shape as its guest,
    // so that a standing figure is one object in the broadphase. It gets its own object when it
    // turns dynamic, or when a joint to a dynamic body needs it (pinned).
    Rigidbody* _host = nullptr;
    std::vector<Rigidbody*> _guests;
    bool _pinned = false;
    bool _builtKinematic = false, _builtJoinable = false;
    std::vector<CharacterJoint*> _joints;  // joints built on this body
    std::vector<Collider*> _attached;      // colliders whose attached body this is (triggers too)
    PhysicsWorld* _world = nullptr;
    Vector3 _centerOfMass{0.0f};
    bool _inWorld = false;
    bool _dirty = false;
    int _builtLayer = -1;
    int _depth = 0;  // transform depth: parents write their pose before children
    Transform* _builtParent = nullptr;
    bool _written = false;  // the last write-back moved the transform
    // The transform's matrix when the body and the transform last agreed: any other value
    // means code (or a parent) moved the transform.
    Matrix4x4 _syncedPose{0.0f};
    Vector3 _preStepVelocity{0.0f};
    // A kinematic body's padded box in the broadphase (world units), while _boxKnown.
    Vector3 _boxMin{0.0f}, _boxMax{0.0f};
    bool _boxKnown = false;
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition{0.0f};
    Quaternion _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
