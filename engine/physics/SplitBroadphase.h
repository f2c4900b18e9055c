#pragma once
// The physics world's broadphase: Bullet's dynamic tree broadphase for the objects that can pair
// with anything (dynamic bodies, triggers), and beside it one more tree for the solids that never
// pair with each other: static colliders and kinematic bodies. Two of those never need a pair (no
// contact between two immovable solids), so a kinematic object that moves is only tested against
// the first tree, and one of the first tree against both. An animated crowd's thousands of limbs
// and the floor under them then cost no tree search among themselves each time a limb's box moves.
// Rays and box queries see both trees. Both share one pair cache; proxy ids come from one counter.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

class btCollisionObject;

namespace Engine {

class SplitBroadphase final : public btBroadphaseInterface {
public:
    // `pairs` outlives the broadphase.
    explicit SplitBroadphase(btOverlappingPairCache* pairs);
    ~SplitBroadphase() override;
    SplitBroadphase(const SplitBroadphase&) = delete;
    SplitBroadphase& operator=(const SplitBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return _pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return _pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override { _moving.resetPool(dispatcher); }
    void printStats() override {}

    // Whether the object goes into the tree that never pairs with itself (answered from its
    // flags, which the world sets before adding it).
    static bool NeverPairsAmongItsKind(const btCollisionObject& object);

    // Calls visit(btBroadphaseProxy*) for each proxy whose box overlaps `proxy`'s in a tree it
    // can pair with: the candidates for its pairs (a pair whose boxes parted waits in the cache
    // until the sweep drops it, so the cache may hold a few more).
    template <class Visit>
    void ForEachOverlap(const btBroadphaseProxy* proxy, Visit visit) {
        struct Visitor final : btDbvt::ICollide {
            Visit& visit;
            const btBroadphaseProxy* self;
            Visitor(Visit& visit, const btBroadphaseProxy* self) : visit(visit), self(self) {}
            void Process(const btDbvtNode* a, const btDbvtNode* b) override {
                auto* other = static_cast<btBroadphaseProxy*>(a->data == self ? b->data : a->data);
                if (other != self) visit(other);
            }
        } visitor(visit, proxy);
        const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
        for (btDbvt& tree : _moving.m_sets) tree.collideTTpersistentStack(tree.m_root, leaf, visitor);
        if (!IsStill(proxy)) _still.collideTTpersistentStack(_still.m_root, leaf, visitor);
    }

private:
    // Marks the proxies of the second tree (Bullet's stages are 0 to 2).
    static constexpr int kStillStage = -1;
    static bool IsStill(const btBroadphaseProxy* proxy);
    // Pairs of `leaf` (of a proxy in one tree) with what it overlaps in the other.
    void PairWithMoving(const btDbvtNode* leaf);
    void PairWithStill(const btDbvtNode* leaf);

    btOverlappingPairCache* _pairs;
    btDbvtBroadphase _moving;
    btDbvt _still;
    btNodeStack _stack;  // of the second tree's ray and box queries
};

}  // namespace Engine
