#include "engine/physics/CharacterJoint.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class CharacterJointTest : public PhysicsTest {
protected:
    // A limb 1 unit long hanging down from `top`, its transform at its upper end.
    GameObject* Limb(const std::string& name, Vector3 top, Transform* parent = nullptr) {
        GameObject* limb = GameObject::Create(name, parent);
        limb->transform()->SetPosition(top);
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.1f);
        capsule->SetHeight(1.0f);
        capsule->SetCenter({0, -0.5f, 0});
        limb->AddComponent<Rigidbody>()->SetMass(2.0f);
        return limb;
    }
    // Joins `limb` at its top to `to` (the world when null), twisting about y.
    CharacterJoint* Join(GameObject* limb, GameObject* to) {
        auto* joint = limb->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(to ? Body(to) : nullptr);
        joint->SetAxis({0, 1, 0});
        joint->SetSwingAxis({1, 0, 0});
        return joint;
    }
};

TEST_F(CharacterJointTest, JointsHoldTwoLimbsTogetherWhileTheySwing) {
    GameObject* upper = Limb("Upper", {0, 5, 0});
    GameObject* lower = Limb("Lower", {0, 4, 0}, upper->transform());
    Join(upper, nullptr);
    Join(lower, upper);
    // Knock the chain sideways and let it swing for two seconds.
    Body(lower)->AddForce({8, 0, 3}, ForceMode::Impulse);
    float widest = 0.0f;
    for (int i = 0; i < 128; ++i) {
        Frames(1);
        Vector3 upperEnd = upper->transform()->TransformPoint({0, -1, 0});
        EXPECT_LT(glm::distance(upperEnd, lower->transform()->position()), 0.03f) << "step " << i;
        EXPECT_LT(glm::distance(upper->transform()->position(), Vector3(0, 5, 0)), 0.03f) << "step " << i;
        widest = std::max(widest, std::fabs(lower->transform()->position().x));
    }
    EXPECT_GT(widest, 0.3f);  // it did swing
}

// Joints leave the solver from the middle of its list (each keeps its place there; the last one
// moves into the gap): the others, before and after it, still hold their limbs.
TEST_F(CharacterJointTest, JointsTakenOutOfTheMiddleLeaveTheOthersHolding) {
    std::vector<GameObject*> limbs;
    std::vector<CharacterJoint*> joints;  // each holds its limb's top where it is
    for (int i = 0; i < 5; ++i) {
        limbs.push_back(Limb("Limb" + std::to_string(i), {2.0f * static_cast<float>(i), 5, 0}));
        joints.push_back(Join(limbs.back(), nullptr));
    }
    Frames(1);
    Object::DestroyImmediate(joints[1]);
    Object::DestroyImmediate(joints[3]);
    Frames(1);
    Join(limbs[1], nullptr);  // a new joint, at the end of the list
    Object::DestroyImmediate(joints[0]);
    Frames(64);
    for (int i : {1, 2, 4}) {
        EXPECT_NEAR(limbs[static_cast<std::size_t>(i)]->transform()->position().y, 5.0f, 0.05f) << "limb " << i;
    }
    for (int i : {0, 3})
        EXPECT_LT(limbs[static_cast<std::size_t>(i)]->transform()->position().y, 4.0f) << "limb " << i;  // fell
}

TEST_F(CharacterJointTest, TwistAndSwingStayWithinTheirLimits) {
    // Twist about y in [-10, 60] degrees; swing 1 about x up to 15, swing 2 about z up to 45.
    struct Case {
        Vector3 spin;  // radians/s
        float limit;   // signed angle about the spin axis where the limb stops, degrees
    };
    const Case cases[] = {
        {{0, 12, 0}, 60.0f},
        {{0, -12, 0}, -10.0f},
        {{6, 0, 0}, 15.0f},
        {{0, 0, -6}, -45.0f},
    };
    for (const Case& c : cases) {
        GameObject* limb = Limb("Limb", {0, 5, 0});
        CharacterJoint* joint = Join(limb, nullptr);
        joint->SetTwistLimits(-10.0f, 60.0f);
        joint->SetSwingLimits(15.0f, 45.0f);
        Body(limb)->SetUseGravity(false);
        Body(limb)->SetAngularDrag(0.0f);
        Frames(1);
        Body(limb)->SetAngularVelocity(c.spin);
        Vector3 axis = glm::normalize(glm::abs(c.spin));
        float extreme = 0.0f;
        for (int i = 0; i < 64; ++i) {
            Frames(1);
            Quaternion q = limb->transform()->rotation();
            float angle = 2.0f * std::atan2(glm::dot(Vector3(q.x, q.y, q.z), axis), q.w) * Math::Rad2Deg;
            if (std::fabs(angle) > std::fabs(extreme)) extreme = angle;
        }
        EXPECT_NEAR(extreme, c.limit, 6.0f) << "spin " << c.spin.x << "," << c.spin.y << "," << c.spin.z;
        Object::DestroyImmediate(limb);
    }
}

TEST_F(CharacterJointTest, ClonedRagdollJoinsItsOwnLimbs) {
    GameObject* upper = Limb("Upper", {0, 5, 0});
    GameObject* lower = Limb("Lower", {0, 4, 0}, upper->transform());
    Join(lower, upper)->SetMassScale(2.0f);
    GameObject* copy = Instantiate(upper);
    copy->transform()->SetPosition({10, 5, 0});
    auto* joint = copy->transform()->GetChild(0)->gameObject()->GetComponent<CharacterJoint>();
    EXPECT_EQ(joint->connectedBody(), Body(copy));
    EXPECT_EQ(joint->massScale(), 2.0f);
    Frames(64);
    // Both limbs fall freely together, still joined.
    Transform* copyLower = copy->transform()->GetChild(0);
    EXPECT_LT(glm::distance(copy->transform()->TransformPoint({0, -1, 0}), copyLower->position()), 0.02f);
    EXPECT_LT(copy->transform()->position().y, 4.0f);
}

TEST_F(CharacterJointTest, JointWithoutABodyIsReportedOnce) {
    LogCapture log;
    GameObject::Create("Loose")->AddComponent<CharacterJoint>();
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}

TEST_F(CharacterJointTest, DisablingALimbReleasesTheOther) {
    GameObject* upper = Limb("Upper", {0, 5, 0});
    Join(upper, nullptr);
    GameObject* lower = Limb("Lower", {0, 4, 0});
    Join(lower, upper);
    Frames(8);
    upper->SetActive(false);
    Frames(32);
    EXPECT_LT(lower->transform()->position().y, 3.0f);  // falls on its own
    upper->SetActive(true);
    Frames(32);
    EXPECT_LT(glm::distance(upper->transform()->position(), Vector3(0, 5, 0)), 0.05f);
}

// An animated rig: kinematic limbs moved by their transforms, then turned dynamic one at a time
// or all together, as a figure going limp does.
TEST_F(CharacterJointTest, AJointBetweenKinematicLimbsHoldsOnceALimbTurnsDynamic) {
    struct Case {
        const char* name;
        bool upperToo;  // the upper limb (the figure's root limb, joined to nothing) goes limp as well
    };
    for (const Case& c : {Case{"lower only", false}, Case{"both", true}}) {
        GameObject* upper = Limb("Upper", {0, 5, 0});
        GameObject* lower = Limb("Lower", {0, 4, 0}, upper->transform());
        Body(upper)->SetIsKinematic(true);
        Body(lower)->SetIsKinematic(true);
        Join(lower, upper);
        // Animated for a while: the rig walks 2 units and the lower limb bends.
        for (int i = 0; i < 32; ++i) {
            upper->transform()->SetPosition({i / 16.0f, 5, 0});
            lower->transform()->SetLocalRotation(Math::Euler(i * 1.0f, 0, 0));
            Frames(1);
        }
        Body(lower)->SetIsKinematic(false);
        if (c.upperToo) Body(upper)->SetIsKinematic(false);
        Body(lower)->AddForce({6, 0, 2}, ForceMode::Impulse);
        for (int i = 0; i < 64; ++i) {
            Frames(1);
            const Vector3 upperEnd = upper->transform()->TransformPoint({0, -1, 0});
            ASSERT_LT(glm::distance(upperEnd, lower->transform()->position()), 0.05f) << c.name << ", step " << i;
        }
        // The pair falls as one; the limb alone hangs from the animated one, it does not float.
        EXPECT_LT(lower->transform()->position().y, c.upperToo ? 3.0f : 4.5f) << c.name;
        Object::DestroyImmediate(upper);
    }
}

TEST_F(CharacterJointTest, ALimbTurnedKinematicAgainFollowsItsTransformAndTheJointHoldsWhenLimpAgain) {
    GameObject* upper = Limb("Upper", {0, 5, 0});
    GameObject* lower = Limb("Lower", {0, 4, 0}, upper->transform());
    Join(lower, upper);
    Body(upper)->SetIsKinematic(true);
    Frames(32);  // the lower limb hangs from the animated upper one
    Body(lower)->SetIsKinematic(true);
    lower->transform()->SetLocalPositionAndRotation({0, -1, 0}, Quaternion(1, 0, 0, 0));
    upper->transform()->SetPosition({3, 6, 0});
    Frames(8);
    EXPECT_LT(glm::distance(Body(lower)->position(), Vector3(3, 5, 0)), 1e-4f);
    Body(lower)->SetIsKinematic(false);
    Body(lower)->AddForce({0, 0, 5}, ForceMode::Impulse);
    for (int i = 0; i < 64; ++i) {
        Frames(1);
        const Vector3 upperEnd = upper->transform()->TransformPoint({0, -1, 0});
        ASSERT_LT(glm::distance(upperEnd, lower->transform()->position()), 0.05f) << "step " << i;
    }
}

}  // namespace
}  // namespace Engine::Testing
