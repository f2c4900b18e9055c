/*
 * Checks a pool that clones a template on demand and reuses what is given back. Spawn takes the
 * instance last put back, or makes one if none is free; Unspawn switches the object off and hangs
 * it under the pool's parent again. The pool tracks what it has handed out and refuses anything
 * else. Most tests count the holder's children to see how many instances were made.
 */
#include "common/core/Pool.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Quillon::Common {
namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::Vector3;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

// Counts the enable hooks of pooled instances.
class Lamp : public Engine::Behaviour {
public:
    // Counts activations, which shows whether a reused instance gets its enable hook again.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bullet = runtime->scene().CreateTemplate("Bullet");
        bullet->AddComponent<Lamp>();
        // The child lets a test see that the template is cloned with its whole tree.
        GameObject::Create("Tip", bullet->transform());
        holder = GameObject::Create("Holder");
    }
    // Counts the instances that hang under the holder now. One moved to another parent would be
    // missing from the number.
    int Made() const { return holder->transform()->childCount(); }

    GameObject* bullet = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(PoolTest, SpawnOnAFreshPoolCreatesExactlyOneInstanceAndHandsItOutActive) {
    Pool pool(bullet, holder->transform());
    EXPECT_EQ(Made(), 0) << "nothing is made until asked";
    GameObject* a = pool.Spawn();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Made(), 1);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->childCount(), 1) << "the whole template tree is cloned";
}

TEST_F(PoolTest, AllocatedInstancesAreFreeAndInactiveAndSpawningThemCreatesNothingMore) {
    Pool pool(bullet, holder->transform());
    pool.Allocate(3);
    ASSERT_EQ(Made(), 3);
    for (Engine::Transform* t : holder->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
    // The three spawned objects are not given back, so the fourth Spawn finds nothing free and has
    // to make one.
    for (int i = 0; i < 3; ++i) pool.Spawn();
    EXPECT_EQ(Made(), 3);
    pool.Spawn();
    EXPECT_EQ(Made(), 4);
}

TEST_F(PoolTest, SpawnAfterUnspawnReturnsTheSameObject) {
    Pool pool(bullet, holder->transform());
    GameObject* a = pool.Spawn();
    GameObject* b = pool.Spawn();
    pool.Unspawn(a);
    pool.Unspawn(b);
    EXPECT_EQ(pool.Spawn(), b) << "the last one put back is handed out first";
    EXPECT_EQ(pool.Spawn(), a);
    // For `a` the count is 1 when it is made, 2 at the first Spawn and 3 at the Spawn after its
    // return.
    EXPECT_EQ(a->GetComponent<Lamp>()->enables, 3) << "enabled when made, then on each hand-out";
}

TEST_F(PoolTest, UnspawnPutsTheInstanceBackUnderTheParentKeepingItsWorldPosition) {
    Pool pool(bullet, holder->transform());
    // The holder is moved off the origin so that world and local positions differ. Keeping the
    // local (1, 2, 3) would put the object at (11, 2, 3) in the world.
    holder->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* a = pool.Spawn();
    a->transform()->SetParent(elsewhere->transform());
    a->transform()->SetPosition(Vector3(1, 2, 3));

    pool.Unspawn(a);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, UnspawningTwiceLogsOnceOnTheSecondCallAndLeavesTheObjectAsItIs) {
    Pool pool(bullet, holder->transform());
    GameObject* a = pool.Spawn();
    LogCapture log;
    pool.Unspawn(a);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // After the first call `a` is no longer among the handed-out instances, so the pool treats it
    // like a foreign object. It must not enter the free stack twice, or two callers would get the
    // same object.
    pool.Unspawn(a);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Trying to unspawn object from another pool"));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), holder->transform());
}

TEST_F(PoolTest, AnObjectOfAnotherPoolIsRefusedAndLeftUntouched) {
    Pool pool(bullet, holder->transform());
    // Both pools share a template, so only the record of hand-outs can tell their instances apart.
    // Without a parent the instances stay at the root.
    Pool other(bullet, nullptr);
    GameObject* foreign = other.Spawn();
    LogCapture log;
    pool.Unspawn(foreign);
    pool.Unspawn(nullptr);
    // One error for the foreign object and one for null.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(foreign->activeSelf());
    EXPECT_EQ(foreign->transform()->parent(), nullptr);
    EXPECT_TRUE(other.Contains(foreign));
}

TEST_F(PoolTest, ContainsIsTrueForHandedOutInstancesOnly) {
    Pool pool(bullet, holder->transform());
    GameObject* a = pool.Spawn();
    EXPECT_TRUE(pool.Contains(a));
    pool.Unspawn(a);
    EXPECT_FALSE(pool.Contains(a)) << "free instances do not count";
    EXPECT_FALSE(pool.Contains(holder));
}

TEST_F(PoolTest, AnInstanceDestroyedElsewhereIsSkippedNotHandedOutAgain) {
    Pool pool(bullet, holder->transform());
    pool.Allocate(2);
    // The destroyed instance is the one Spawn would take first, so the pool meets a dead entry
    // before the living one.
    GameObject* doomed = holder->transform()->GetChild(1)->gameObject();  // the top of the free stack
    Engine::Object::DestroyImmediate(doomed);
    GameObject* survivor = holder->transform()->GetChild(0)->gameObject();

    EXPECT_EQ(pool.Spawn(), survivor);
    // The survivor is handed out and the dead entry is gone from use, so this call must clone a
    // new instance.
    GameObject* fresh = pool.Spawn();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, survivor);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(PoolTest, APoolWhoseTemplateWasDestroyedHandsOutNothingNew) {
    Pool pool(bullet, holder->transform());
    // The pool has made nothing yet, so Spawn has no free instance to fall back on and needs the
    // template.
    Engine::Object::DestroyImmediate(bullet);
    LogCapture log;
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace Quillon::Common
