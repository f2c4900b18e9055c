/*
 * Checks what a collider reports about its own shape against how the physics world treats it.
 * Bounds are read straight from the collider after changes of pose, size or scale, while the world
 * is probed with downward rays and a falling crate. A scale change gets a frame before the next
 * ray, but enabling a collider must show in a ray at once.
 */
#include "engine/physics/Collider.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class ColliderTest : public PhysicsTest {
protected:
    RaycastHit hit_;
};

// Comparing by distance lets one tolerance cover the three axes together. Extents are half sizes,
// and `what` tells apart several checks made in one test.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 extents, const char* what) {
    EXPECT_NEAR(glm::distance(b.center, center), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(glm::distance(b.extents, extents), 0.0f, 1e-4f)
        << what << " extents " << b.extents.x << "," << b.extents.y << "," << b.extents.z;
}

TEST_F(ColliderTest, BoundsFollowShapePoseAndScale) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({1, 2, 3});
    box->transform()->SetRotation(Math::Euler(0, 45, 0));
    auto* boxCollider = box->AddComponent<BoxCollider>();
    boxCollider->SetSize({2, 1, 2});
    boxCollider->SetCenter({0, 1, 0});
    // The box's half sizes 1 and 1 turned by 45 degrees reach cos 45 + sin 45 = sqrt(2) along x
    // and z. Its centre offset lies on the turning axis, so it stays straight above the object.
    ExpectBounds(boxCollider->bounds(), {1, 3, 3}, {std::sqrt(2.0f), 0.5f, std::sqrt(2.0f)}, "turned box");

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetLocalScale({1, 3, -2});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});
    // The largest scale counts by magnitude: 3 beats -2, and radius 0.5 becomes 1.5 on each axis.
    // The centre offset is scaled by its own axis, 1 * 3.
    ExpectBounds(sphere->bounds(), {0, 3, 0}, {1.5f, 1.5f, 1.5f}, "sphere takes the largest scale");

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetLocalScale({2, 2, 2});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(0);
    // Scale 2 doubles the height to 8 and the radius to 1, giving half sizes 4 along the capsule
    // and 1 across.
    ExpectBounds(capsule->bounds(), {0, 0, 0}, {4, 1, 1}, "capsule along x");
    capsule->SetHeight(0.5f);  // shorter than its caps: a sphere
    ExpectBounds(capsule->bounds(), {0, 0, 0}, {1, 1, 1}, "short capsule");
}

TEST_F(ColliderTest, DisabledColliderStillHasBoundsButIsOutOfTheWorld) {
    GameObject* roof = Box("Roof", {0, 0, 0}, {4, 1, 4});
    Collider* collider = roof->GetComponent<Collider>();
    collider->SetEnabled(false);
    roof->transform()->SetPosition({0, 2, 0});
    ExpectBounds(collider->bounds(), {0, 2, 0}, {2, 0.5f, 2}, "disabled");
    // The point is clamped axis by axis to the box: x 5 to 2, y 0 up to the underside at 1.5, z 1
    // unchanged.
    EXPECT_EQ(collider->ClosestPointOnBounds({5, 0, 1}), Vector3(2, 1.5f, 1));
    EXPECT_EQ(collider->ClosestPointOnBounds({0.5f, 2, 0}), Vector3(0.5f, 2, 0));  // inside: the point itself
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
    collider->SetEnabled(true);
    // No frame runs in between, so enabling has to put the shape back into the world by itself.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
}

TEST_F(ColliderTest, GrowingScaleResizesTheShapeInTheWorld) {
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    ball->transform()->SetLocalScale({4, 4, 4});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
}

TEST_F(ColliderTest, MakingATriggerStopsItBlocking) {
    GameObject* roof = Box("Roof", {0, 0, 0}, {4, 1, 4});
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, 1.0f);
    Frames(64);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);
    roof->GetComponent<Collider>()->SetIsTrigger(true);
    // The crate still lies in the ray's path and may be hit, so only a hit on the roof itself
    // counts as a failure.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit_, 20.0f, LayerMask::Everything()) &&
                 hit_.collider.Get() == roof->GetComponent<Collider>());
    Frames(64);
    EXPECT_LT(crate->transform()->position().y, 0.0f);
}

TEST_F(ColliderTest, CapsuleDirectionOutOfRangeIsRefused) {
    LogCapture log;
    auto* capsule = GameObject::Create("Pill")->AddComponent<CapsuleCollider>();
    // Directions are axis indices, 0 being x, so 3 is past the last axis and the earlier value 1
    // must survive.
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_TRUE(log.Contains("direction"));
}

TEST_F(ColliderTest, ZeroSizeFallsBackToATinyShape) {
    GameObject* flat = Box("Flat", {0, 0, 0}, {2, 0, 2});
    Frames(1);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
    // The tolerance is far tighter than in ExpectBounds because the expected extent is itself
    // tiny.
    EXPECT_NEAR(flat->GetComponent<Collider>()->bounds().extents.y, ColliderShape::kMinimumSize * 0.5f, 1e-7f);
}

}  // namespace
}  // namespace Engine::Testing
