#pragma once
// Bullet's hashed pair cache, counting the pairs of each collision object, so that taking an
// object out of the world scans the cache (all pairs of the world: two scans per object) only
// when the object has pairs. Most objects of an animated crowd have none (their limbs never pair
// with each other or with static colliders), which makes despawning hundreds of them in one frame
// cheap. The count lives in the object's third user index; a count that errs errs high (a scan
// too many), never low.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine {

class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // Pairs the proxy's object is in (0 for an object that never had any).
    static int PairsOf(const btBroadphaseProxy* proxy);

private:
    static void Count(btBroadphaseProxy* proxy, int change);
};

}  // namespace Engine
