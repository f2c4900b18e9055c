/*
 * Exercises one rigid body at a time: a scene helper makes the body, the test calls a setter or a
 * push on it, Frames(n) runs n physics steps of 1/64 s, and the result is read back from the body,
 * its transform or a ray. Most bodies come from Floating, so that gravity adds nothing to the
 * effect being measured. What is read before any frame runs must have taken effect inside the call
 * itself; what is read after one has gone through a step. The later tests cover which colliders
 * belong to which body, and bodies that change kind or are cloned.
 */
#include "engine/physics/Rigidbody.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // A ball of `mass` kilograms at `position` that gravity leaves alone.
    Rigidbody* Floating(Vector3 position, float mass = 1.0f) {
        // The mass has to be above 0: Sphere adds a Rigidbody only then, and without one there is
        // no body to return.
        Rigidbody* body = Body(Sphere("Ball", position, 0.25f, mass));
        body->SetUseGravity(false);
        return body;
    }
};

struct FalloffCase {
    float distance, radius, expected;
};

TEST(ExplosionFalloff, FollowsOneMinusDistanceOverRadius) {
    // Inside the radius the strength falls in a straight line: 3 of 4 gives 1 − 0.75 = 0.25. At 9
    // of 4 the same formula would give −1.25, a pull, so it must stop at 0. A radius of 0 means no
    // falloff, and the division by it must not happen.
    const FalloffCase cases[] = {
        {0.0f, 4.0f, 1.0f}, {2.0f, 4.0f, 0.5f}, {3.0f, 4.0f, 0.25f},  {4.0f, 4.0f, 0.0f},
        {9.0f, 4.0f, 0.0f}, {3.0f, 0.0f, 1.0f}, {100.0f, 0.0f, 1.0f},
    };
    for (const FalloffCase& c : cases) {
        EXPECT_FLOAT_EQ(Rigidbody::ExplosionFalloff(c.distance, c.radius), c.expected)
            << "d = " << c.distance << ", R = " << c.radius;
    }
}

TEST_F(RigidbodyTest, ExplosionForcePushesAwayFromTheCentreForOneStep) {
    // Force 64 N on 1 kg for one 1/64 s step: a speed change of 1 unit/s at full strength.
    struct Case {
        Vector3 centre;
        float radius;
        Vector3 expected;
    };
    // The balls sit at the origin, so the push runs from each centre towards it: from (−2, 0, 0)
    // that is +x, with 1 − 2/4 = 0.5 of the 1 unit/s. At d = 0 there is no direction to take,
    // which is why up is expected.
    const Case cases[] = {
        {{0, 0, 0}, 4.0f, {0, 1, 0}},      // d = 0: full force, straight up
        {{-2, 0, 0}, 4.0f, {0.5f, 0, 0}},  // d = R/2: half
        {{0, 0, -4}, 4.0f, {0, 0, 0}},     // d = R: none
        {{0, -3, 0}, 0.0f, {0, 1, 0}},     // R = 0: full at any distance
    };
    for (const Case& c : cases) {
        Rigidbody* body = Floating({0, 0, 0});
        body->AddExplosionForce(64.0f, c.centre, c.radius);
        Frames(1);
        Vector3 v = body->velocity();
        EXPECT_NEAR(glm::distance(v, c.expected), 0.0f, 1e-4f)
            << "R " << c.radius << " v " << v.x << "," << v.y << "," << v.z;
        // A force still held after its step would be added again here, and 0.5 would become 1.0.
        Frames(1);
        EXPECT_NEAR(glm::distance(body->velocity(), v), 0.0f, 1e-5f) << "the force lasts one step";
        // The next case puts its ball at the same origin; two overlapping balls would push each
        // other apart and spoil the velocity.
        Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, ExplosionImpulseAndUpwardsModifier) {
    Rigidbody* body = Floating({3, 0, 0}, 2.0f);
    // Centre lifted down by 3: the push leans up at 45 degrees; 10 N·s × (1 − 3/6) on 2 kg.
    body->AddExplosionForce(10.0f, {0, 0, 0}, 6.0f, 3.0f, ForceMode::Impulse);
    // No frame runs in between: an impulse changes the velocity within the call, while a Force
    // waits for the step.
    Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 2.5f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(v.y, 2.5f / std::sqrt(2.0f), 1e-4f);
}

TEST_F(RigidbodyTest, APushRightAfterLeavingKinematicIsNotLost) {
    Rigidbody* body = Floating({0, 5, 0}, 2.0f);
    body->SetIsKinematic(true);
    Frames(2);
    body->SetIsKinematic(false);
    // No step separates this from the switch above, so the body must already answer to pushes when
    // SetIsKinematic returns.
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);  // a ragdoll's blast comes in the same call
    Frames(1);
    EXPECT_NEAR(body->velocity().x, 3.0f, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsTheyShould) {
    struct Case {
        ForceMode mode;
        float amount;
        float expectedSpeed;  // on 2 kg after one 1/64 s step
    };
    // Force divides by mass and is spread over the step: 64 / 2 / 64 = 0.5. Acceleration leaves
    // out the mass: 64 / 64 = 1. Impulse leaves out the time: 2 / 2 = 1. VelocityChange leaves out
    // both.
    const Case cases[] = {
        {ForceMode::Force, 64.0f, 0.5f},
        {ForceMode::Acceleration, 64.0f, 1.0f},
        {ForceMode::Impulse, 2.0f, 1.0f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Floating({0, 0, 0}, 2.0f);
        body->AddForce({c.amount, 0, 0}, c.mode);
        Frames(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPositionAlsoSpins) {
    Rigidbody* body = Floating({0, 0, 0});
    // The torque is (1, 0, 0) × (0, 0, 64) = (0, −64, 0). The offset does not weaken the straight
    // push: 64 / 1 / 64 = 1 unit/s along z.
    body->AddForceAtPosition({0, 0, 64}, {1, 0, 0}, ForceMode::Force);
    Frames(1);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    EXPECT_LT(body->angularVelocity().y, -0.1f);  // pushed +z at +x turns about -y
}

TEST_F(RigidbodyTest, TorqueAccelerationIgnoresInertia) {
    Rigidbody* body = Floating({0, 0, 0}, 5.0f);
    body->SetAngularDrag(0.0f);
    // 64 rad/s² for 1/64 s is 1 rad/s. Taken as a plain torque on this ball, whose inertia is 0.4
    // × 5 × 0.25² = 0.125, it would give 8. Angular drag is switched off above so that it takes no
    // share.
    body->AddTorque({0, 64, 0}, ForceMode::Acceleration);
    Frames(1);
    EXPECT_NEAR(body->angularVelocity().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDtDragEachStep) {
    Rigidbody* body = Floating({0, 0, 0});
    body->SetDrag(2.0f);
    body->SetVelocity({1, 0, 0});
    Frames(4);
    // Each step multiplies the speed by 64/66, which leaves about 0.8842 after four. Exponential
    // decay would leave about 0.8825, and the tolerance is tight enough to tell them apart.
    EXPECT_NEAR(body->velocity().x, std::pow(1.0f / (1.0f + 2.0f / 64.0f), 4.0f), 1e-4f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    // Not a Floating body: gravity has to pull on it for the frozen y to mean anything.
    Rigidbody* body = Body(Sphere("Ball", {0, 5, 0}, 0.5f, 1.0f));
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddTorque({10, 10, 10}, ForceMode::Impulse);
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Frames(32);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-5f);
    // The free axis still moves: 32 steps are half a second, so about 0.5 units at 1 unit/s.
    EXPECT_GT(body->position().x, 0.4f);
    EXPECT_LT(Math::Angle(body->rotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody* body = Floating({0, 0, 0});
    Frames(1);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Frames(8);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    // Checked before the next step: the push itself wakes the body.
    EXPECT_FALSE(body->IsSleeping());
    Frames(1);
    EXPECT_GT(body->position().x, 0.0f);
}

TEST_F(RigidbodyTest, PositionAndRotationTeleportAtOnce) {
    Rigidbody* body = Floating({0, 0, 0});
    Frames(1);
    body->SetPosition({1, 2, 3});
    body->SetRotation(Math::Euler(0, 90, 0));
    // No frame has run since the setters, so transform, body and ray queries must all agree
    // already, and turning the body must not have moved it.
    EXPECT_EQ(body->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(glm::distance(body->position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_TRUE(Physics::Raycast({1, 10, 3}, {0, -1, 0}, 10.0f));
}

TEST_F(RigidbodyTest, MassMustBePositive) {
    LogCapture log;
    Rigidbody* body = Floating({0, 0, 0}, 3.0f);
    body->SetMass(0.0f);
    body->SetMass(-1.0f);
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains("mass"));
}

TEST_F(RigidbodyTest, CollidersOfTheObjectAndItsChildrenFormOneCompoundBody) {
    GameObject* dumbbell = Box("Dumbbell", {0, 5, 0}, {1, 1, 1}, 2.0f);
    GameObject* end = Box("End", {2, 5, 0}, {1, 1, 1});
    end->transform()->SetParent(dumbbell->transform());
    GameObject* loose = Box("Loose", {-3, 5, 0}, {1, 1, 1}, 1.0f);  // has its own body
    loose->transform()->SetParent(dumbbell->transform());
    Rigidbody* body = Body(dumbbell);
    // End has no mass and so no body of its own; once parented it belongs to the body above it.
    // Loose keeps its own body and adds nothing to the dumbbell's centre of mass.
    EXPECT_EQ(end->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), Body(loose));
    // Equal volumes: the centre of mass is midway.
    EXPECT_NEAR(glm::distance(body->worldCenterOfMass(), Vector3(1, 5, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(body->centerOfMass(), Vector3(1, 0, 0)), 0.0f, 1e-5f);

    // It lands on a roof on both boxes, level, and rays hit each part by its own collider.
    Box("Roof", {1, 0, 0}, {10, 1, 10});
    // Held in x and z, it comes straight down, so the rays at x = 2 and x = 0 still meet the right
    // boxes.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    Frames(64 * 3);
    EXPECT_NEAR(dumbbell->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(end->transform()->position().y, 1.0f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), end->GetComponent<Collider>());
    // The collider names the part that was hit, but rigidbody and transform name the body that
    // owns it.
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(hit.transform.Get(), dumbbell->transform());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), dumbbell->GetComponent<Collider>());
}

TEST_F(RigidbodyTest, ChildColliderMovedWithinItsBodyMovesInTheShape) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, 1.0f);
    Body(crate)->SetUseGravity(false);
    GameObject* lid = Box("Lid", {0, 5, 0}, {1, 0.2f, 1});
    lid->transform()->SetParent(crate->transform());
    lid->transform()->SetLocalPosition({0, 0, 3});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Lid");
    lid->transform()->SetLocalPosition({0, 0, -3});
    Frames(1);
    // The lid now spans z −3.5 to −2.5 and the crate −0.5 to 0.5, so a hit at z = 3 could only
    // come from a copy left at the old place.
    EXPECT_FALSE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, 20.0f));
    ASSERT_TRUE(Physics::Raycast({0, 10, -3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Lid");
}

TEST_F(RigidbodyTest, AddingABodyLaterTakesOverTheStaticColliders) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Frames(4);
    EXPECT_EQ(crate->transform()->position().y, 5.0f);
    crate->AddComponent<Rigidbody>();
    Frames(16);
    EXPECT_LT(crate->transform()->position().y, 5.0f);
    // Only the body goes. The collider must become static again where the fall left it, which the
    // unchanged position and the ray below confirm.
    Object::DestroyImmediate(Body(crate));
    Vector3 stopped = crate->transform()->position();
    Frames(16);
    EXPECT_EQ(crate->transform()->position(), stopped);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 10.0f));
}

TEST_F(RigidbodyTest, GoingLimpFromKinematicStartsAtRest) {
    Rigidbody* limb = Body(Box("Limb", {0, 5, 0}, {0.2f, 1, 0.2f}, 1.0f));
    limb->SetIsKinematic(true);
    Frames(8);
    // One unit in one step amounts to 64 units/s. None of it may show as velocity or carry over
    // once the limb is dynamic, so the first free step adds gravity's 9.81 / 64 alone.
    limb->transform()->SetPosition({0, 6, 0});
    Frames(1);
    EXPECT_EQ(limb->velocity(), Vector3(0.0f));
    limb->SetIsKinematic(false);
    Frames(1);
    EXPECT_NEAR(limb->velocity().y, -9.81f / 64.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ClonedBodyCopiesItsSettingsAndSimulatesOnItsOwn) {
    GameObject* original = Sphere("Ball", {0, 10, 0}, 0.5f, 4.0f);
    Body(original)->SetDrag(0.5f);
    Body(original)->SetUseGravity(false);
    GameObject* clone = Instantiate(original);
    Rigidbody* body = Body(clone);
    EXPECT_EQ(body->mass(), 4.0f);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(body->useGravity());
    // The clone starts inside the original; moved 5 units off before any step, the two never
    // touch, and the original's velocity can be compared with exact zero.
    clone->transform()->SetPosition({5, 10, 0});
    body->SetVelocity({1, 0, 0});
    Frames(8);
    EXPECT_EQ(Body(original)->velocity(), Vector3(0.0f));
    EXPECT_GT(clone->transform()->position().x, 5.0f);
}

}  // namespace
}  // namespace Engine::Testing
