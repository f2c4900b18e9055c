#pragma once
// Scene-wide physics settings and queries of the running engine, as game code calls them:
// gravity, the layer collision matrix, ray casts and overlap tests. All of them go to the
// current Runtime's PhysicsWorld. Queries never report triggers.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but 2 ("Ignore Raycast").
    static LayerMask DefaultRaycastLayers() { return {~(1u << 2)}; }

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // Whether colliders on the two layers pass through each other (and tell nothing).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The closest collider along the ray within `maxDistance` world units; false when none.
    // A zero direction finds nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers());
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers());
    // All colliders along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                              LayerMask layerMask = DefaultRaycastLayers());
    // Colliders touching or inside the sphere (radius in world units).
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                                LayerMask layerMask = LayerMask::Everything());

    // Copies transforms moved by code into the physics world before the next step (for queries).
    static void SyncTransforms();
};

}  // namespace Engine
