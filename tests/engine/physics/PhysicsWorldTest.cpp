#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class PhysicsWorldTest : public PhysicsTest {};

TEST_F(PhysicsWorldTest, BoxComesToRestOnARoofAndSleeps) {
    Box("Roof", {0, 0, 0}, {10, 1, 10});
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, 5.0f);
    Frames(64 * 4);
    // Roof top at y = 0.5; the crate's half height is 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(Body(crate)->velocity()), 0.05f);
    EXPECT_TRUE(Body(crate)->IsSleeping());
}

// An animated limb (kinematic, moved by its transform alone) walking into a crate that has
// fallen asleep: the crate wakes and is pushed along.
TEST_F(PhysicsWorldTest, AKinematicBodyMovedByItsTransformWakesAndPushesASleepingBody) {
    Box("Roof", {0, 0, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 1, 0}, {1, 1, 1}, 5.0f);
    Frames(64 * 4);
    ASSERT_TRUE(Body(crate)->IsSleeping());
    GameObject* leg = Box("Leg", {-3, 1, 0}, {0.3f, 1, 0.3f}, 2.0f);
    Body(leg)->SetIsKinematic(true);
    for (int i = 0; i < 96; ++i) {
        leg->transform()->SetPosition({-3.0f + i * (4.0f / 96.0f), 1, 0});
        Frames(1);
    }
    EXPECT_FALSE(Body(crate)->IsSleeping());
    EXPECT_GT(crate->transform()->position().x, 0.9f);  // ahead of the leg's far side, not run through
}

// Bodies enabled child first are put parent first for the write-back; taking some away
// afterwards (in any order) must leave the world with exactly the others.
TEST_F(PhysicsWorldTest, BodiesReorderedByDepthCanBeTakenAwayInAnyOrder) {
    Box("Roof", {0, 0, 0}, {20, 1, 20});
    std::vector<GameObject*> roots, children;
    for (int i = 0; i < 4; ++i) {
        GameObject* root = GameObject::Create("Root");
        root->transform()->SetPosition({i * 3.0f, 3, 0});
        GameObject* child = Box("Child", {i * 3.0f, 2, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
        child->transform()->SetParent(root->transform());
        root->AddComponent<BoxCollider>();
        root->AddComponent<Rigidbody>();  // enabled after its child's body
        roots.push_back(root);
        children.push_back(child);
    }
    Frames(4);
    Object::DestroyImmediate(children[0]);
    roots[2]->SetActive(false);
    Object::DestroyImmediate(roots[1]);
    Frames(32);
    roots[2]->SetActive(true);
    Frames(32);
    // Still simulated: each child lands on the roof (top at y = 0.5), its root on it.
    EXPECT_NEAR(children[3]->transform()->position().y, 0.75f, 0.05f);
    EXPECT_NEAR(roots[3]->transform()->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(roots[2]->transform()->position().y, 1.5f, 0.05f);
    runtime.reset();  // the world lets go of exactly what is left
}

TEST_F(PhysicsWorldTest, EachFixedStepAdvancesBulletOnceByTheFixedStep) {
    GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Frames(64);
    EXPECT_EQ(PhysicsWorld::Current().stepCount(), 64);
    // Bullet's semi-implicit Euler: v = g t exactly, y falls by g dt² n(n+1)/2.
    EXPECT_NEAR(Body(ball)->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 10.0f - 9.81f * (1.0f / 4096.0f) * 64 * 65 / 2, 1e-3f);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesPhysics) {
    GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Frames(4);
    Vector3 before = ball->transform()->position();
    std::int64_t steps = PhysicsWorld::Current().stepCount();
    Time::SetTimeScale(0.0f);
    Frames(32);
    EXPECT_EQ(PhysicsWorld::Current().stepCount(), steps);
    EXPECT_EQ(ball->transform()->position(), before);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_LT(ball->transform()->position().y, before.y);
}

TEST_F(PhysicsWorldTest, GravityCanBeChangedAndSwitchedOffPerBody) {
    GameObject* floating = Sphere("Floating", {0, 0, 0}, 0.5f, 1.0f);
    Body(floating)->SetUseGravity(false);
    GameObject* sideways = Sphere("Sideways", {10, 0, 0}, 0.5f, 1.0f);
    Physics::SetGravity({2, 0, 0});
    Frames(64);
    EXPECT_EQ(floating->transform()->position(), Vector3(0, 0, 0));
    EXPECT_NEAR(Body(sideways)->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Body(sideways)->velocity().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsTransform) {
    GameObject* platform = Box("Platform", {0, 0, 0}, {2, 0.2f, 2}, 1.0f);
    Body(platform)->SetIsKinematic(true);
    Frames(1);
    platform->transform()->SetPosition({3, 1, 0});
    platform->transform()->SetRotation(Math::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(Body(platform)->position(), Vector3(3, 1, 0));
    EXPECT_LT(Math::Angle(Body(platform)->rotation(), Math::Euler(0, 90, 0)), 0.01f);
    // Gravity does not move it, and a ray finds it where the transform put it.
    Frames(16);
    EXPECT_EQ(platform->transform()->position(), Vector3(3, 1, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-4f);
}

TEST_F(PhysicsWorldTest, KinematicBodyCarriesADynamicOne) {
    GameObject* lift = Box("Lift", {0, 0, 0}, {4, 0.5f, 4}, 1.0f);
    Body(lift)->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {0, 0.75f, 0}, {1, 1, 1}, 1.0f);
    Frames(16);
    for (int i = 1; i <= 64; ++i) {
        Body(lift)->MovePosition({0, i * 0.02f, 0});
        Frames(1);
    }
    EXPECT_NEAR(lift->transform()->position().y, 1.28f, 1e-4f);
    EXPECT_NEAR(crate->transform()->position().y, 1.28f + 0.75f, 0.05f);
}

TEST_F(PhysicsWorldTest, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Frames(8);
    float speed = Body(ball)->velocity().y;
    ball->transform()->SetPosition({5, 50, 5});
    Frames(1);
    EXPECT_NEAR(ball->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().y, 50.0f + (speed - 9.81f / 64) / 64, 1e-3f);
    EXPECT_LT(Body(ball)->velocity().y, speed);
}

TEST_F(PhysicsWorldTest, ChildBodiesWriteTheirWorldPoseUnderAMovingParent) {
    GameObject* parent = Sphere("Parent", {0, 10, 0}, 0.5f, 1.0f);
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({3, 0, 0});
    child->AddComponent<SphereCollider>()->SetRadius(0.5f);
    child->AddComponent<Rigidbody>()->SetUseGravity(false);
    Frames(32);
    // The child does not fall although its parent does.
    EXPECT_NEAR(child->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_LT(parent->transform()->position().y, 9.0f);
}

TEST_F(PhysicsWorldTest, DisabledBodyLeavesTheWorldAndComesBackWhereItsTransformIs) {
    GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f, 1.0f);
    Frames(4);
    ball->SetActive(false);
    Frames(8);
    ball->transform()->SetPosition({0, 20, 0});
    ball->SetActive(true);
    EXPECT_FALSE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, 5.0f));
    EXPECT_TRUE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, 20.0f));
}

}  // namespace
}  // namespace Engine::Testing
