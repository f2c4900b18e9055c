/*
 * Sorts collision proxies into two kinds of tree and finds the pairs between them. createProxy
 * chooses the side once, from the object's flags, and stamps it into the proxy's stage; later
 * calls branch on that stamp. Bullet's own broadphase pairs moving proxies with each other, while
 * the code here searches the opposite side when a leaf is added or its volume changes. New pairs
 * go straight into the shared cache, and calculateOverlappingPairs later drops those whose boxes
 * have parted.
 */
#include "engine/physics/SplitBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine {

namespace {

// Adds the pair of two overlapping leaves (the cache's filter still decides).
struct PairMaker final : btDbvt::ICollide {
    PairMaker(btOverlappingPairCache& pairs, int& newPairs) : pairs(pairs), newPairs(newPairs) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        pairs.addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        // Bullet's sweep checks at least this many cached pairs, so the count goes up even when
        // the cache already holds the pair or filters it out.
        ++newPairs;
    }
    btOverlappingPairCache& pairs;
    int& newPairs;
};

struct RayVisitor final : btDbvt::ICollide {
    explicit RayVisitor(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct BoxVisitor final : btDbvt::ICollide {
    explicit BoxVisitor(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

struct ProxyFreer final : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { delete static_cast<btDbvtProxy*>(leaf->data); }
};

// Exact comparison is enough: a leaf that Bullet did not refile keeps its volume bit for bit.
bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

}  // namespace

// Handing _moving the same cache also keeps it from creating and freeing one of its own.
SplitBroadphase::SplitBroadphase(btOverlappingPairCache* pairs) : _pairs(pairs), _moving(pairs) {}

SplitBroadphase::~SplitBroadphase() {
    // The world removes its objects first; free whatever a caller left behind.
    if (!_still.m_root) return;
    // enumLeaves reads the root it is given, hence the return on an empty tree. Only the proxies
    // are deleted here; the nodes belong to _still, whose destructor frees them afterwards.
    ProxyFreer freer;
    btDbvt::enumLeaves(_still.m_root, freer);
}

// A static trigger has no contact response, so it fails the second test and is filed with the
// moving proxies, where it can still meet static and kinematic solids.
bool SplitBroadphase::NeverPairsAmongItsKind(const btCollisionObject& object) {
    return object.isStaticOrKinematicObject() && object.hasContactResponse();
}

bool SplitBroadphase::IsStill(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == kStillStage;
}

void SplitBroadphase::PairWithMoving(const btDbvtNode* leaf) {
    PairMaker maker(*_pairs, _moving.m_newpairs);
    // Bullet keeps recently moved proxies in one set and resting ones in the other, so both are
    // searched. An empty set has a null root, which the search accepts.
    for (btDbvt& tree : _moving.m_sets) tree.collideTTpersistentStack(tree.m_root, leaf, maker);
}

void SplitBroadphase::PairWithStill(const btDbvtNode* leaf) {
    PairMaker maker(*_pairs, _moving.m_newpairs);
    _still.collideTTpersistentStack(_still.m_root, leaf, maker);
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    // Without an object there are no flags to read, so the proxy goes where it may pair with
    // anything.
    if (!object || !NeverPairsAmongItsKind(*object)) {
        auto* proxy = static_cast<btDbvtProxy*>(_moving.createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        // _moving looks for pairs only in its own sets, so those with still proxies are added
        // here.
        PairWithStill(proxy->leaf);
        return proxy;
    }
    auto* proxy = new btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // The pair cache tells proxies apart by this id. A separate counter for still proxies would
    // repeat ids and mix up their pairs.
    proxy->m_uniqueId = ++_moving.m_gid;
    proxy->stage = kStillStage;
    proxy->leaf = _still.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    PairWithMoving(proxy->leaf);
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Pairs first, while the proxy's leaf is in its tree: the cache finds them through it.
    _pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    if (!IsStill(proxy)) {
        _moving.destroyProxy(proxy, dispatcher);
        return;
    }
    auto* still = static_cast<btDbvtProxy*>(proxy);
    // The leaf's data points at the proxy, so the leaf leaves the tree before the proxy is freed.
    _still.remove(still->leaf);
    delete still;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (!IsStill(p)) {
        // Bullet files the box again only when it left its padded leaf; then (and only then)
        // the leaf may meet new still objects.
        const btDbvtNode* leaf = p->leaf;
        // A copy, because Bullet may rewrite the same leaf in place, which comparing pointers
        // alone would miss. For example, a leaf spanning x 0 to 10 stays as it is while the box
        // moves from 2..3 to 4..5, and no search of the still tree runs.
        const btDbvtVolume before = leaf->volume;
        _moving.setAabb(p, aabbMin, aabbMax, dispatcher);
        if (p->leaf != leaf || !SameVolume(before, p->leaf->volume)) PairWithStill(p->leaf);
        return;
    }
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    // Still leaves carry no padding, so every call refiles the leaf and searches the moving sets
    // again, however small the move.
    _still.update(p->leaf, volume);
    PairWithMoving(p->leaf);
    // Its pairs that no longer overlap are dropped by the cache's sweep.
    _moving.m_needcleanup = true;
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    _moving.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    RayVisitor visitor(rayCallback);
    // m_lambda_max is read after the moving sets were searched, so a callback that shortened it
    // there also shortens this search. The walk keeps its place in _stack, so queries must not
    // nest or run in parallel.
    _still.rayTestInternal(_still.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                           rayCallback.m_lambda_max, aabbMin, aabbMax, _stack, visitor);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    _moving.aabbTest(aabbMin, aabbMax, callback);
    BoxVisitor visitor(callback);
    _still.collideTVNoStackAlloc(_still.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), _stack, visitor);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Reinserts one leaf per call, spreading the upkeep of the tree over many steps. No volume
    // changes, so no new pairs can arise.
    _still.optimizeIncremental(1);
    // This sweep compares the leaf volumes of both proxies in a cached pair, including still ones,
    // which is why those are btDbvtProxy objects with a valid leaf too.
    _moving.calculateOverlappingPairs(dispatcher);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    _moving.getBroadphaseAabb(aabbMin, aabbMax);
    if (!_still.m_root) return;
    // The root's volume encloses every leaf below it, so this widens the box to cover both sides:
    // -1..4 and 0..9 give -1..9.
    aabbMin.setMin(_still.m_root->volume.Mins());
    aabbMax.setMax(_still.m_root->volume.Maxs());
}

}  // namespace Engine
