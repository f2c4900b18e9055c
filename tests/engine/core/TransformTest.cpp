/*
 * Checks the pose arithmetic of the transform hierarchy: composing parent and child, reparenting
 * with the world or the local pose kept, sibling order, refusal of cycles and lookup by path. Two
 * further tests check the rotation helpers without a scene.
 */
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

// Compares by component with an absolute tolerance, since poses pass through float rotations and
// seldom come out exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Math::Euler(0, 90, 0));
    parent->SetLocalScale(Vector3(2.0f));
    Transform* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X, scaled by 2
    ExpectNear(child->forward(), {1, 0, 0});

    parent->SetPosition({0, 5, 0});  // the cached child pose must follow
    ExpectNear(child->position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    Transform* a = GameObject::Create("A")->transform();
    a->SetPosition({5, 0, 0});
    Transform* item = GameObject::Create("I")->transform();
    item->SetPosition({1, 1, 1});

    item->SetParent(a, true);
    ExpectNear(item->position(), {1, 1, 1});
    // World 1 minus the parent's 5 gives a local x of -4.
    ExpectNear(item->localPosition(), {-4, 1, 1});

    // Detaching with the world pose kept makes the local position (1, 1, 1) again. Attaching with
    // false then keeps those local numbers, so the world x becomes 5 + 1 = 6.
    item->SetParent(nullptr, true);
    item->SetParent(a, false);
    ExpectNear(item->localPosition(), {1, 1, 1});
    ExpectNear(item->position(), {6, 1, 1});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* a = GameObject::Create("A", p)->transform();
    Transform* b = GameObject::Create("B", p)->transform();
    Transform* c = GameObject::Create("C", p)->transform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    // The order is now C, A, B.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, giving C, B, A.
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, CyclesAreRefused) {
    Testing::LogCapture log;
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(TransformTest, FindFollowsPaths) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* arm = GameObject::Create("Arm", root)->transform();
    Transform* hand = GameObject::Create("Hand", arm)->transform();
    EXPECT_EQ(root->Find("Arm/Hand"), hand);
    // Names are matched level by level from the direct children, so a grandchild needs its full
    // path.
    EXPECT_EQ(root->Find("Hand"), nullptr);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5), Vector3(0, 0, 0)}) {
        Quaternion q = Math::Euler(e);
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation.
        Quaternion back = Math::Euler(Math::EulerAngles(q));
        EXPECT_LT(Math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, LookRotationPointsForwardAlongTheDirection) {
    Quaternion q = Math::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3(0, 0, 1), glm::normalize(Vector3(1, 0, 1)));
    // The direction is horizontal, so up must stay exactly up, without roll.
    ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
}

}  // namespace
}  // namespace Engine
