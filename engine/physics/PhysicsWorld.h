#pragma once
// The physics service of a Runtime (Runtime::Current().Service<PhysicsWorld>()): one Bullet
// dynamics world, the colliders, bodies and joints that are active in the scene, and the frame
// hooks. Each fixed step (FrameStage::PhysicsSimulate): structural changes are brought in,
// transforms moved by code are copied into Bullet (kinematic bodies follow, dynamic bodies
// teleport, static colliders move), Bullet advances exactly Time::fixedDeltaTime() seconds, and
// dynamic bodies write their pose back. FrameStage::PhysicsEvents then sends trigger and
// collision events. Components register themselves when enabled and leave when disabled.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryScratch.h"
#include "engine/physics/RaycastHit.h"

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace Engine {

class CharacterJoint;
class Collider;
class PairCache;
class Rigidbody;
class SplitBroadphase;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The service of the current Runtime, made on first use.
    static PhysicsWorld& Current();

    // Units/s², (0, -9.81, 0) by default.
    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return _matrix.Ignored(layerA, layerB); }

    // Queries see the colliders at their pose of the last step (or of SyncTransforms) and skip
    // triggers. `layerMask` selects the layers of the colliders that count.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask);
    // Colliders that touch or overlap the sphere.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask);

    // Brings newly enabled, disabled, re-parented or re-shaped colliders, bodies and joints into Bullet.
    void Flush();
    // Copies poses set by code into Bullet now, as the next step would.
    void SyncTransforms();

    std::int64_t stepCount() const { return _steps; }
    // Milliseconds Bullet itself took in the last step (the rest of the physics time is sync).
    double lastBulletMilliseconds() const { return _bulletMilliseconds; }
    std::size_t touchingPairCount() const { return _contacts.pairCount(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    class Dynamics;
    class Dispatcher;
    class PairFilter;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkDirty(Collider& collider);
    void NoticeEdit(Collider& collider);
    // Marks the collider when its layer, parent, shape or place in its body changed.
    void CheckCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkDirty(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    void MarkDirty(CharacterJoint& joint);

    template <class T>
    static void Mark(std::vector<T*>& list, T& item);
    template <class T>
    void RemoveAll(ComponentRegistry<T>& members, void (PhysicsWorld::*remove)(T&));
    // The collider's attached body, kept in that body's list of attached colliders.
    void Attach(Collider& collider, Rigidbody* body);
    btCollisionWorld& Bullet();
    void Simulate();
    void NoticeChanges();
    void SyncPoses(bool applyMoves);
    void WriteBack();

    // The nearest body in this world on `from` or above it.
    Rigidbody* FindBody(const Transform* from) const;
    static bool MovedInBody(const Collider& collider);
    // Guests: kinematic bodies riding in the shape of the topmost kinematic body above them.
    static bool Joinable(const Rigidbody& body);
    Rigidbody* ChooseHost(const Rigidbody& body) const;
    void SetHost(Rigidbody& body, Rigidbody* host);
    // Takes a host out of Bullet before a guest's shapes change or go (rebuilt on the next flush).
    void Unplug(Rigidbody& host);
    void MarkBodiesBelow(const Transform& top);
    // A kinematic compound's children follow their colliders' transforms without a rebuild.
    void UpdateParts(Rigidbody& body);
    void Resolve(Collider& collider);
    void DetachFromBody(Collider& collider);
    void BuildOwnObject(Collider& collider);
    void PlaceOwnObject(Collider& collider);
    void RemoveOwnObject(Collider& collider);
    // A part's pose in the frame of the body at (position, inverse rotation `toBody`).
    static btTransform PartPose(const Collider& part, Vector3 position, Quaternion toBody);
    btCollisionShape* BuildBodyShape(Rigidbody& body, Vector3 position, Quaternion rotation);
    void RebuildBody(Rigidbody& body);
    // Moves a kinematic body's broadphase box (padded) when the body has left it.
    void FitKinematicBox(Rigidbody& body);
    void RemoveBodyFromWorld(Rigidbody& body);
    void RebuildJoint(CharacterJoint& joint);
    void DropJoint(CharacterJoint& joint);
    void AddObject(btCollisionObject& object, int layer);
    void UpdateDepths();

    Runtime& _runtime;
    Runtime::HookId _simulateHook = 0, _eventsHook = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<PairCache> _pairCache;  // the broadphase's, outliving it
    std::unique_ptr<SplitBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<Dynamics> _dynamics;

    CollisionMatrix _matrix;
    ContactTracker _contacts;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    float _dampingStep = 0.0f;  // the step the bodies' damping was worked out for, seconds
    std::int64_t _steps = 0;
    double _bulletMilliseconds = 0.0;
    bool _depthsChanged = false;

    ComponentRegistry<Collider> _colliders;
    ComponentRegistry<Rigidbody> _bodies;  // kept in transform-depth order for the write-back
    ComponentRegistry<CharacterJoint> _joints;
    ComponentRegistry<Collider> _ownObjects;  // colliders with a Bullet object of their own
    std::vector<Collider*> _dirtyColliders, _colliderWork, _editedColliders;
    // The process-wide scale, layer and hierarchy versions the last look at every collider saw.
    std::uint64_t _seenScales = ~0ull, _seenLayers = ~0ull, _seenHierarchy = ~0ull;
    std::vector<Rigidbody*> _dirtyBodies, _bodyWork;
    std::vector<CharacterJoint*> _dirtyJoints, _jointWork;
    std::vector<Rigidbody*> _sortedBodies;  // UpdateDepths' buffer
    std::vector<Collider*> _belowBody;      // AddBody's buffer
    std::vector<btTransform> _partPoses;    // BuildBodyShape's buffer
    std::vector<RayCandidate> _rayCandidates;
    std::vector<std::size_t> _depthStarts;
};

}  // namespace Engine
