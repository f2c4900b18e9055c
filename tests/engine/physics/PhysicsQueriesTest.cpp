/*
 * Checks rays and sphere overlaps against a fixed row of boxes along +z, and the layer matrix on
 * its own. Each box sits on a layer chosen so that masks, distances and the trigger flag can be
 * told apart by which collider is returned. Only the moving limb test runs frames; the others
 * query the scene as soon as it is built.
 */
#include "engine/physics/Physics.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

// Layer numbers, not masks: a mask needs them as 1u << layer.
constexpr int kRoofLayer = 8;
constexpr int kZombieLayer = 10;
constexpr int kGlassLayer = 11;

class PhysicsQueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along +z from the origin: a trigger, a pane on a masked layer, then a zombie, then a roof.
        GameObject* reach = Box("Reach", {0, 0, 2}, {2, 2, 0.5f});
        reach->GetComponent<Collider>()->SetIsTrigger(true);
        // The trigger shares the zombie's layer, so a mask cannot be what leaves it out. A ray
        // that skips it does so because it is a trigger.
        reach->SetLayer(kZombieLayer);
        Box("Glass", {0, 0, 4}, {2, 2, 0.1f})->SetLayer(kGlassLayer);
        zombie = Box("Zombie", {0, 0, 6}, {1, 2, 1}, 1.0f);
        zombie->SetLayer(kZombieLayer);
        Body(zombie)->SetIsKinematic(true);
        Box("Roof", {0, 0, 10}, {4, 4, 1})->SetLayer(kRoofLayer);
    }
    GameObject* zombie = nullptr;
};

TEST_F(PhysicsQueriesTest, RayHitsTheClosestColliderOfTheMaskIgnoringTriggers) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: 5.5 to the
    // zombie's near face, not 2.75. The pane in front is skipped because its layer is not in the
    // mask.
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, LayerMask{(1u << kZombieLayer) | (1u << kRoofLayer)}));
    EXPECT_EQ(hit.collider.Get(), zombie->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.Get(), Body(zombie));
    EXPECT_EQ(hit.transform.Get(), zombie->transform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 0, 5.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 0, -1)), 0.0f, 1e-4f);
}

// A figure's limb: a kinematic body below an animated root, moved only through transforms.
TEST_F(PhysicsQueriesTest, AKinematicLimbMovedByItsParentIsHitWhereItIsNow) {
    GameObject* root = GameObject::Create("Figure");
    root->transform()->SetPosition({20, 0, 0});
    GameObject* limb = Box("Arm", {20, 0, 6}, {0.5f, 0.5f, 0.5f}, 1.0f);
    // Parenting this way keeps the world position, so the limb stays 6 units along z from the root
    // and follows its x. The rays below aim there.
    limb->transform()->SetParent(root->transform());
    limb->SetLayer(kZombieLayer);
    Body(limb)->SetIsKinematic(true);
    Frames(4);
    const LayerMask zombies{1u << kZombieLayer};
    RaycastHit hit;
    for (float x : {24.0f, 27.5f, 31.0f}) {
        root->transform()->SetPosition({x, 0, 0});
        Frames(1);
        ASSERT_TRUE(Physics::Raycast({x, 5, 6}, {0, -1, 0}, hit, 10.0f, zombies)) << "x " << x;
        EXPECT_EQ(hit.collider.Get(), limb->GetComponent<Collider>()) << "x " << x;
        // From height 5 down to the limb's top face at 0.25.
        EXPECT_NEAR(hit.distance, 4.75f, 1e-4f) << "x " << x;
        EXPECT_FALSE(Physics::Raycast({x - 3.5f, 5, 6}, {0, -1, 0}, hit, 10.0f, zombies)) << "where it was, x " << x;
    }
    // Moved between steps: seen once the poses are synced.
    root->transform()->SetPosition({40, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({40, 5, 6}, {0, -1, 0}, hit, 10.0f, zombies));
}

TEST_F(PhysicsQueriesTest, MaskDistanceAndDirectionLimitTheRay) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // default layers: the pane first
    EXPECT_EQ(hit.collider->name(), "Glass");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask{1u << kRoofLayer}));
    EXPECT_EQ(hit.collider->name(), "Roof");
    // The zombie's near face is at 5.5, just beyond the 5 units allowed.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, LayerMask{1u << kZombieLayer}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    // A zero vector gives no direction to cast along and counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueriesTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // Four boxes stand on the line, but the trigger is not listed.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "Glass");
    EXPECT_EQ(hits[1].collider->name(), "Zombie");
    EXPECT_EQ(hits[2].collider->name(), "Roof");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsQueriesTest, ChildCollidersOfABodyAreMaskedByTheirOwnLayer) {
    GameObject* head = Box("Head", {0, 0, 5}, {1, 1, 1});
    head->transform()->SetParent(zombie->transform());
    head->SetLayer(kGlassLayer);
    RaycastHit hit;
    // The head's front face at z 4.5 is nearer than the zombie's at 5.5, yet the ray passes it.
    // The mask is tested against each collider's layer, not once for the whole body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask{1u << kZombieLayer}));
    EXPECT_EQ(hit.collider->name(), "Zombie");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask{1u << kGlassLayer}));
    EXPECT_EQ(hit.collider->name(), "Glass");
    // Starting at 4.2 puts the pane, whose back face is at 4.05, behind the ray, so the head is
    // next on that layer.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4.2f}, {0, 0, 1}, hit, 100.0f, LayerMask{1u << kGlassLayer}));
    EXPECT_EQ(hit.collider->name(), "Head");
    EXPECT_EQ(hit.rigidbody.Get(), Body(zombie));
}

TEST_F(PhysicsQueriesTest, OverlapSphereFindsTouchingSolidCollidersOfTheMask) {
    // Sorting the names keeps the checks independent of the order in which the overlaps are found.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // The sphere covers z 3.8..6.2, reaching the pane's back face at 4.05 and the zombie from 5.5
    // on.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 1.2f)), (std::vector<std::string>{"Glass", "Zombie"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 1.2f, LayerMask{1u << kZombieLayer})),
              std::vector<std::string>{"Zombie"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 0.1f).empty());  // only the trigger there
    // This sphere ends at 7.6 and 8.4, inside the gap between the zombie at 6.5 and the roof at
    // 9.5.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.4f).empty());
}

TEST(CollisionMatrix, IgnoringIsSymmetricAndBadLayersAreRefused) {
    CollisionMatrix matrix;
    EXPECT_FALSE(matrix.Ignored(3, 4));
    // The result tells whether the matrix changed, not whether the pair is ignored, so repeating
    // the same call returns false.
    EXPECT_TRUE(matrix.Ignore(3, 4, true));
    EXPECT_TRUE(matrix.Ignored(4, 3));
    // A layer's mask has a bit set for each layer it still meets, so ignoring layer 4 clears bit 4
    // alone.
    EXPECT_EQ(matrix.MaskOf(3), ~(1u << 4));
    EXPECT_FALSE(matrix.Ignore(3, 4, true));  // no change
    EXPECT_TRUE(matrix.Ignore(4, 3, false));
    EXPECT_EQ(matrix.MaskOf(4), 0xFFFFFFFFu);
    LogCapture log;
    // A refused call returns false just like one that changes nothing; the log message is what
    // tells them apart.
    EXPECT_FALSE(matrix.Ignore(-1, 40, true));
    EXPECT_TRUE(log.Contains("0..31"));
}

}  // namespace
}  // namespace Engine::Testing
