/*
 * Forwards each call to the PhysicsWorld that is current at that moment and keeps no state, so a
 * change of the current world takes effect with the next call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

// `hit` is left as it was when the answer is false.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask.value);
}

// Passing a RaycastHit selects the other overload; the hit is built in full and dropped, so this
// form is no cheaper.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask.value);
}

// Each collider appears once, in the order found rather than by distance.
std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, LayerMask layerMask) {
    return PhysicsWorld::Current().OverlapSphere(centre, radius, layerMask.value);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace Engine
