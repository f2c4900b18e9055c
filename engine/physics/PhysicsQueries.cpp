// Ray casts and overlap tests of the PhysicsWorld: Bullet finds the candidates, and each one is
// checked collider by collider (a body's children may sit on different layers).

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

using PhysicsMath::FromBt;
using PhysicsMath::ToBt;

// Longest ray Bullet is given, world units (an infinite one would overflow its boxes).
constexpr float kLongestRay = 1.0e5f;

// Tests the layer of the collider's own object, not its body's. With every bit but 2 set in the
// mask, a collider on layer 2 gives 0 and is left out. The shift needs a layer from 0 to 31.
bool Counts(const Collider* c, std::uint32_t layerMask) {
    return c && !c->isTrigger() && ((layerMask >> c->gameObject()->layer()) & 1u);
}

// Whether an object can hold a collider that counts (bodies are checked per child later).
bool MayCount(const btBroadphaseProxy* proxy, std::uint32_t layerMask) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Collider* own = PhysicsObjects::OwnCollider(object);
    return own ? Counts(own, layerMask) : object->getUserIndex() == PhysicsObjects::kBody;
}

// Gathers into the world's kept candidates (cleared here).
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    // `hits` refers to a list that belongs to the world, so its memory is reused from ray to ray.
    // The next cast clears it, so results must be copied out before then.
    RayCollector(std::uint32_t layerMask, bool keepAll, std::vector<RayCandidate>& hits)
        : hits(hits), _layerMask(layerMask), _keepAll(keepAll) {
        hits.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayCount(proxy, _layerMask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex. A lone shape
        // brings no shape info, and its index is not used.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsObjects::ColliderOf(result.m_collisionObject, child);
        // Answering the unchanged fraction leaves the ray at its length; a trigger or masked
        // collider would otherwise hide what lies behind it.
        if (!Counts(collider, _layerMask)) return m_closestHitFraction;
        if (!_keepAll && !hits.empty() && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A normal in the object's own frame is turned by its rotation alone, as a direction has
        // no position.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        if (_keepAll) {
            hits.push_back({collider, result.m_hitFraction, FromBt(normal)});
            return m_closestHitFraction;  // 1: keep looking
        }
        hits.assign(1, {collider, result.m_hitFraction, FromBt(normal)});
        // Shortens the ray for the objects still to come: after a hit at 0.5, one at 0.3 replaces
        // it and a later one at 0.4 is dropped.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    std::vector<RayCandidate>& hits;

private:
    std::uint32_t _layerMask;
    bool _keepAll;
};

class SphereCollector final : public btCollisionWorld::ContactResultCallback {
public:
    SphereCollector(const btCollisionObject& probe, std::uint32_t layerMask) : _probe(probe), _layerMask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayCount(proxy, _layerMask); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0.0f) return 0;  // near, not touching
        // Bullet may pass the probe as either side, so the other side's object and child index are
        // picked together.
        bool firstIsProbe = w0->getCollisionObject() == &_probe;
        Collider* c = PhysicsObjects::ColliderOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                 firstIsProbe ? index1 : index0);
        // A collider may report several contact points but is listed once.
        if (Counts(c, _layerMask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& _probe;
    std::uint32_t _layerMask;
};

// Needs the unit direction and clamped length that CastRay leaves behind: a fraction of 0.25 on a
// ray of length 40 gives a distance of 10. With a body, the transform is the body's, not that of
// the collider hit.
RaycastHit MakeHit(const RayCandidate& h, Vector3 origin, Vector3 direction, float length) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = glm::normalize(h.normal);
    hit.collider = h.collider;
    hit.rigidbody = h.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : h.collider->transform();
    return hit;
}

// Casts one ray; answers the hits with the ray's unit direction and length.
bool CastRay(btCollisionWorld& world, Vector3 origin, Vector3& direction, float& length, RayCollector& collector) {
    float magnitude = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(magnitude > 1e-9f) || !(length > 0.0f)) return false;
    direction /= magnitude;
    // Both values are changed in the caller's variables. An infinite length becomes kLongestRay
    // here, which also keeps fraction times length finite in MakeHit.
    length = std::min(length, kLongestRay);
    world.rayTest(ToBt(origin), ToBt(origin + direction * length), collector);
    return !collector.hits.empty();
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    Flush();
    RayCollector collector(layerMask, false, _rayCandidates);
    if (!CastRay(Bullet(), origin, direction, maxDistance, collector)) return false;
    hit = MakeHit(collector.hits.front(), origin, direction, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 std::uint32_t layerMask) {
    Flush();
    RayCollector collector(layerMask, true, _rayCandidates);
    std::vector<RaycastHit> hits;
    if (!CastRay(Bullet(), origin, direction, maxDistance, collector)) return hits;
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RayCandidate& a, const RayCandidate& b) { return a.fraction < b.fraction; });
    for (const RayCandidate& h : collector.hits) hits.push_back(MakeHit(h, origin, direction, maxDistance));
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask) {
    Flush();
    // Shape and probe live on the stack for this one test; the probe is never added to the world,
    // so nothing has to be removed afterwards. A radius of 0 or -1 becomes kMinimumSize.
    btSphereShape sphere(std::max(radius, ColliderShape::kMinimumSize));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    // The quaternion takes w first, so this is no rotation.
    probe.setWorldTransform(ToBt(centre, Quaternion(1, 0, 0, 0)));
    SphereCollector collector(probe, layerMask);
    Bullet().contactTest(&probe, collector);
    return collector.found;
}

}  // namespace Engine
