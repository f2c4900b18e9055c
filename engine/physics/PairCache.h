#pragma once
// Bullet's hashed pair cache, counting the pairs of each collision object, so that taking an
// object out of the world costs nothing when it has no pairs (most objects of an animated crowd:
// their limbs never pair with each other or with static colliders), and otherwise looks up only
// the pairs with the objects the broadphase finds overlapping it. Bullet's own way scans all pairs
// of the world, twice per object: hundreds of ragdoll limbs leaving in one frame made that
// quadratic. When the lookups find fewer pairs than the count, the scan runs after all. The count
// lives in the object's third user index; a count that errs errs high (a scan too many), never low.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine {

class SplitBroadphase;

class PairCache final : public btHashedOverlappingPairCache {
public:
    // The broadphase that files this cache's proxies (it outlives them); until set, removals scan.
    void SetBroadphase(SplitBroadphase* broadphase) { _broadphase = broadphase; }

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // Pairs the proxy's object is in (0 for an object that never had any).
    static int PairsOf(const btBroadphaseProxy* proxy);

private:
    static void Count(btBroadphaseProxy* proxy, int change);
    // Calls act(pair) on each pair of `proxy` found through the broadphase; answers whether that
    // was all of its pairs.
    template <class Act>
    bool ForEachFoundPair(btBroadphaseProxy* proxy, Act act);

    SplitBroadphase* _broadphase = nullptr;
};

}  // namespace Engine
