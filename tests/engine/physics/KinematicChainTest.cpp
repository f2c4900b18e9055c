// Kinematic bodies below a kinematic body (an animated figure's limbs) ride in the top body's
// Bullet object: what they hit, what hits them and how they turn dynamic must not show it.

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class KinematicChainTest : public PhysicsTest {
protected:
    // A kinematic body with a 0.4-unit box, at `position` under `parent`.
    GameObject* Limb(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* limb = GameObject::Create(name, parent);
        limb->transform()->SetPosition(position);
        limb->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f));
        auto* body = limb->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        return limb;
    }
    static Collider* HitDown(Vector3 above, RaycastHit* out = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast(above, {0, -1, 0}, hit, 20.0f)) return nullptr;
        if (out) *out = hit;
        return hit.collider;
    }
};

TEST_F(KinematicChainTest, ARayFindsAMovedLimbAndNamesItsOwnColliderAndBody) {
    GameObject* hips = Limb("Hips", {0, 5, 0});
    GameObject* spine = Limb("Spine", {0, 6, 0}, hips->transform());
    GameObject* arm = Limb("Arm", {0, 7, 0}, spine->transform());
    Frames(1);
    // The animator moves the arm away from the spine, and the whole figure along x.
    arm->transform()->SetLocalPosition({3, 1, 0});
    hips->transform()->SetPosition({1, 5, 0});
    Frames(1);
    RaycastHit hit;
    ASSERT_EQ(HitDown({4, 10, 0}, &hit), arm->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.Get(), Body(arm));
    EXPECT_NEAR(hit.point.y, 7.2f, 1e-3f);
    EXPECT_EQ(HitDown({1, 10, 0}), spine->GetComponent<Collider>());
    EXPECT_EQ(HitDown({0, 10, 5}), nullptr);
    // A limb's collider edited by its setter is seen at its new size.
    arm->GetComponent<BoxCollider>()->SetSize({0.4f, 2.0f, 0.4f});
    Frames(1);
    ASSERT_TRUE(HitDown({4, 10, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 8.0f, 1e-3f);
}

TEST_F(KinematicChainTest, ABlastedLimbFallsAndHangsFromItsStandingParentByItsJoint) {
    GameObject* hips = Limb("Hips", {0, 5, 0});
    GameObject* leg = Limb("Leg", {0.5f, 5, 0}, hips->transform());
    auto* joint = leg->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(Body(hips));
    joint->SetAnchor({-0.5f, 0, 0});
    Body(leg)->SetDrag(4.0f);  // settles hanging instead of swinging on
    Body(leg)->SetAngularDrag(4.0f);
    Frames(2);
    Body(leg)->SetIsKinematic(false);
    Frames(128);
    const Vector3 legAt = leg->transform()->position();
    EXPECT_LT(legAt.y, 4.8f);                                          // it fell (as far as its swing limits let it)
    EXPECT_NEAR(glm::distance(legAt, Vector3(0, 5, 0)), 0.5f, 0.05f);  // about the joint
    // The limb that still stands is where its transform is, and carries the joint when moved.
    hips->transform()->SetPosition({0, 8, 0});
    Frames(64);
    EXPECT_NEAR(glm::distance(leg->transform()->position(), Vector3(0, 8, 0)), 0.5f, 0.05f);
    EXPECT_EQ(HitDown({0, 10, 0}), hips->GetComponent<Collider>());
}

TEST_F(KinematicChainTest, AJointFromALooseBodyHoldsItOnALimbOfAStandingFigure) {
    GameObject* hips = Limb("Hips", {0, 5, 0});
    GameObject* hand = Limb("Hand", {2, 5, 0}, hips->transform());
    GameObject* bag = Box("Bag", {2, 4, 0}, Vector3(0.3f), 1.0f);
    auto* strap = bag->AddComponent<CharacterJoint>();
    strap->SetConnectedBody(Body(hand));
    strap->SetAnchor({0, 1, 0});
    Frames(32);
    EXPECT_NEAR(bag->transform()->position().y, 4.0f, 0.05f);
    hand->transform()->SetLocalPosition({3, 1, 0});
    Frames(64);
    EXPECT_NEAR(glm::distance(bag->transform()->position(), hand->transform()->position()), 1.0f, 0.05f);
}

TEST_F(KinematicChainTest, ATriggerOnALimbStillMeetsTheFiguresOtherLimbs) {
    GameObject* hips = Limb("Hips", {0, 5, 0});
    GameObject* arm = Limb("Arm", {3, 5, 0}, hips->transform());
    GameObject* reach = GameObject::Create("Reach", arm->transform());
    reach->transform()->SetLocalPosition({0, 0, 0});
    auto* sphere = reach->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    auto* seen = arm->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(seen->events.empty());
    arm->transform()->SetLocalPosition({0.6f, 0, 0});  // the reach now overlaps the hips
    Frames(2);
    EXPECT_EQ(seen->events, std::vector<std::string>{"enter Hips"});
}

}  // namespace
}  // namespace Engine::Testing
