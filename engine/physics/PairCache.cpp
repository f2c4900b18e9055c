/*
 * Keeps a pair count on each collision object as pairs are added and removed, and uses it to
 * shorten the cleanup of a proxy. A count of zero ends the cleanup at once; otherwise the
 * broadphase overlaps lead to the pairs, and Bullet's full scan runs if some remain unaccounted
 * for.
 */
#include "engine/physics/PairCache.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/SplitBroadphase.h"

namespace Engine {

int PairCache::PairsOf(const btBroadphaseProxy* proxy) {
    // Bullet starts the index at -1: never counted.
    return std::max(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3(), 0);
}

void PairCache::Count(btBroadphaseProxy* proxy, int change) {
    static_cast<btCollisionObject*>(proxy->m_clientObject)->setUserIndex3(PairsOf(proxy) + change);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // Bullet returns the existing pair for a duplicate and null for a filtered one, so only a
    // grown total proves that a pair was added.
    if (getNumOverlappingPairs() > before) {
        Count(proxy0, 1);
        Count(proxy1, 1);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Count(proxy0, -1);
        Count(proxy1, -1);
    }
    return userData;
}

template <class Act>
bool PairCache::ForEachFoundPair(btBroadphaseProxy* proxy, Act act) {
    if (!_broadphase) return false;
    const int pairs = PairsOf(proxy);
    int found = 0;
    _broadphase->ForEachOverlap(proxy, [&](btBroadphaseProxy* other) {
        if (btBroadphasePair* pair = findPair(proxy, other)) {
            ++found;
            act(*pair);
        }
    });
    return found >= pairs;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (PairsOf(proxy) == 0) return;
    // Cleaning leaves the pairs in the cache and their counts unchanged, so completeness must come
    // from the number found.
    if (ForEachFoundPair(proxy, [&](btBroadphasePair& pair) { cleanOverlappingPair(pair, dispatcher); })) return;
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (PairsOf(proxy) == 0) return;
    ForEachFoundPair(proxy, [&](btBroadphasePair& pair) {
        btBroadphaseProxy* a = pair.m_pProxy0;
        btBroadphaseProxy* b = pair.m_pProxy1;
        // Bullet may move its last pair into the freed slot, so `pair` must not be read after this
        // call.
        removeOverlappingPair(a, b, dispatcher);
    });
    // Each removal lowers the count, so anything left here is a pair the lookup missed.
    if (PairsOf(proxy) > 0) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace Engine
