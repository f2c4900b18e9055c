/*
 * Checks which trigger and collision messages objects receive, in what order and how often.
 * Fixtures place colliders with Recorder components, the tests move, disable or fire them and run
 * frames, and the recorded event strings are then compared. An event names the other side's
 * object, so both logs of a pair can be checked against each other. Overlaps are found by a
 * physics step, whereas disabling or deactivating a collider must send the exit at once, without a
 * frame.
 */
#include "engine/physics/ContactTracker.h"

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class ContactTrackerTest : public PhysicsTest {
protected:
    // A trigger without a body (a background building) and a static roof to its right.
    void SetUp() override {
        PhysicsTest::SetUp();
        roof = Box("Roof", {10, 0, 0}, {4, 1, 4});
        building = Box("Building", {0, 0, 0}, {2, 2, 2});
        building->GetComponent<BoxCollider>()->SetIsTrigger(true);
        buildingLog = building->AddComponent<Recorder>();
        roofLog = roof->AddComponent<Recorder>();
    }
    GameObject* roof = nullptr;
    GameObject* building = nullptr;
    Recorder* buildingLog = nullptr;
    Recorder* roofLog = nullptr;
};

TEST_F(ContactTrackerTest, StaticTriggerMovedByItsTransformEntersAndExitsAStaticCollider) {
    // The building spans x -1..1 and the roof 8..12, so there is nothing to report yet. Neither
    // has a body, so the pair can only be noticed through the trigger's moved transform.
    Frames(2);
    EXPECT_TRUE(buildingLog->events.empty());
    building->transform()->SetPosition({8, 0, 0});  // overlaps the roof (x 8..12) by 1
    Frames(1);
    EXPECT_EQ(buildingLog->events, std::vector<std::string>{"enter Roof"});
    EXPECT_EQ(roofLog->events, std::vector<std::string>{"enter Building"});
    Frames(10);  // still inside: nothing more
    EXPECT_EQ(buildingLog->events.size(), 1u);
    building->transform()->SetPosition({4, 0, 0});
    Frames(1);
    EXPECT_EQ(buildingLog->events, (std::vector<std::string>{"enter Roof", "exit Roof"}));
    EXPECT_EQ(roofLog->events, (std::vector<std::string>{"enter Building", "exit Building"}));
}

TEST_F(ContactTrackerTest, TriggerSlidingStepByStepAcrossARoofEntersOnceAndExitsOnce) {
    // The building goes from x 0 to 19.9. With a half width of 1 it meets the roof near x 7 and
    // leaves it near x 13, so the slide ends well clear and the exit is due within the loop.
    for (int i = 0; i < 200; ++i) {
        building->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(buildingLog->events, (std::vector<std::string>{"enter Roof", "exit Roof"}));
}

TEST_F(ContactTrackerTest, ExitIsSentWhenTheOtherSideIsDisabledDeactivatedOrDestroyed) {
    building->transform()->SetPosition({9, 0, 0});
    Frames(1);
    ASSERT_EQ(buildingLog->events.size(), 1u);

    roof->GetComponent<BoxCollider>()->SetEnabled(false);
    // Read before any frame runs: the exit comes from the disabling itself. The enter after
    // enabling again is different, since it takes a step to find the overlap.
    EXPECT_EQ(buildingLog->events.back(), "exit Roof");
    roof->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(buildingLog->events.back(), "enter Roof");

    roof->SetActive(false);
    EXPECT_EQ(buildingLog->events.back(), "exit Roof");
    roof->SetActive(true);
    Frames(1);
    EXPECT_EQ(buildingLog->events.back(), "enter Roof");

    // Unlike the two cases above, a frame runs before the exit is checked. The roof's pointers
    // must not be used from here on, so only the building's log is read.
    Object::Destroy(roof);
    Frames(1);
    EXPECT_EQ(buildingLog->events.back(), "exit Roof");
    // Three enters and three exits, so none of the three ways of leaving sent its exit twice.
    EXPECT_EQ(buildingLog->events.size(), 6u);
    // A pair left behind here would still refer to the destroyed roof.
    EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), 0u);
}

TEST_F(ContactTrackerTest, DeactivatedTriggerTellsTheOtherSideButHearsNothingItself) {
    building->transform()->SetPosition({9, 0, 0});
    Frames(1);
    building->SetActive(false);
    EXPECT_EQ(roofLog->events.back(), "exit Building");
    // Only the first enter is in its log: an inactive object gets no message, not even about its
    // own leaving.
    EXPECT_EQ(buildingLog->events.size(), 1u);
}

// Waits for the next physics step and notes when it resumed among the trigger news.
Routine NoteAfterStep(Recorder* log) {
    co_await WaitForFixedUpdate{};
    log->events.push_back("resumed");
}

TEST_F(ContactTrackerTest, RoutineWaitingForThePhysicsStepResumesAfterItsEvents) {
    // The routine writes to the same log as the trigger messages, so the order of the strings
    // shows which came first. It is started before the step so that it is already waiting when the
    // overlap is found.
    buildingLog->StartCoroutine(NoteAfterStep(buildingLog));
    building->transform()->SetPosition({9, 0, 0});
    Frames(1);
    EXPECT_EQ(buildingLog->events, (std::vector<std::string>{"enter Roof", "resumed"}));
}

TEST_F(ContactTrackerTest, TriggerOnAChildOfABodyAlsoTellsTheBodysObject) {
    GameObject* zombie = Box("Zombie", {0, 5, 0}, {1, 1, 1}, 1.0f);
    Body(zombie)->SetIsKinematic(true);
    Recorder* zombieLog = zombie->AddComponent<Recorder>();
    GameObject* reach = Sphere("Reach", {0, 0, 0}, 1.0f);
    // Passing false keeps the local position {0, 0, 0}, which centres the sphere on the zombie. It
    // therefore overlaps the zombie's own box from the first step.
    reach->transform()->SetParent(zombie->transform(), false);
    reach->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Frames(1);
    EXPECT_TRUE(zombieLog->events.empty());  // never with its own body
    EXPECT_EQ(reach->GetComponent<Collider>()->attachedRigidbody(), Body(zombie));
    zombie->transform()->SetPosition({9, 0, 0});
    Frames(1);
    // The sphere now spans x 8..10 and reaches the roof. The zombie's solid box overlaps the roof
    // too, but a kinematic body against a static collider adds no message, so one event remains.
    EXPECT_EQ(zombieLog->events, (std::vector<std::string>{"enter Roof"}));
    // The roof is told of the trigger's own object, not of the object that carries the body.
    EXPECT_EQ(roofLog->events, (std::vector<std::string>{"enter Reach"}));
}

TEST_F(ContactTrackerTest, KinematicBodyInATriggerIsReportedWithItsBody) {
    Collider* seen = nullptr;
    struct Catcher : Recorder {
        // A local struct cannot capture the test's variables, so the result goes out through this
        // pointer. It must be set before the first frame, because the handler writes through it
        // unchecked.
        Collider** out = nullptr;
        void OnTriggerEnter(Collider& other) override { *out = &other; }
    };
    auto* catcher = building->AddComponent<Catcher>();
    catcher->out = &seen;
    GameObject* zombie = Box("Zombie", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Body(zombie)->SetIsKinematic(true);
    Frames(1);
    // Stops the test here if no enter arrived, since the next lines dereference the pointer.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->attachedRigidbody(), Body(zombie));
    EXPECT_TRUE(seen->attachedRigidbody()->isKinematic());
}

// A kinematic body (an animated limb) only files its box again when it leaves its padded box,
// and is then searched against the triggers and dynamic bodies alone: walking through a trigger
// it still enters once, where the two meet, and exits once.
TEST_F(ContactTrackerTest, AKinematicBodyWalkingThroughATriggerEntersWhereTheyMeetAndExitsOnce) {
    GameObject* zombie = Box("Zombie", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Body(zombie)->SetIsKinematic(true);
    Frames(1);
    float enteredAt = 0.0f;
    for (int i = 0; i <= 180; ++i) {
        const float x = -3.0f + 0.05f * static_cast<float>(i);
        zombie->transform()->SetPosition({x, 0, 0});
        Frames(1);
        // Zero means "not entered yet". That works because the expected position is about -1.25,
        // away from zero. The walk ends at x 6, short of the roof, so no other object can add
        // events.
        if (enteredAt == 0.0f && !buildingLog->events.empty()) enteredAt = x;
    }
    EXPECT_EQ(buildingLog->events, (std::vector<std::string>{"enter Zombie", "exit Zombie"}));
    EXPECT_NEAR(enteredAt, -1.25f, 0.1f);  // the faces meet: trigger from -1, zombie half 0.25
}

class BulletHitTest : public PhysicsTest {
protected:
    // A small fast sphere fired along +x at a thin plane (0.01 units thick) 10 units away.
    GameObject* Fire(float speed) {
        plane = Box("Plane", {10, 0, 0}, {0.01f, 4, 4});
        GameObject* bullet = Sphere("Bullet", {0, 0, 0}, 0.05f, 0.1f);
        Rigidbody* body = Body(bullet);
        // Without gravity the bullet stays on the x axis and keeps its speed until it hits, which
        // the exact relative velocity check relies on.
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body->SetVelocity({speed, 0, 0});
        log = bullet->AddComponent<Recorder>();
        return bullet;
    }
    GameObject* plane = nullptr;
    Recorder* log = nullptr;
};

TEST_F(BulletHitTest, FastBulletDoesNotPassAThinPlaneAndReportsOneHit) {
    GameObject* bullet = Fire(100.0f);  // 1.5625 units a step
    Frames(20);
    EXPECT_LT(bullet->transform()->position().x, 10.0f);
    ASSERT_EQ(log->events, std::vector<std::string>{"hit Plane"});
    const Collision& c = log->collisions.front();
    EXPECT_EQ(c.collider.Get(), plane->GetComponent<Collider>());
    EXPECT_EQ(c.gameObject.Get(), plane);
    // The plane has no body, so the collision carries a null rigidbody while its collider, object
    // and transform are still filled in.
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    EXPECT_EQ(c.transform.Get(), plane->transform());
    // The plane stands still: the impact speed seen from the bullet is minus its own.
    EXPECT_NEAR(c.relativeVelocity.x, -100.0f, 1e-3f);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).point.x, 9.995f, 0.01f);  // on the plane's near face
    EXPECT_NEAR(c.GetContact(0).normal.x, -1.0f, 1e-3f);  // from the plane towards the bullet
    EXPECT_EQ(c.GetContact(0).thisCollider.Get(), bullet->GetComponent<Collider>());
}

TEST_F(BulletHitTest, DiscreteBulletPassesAThinPlaneUnnoticed) {
    GameObject* bullet = Fire(100.0f);
    // Changed after Fire but before the first frame, so the whole flight is discrete. Six steps
    // bring the bullet to x 9.375 and the seventh to 10.9375. With radius 0.05 it touches the
    // plane at neither place.
    Body(bullet)->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    Frames(20);
    EXPECT_GT(bullet->transform()->position().x, 10.0f);
    EXPECT_TRUE(log->events.empty());
}

// A slow ball rolling into the joint between two walls touches both in the same step.
class TwoContactsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The walls share a face at z 0 and their near faces lie at x 10. The ball's front starts
        // at 9.95 on that seam, and at 1/64 unit a step it arrives in the fourth step, well within
        // the 16 frames the tests run.
        left = Box("Left", {10.5f, 0, 0.5f}, {1, 1, 1});
        right = Box("Right", {10.5f, 0, -0.5f}, {1, 1, 1});
        leftLog = left->AddComponent<Recorder>();
        rightLog = right->AddComponent<Recorder>();
        ball = Sphere("Ball", {9.85f, 0, 0}, 0.1f, 1.0f);
        Body(ball)->SetUseGravity(false);
        Body(ball)->SetVelocity({1, 0, 0});
        ballLog = ball->AddComponent<Recorder>();
    }
    GameObject *left = nullptr, *right = nullptr, *ball = nullptr;
    Recorder *leftLog = nullptr, *rightLog = nullptr, *ballLog = nullptr;
};

TEST_F(TwoContactsTest, BothContactsOfOneStepAreReported) {
    Frames(16);
    ASSERT_EQ(ballLog->events.size(), 2u);
    // Equal step numbers show that neither contact was put off to a later step.
    EXPECT_EQ(ballLog->hitSteps[0], ballLog->hitSteps[1]);
    EXPECT_EQ(leftLog->events, std::vector<std::string>{"hit Ball"});
    EXPECT_EQ(rightLog->events, std::vector<std::string>{"hit Ball"});
}

TEST_F(TwoContactsTest, ReceiverThatDeactivatesItselfHearsOnlyItsFirstHitWhileBothWallsHearTheirs) {
    // A bullet returning to its pool on its first hit: the wall of its second contact, still
    // active, hears its enter all the same.
    ballLog->onCollision = [this](const Collision&) { ball->SetActive(false); };
    Frames(16);
    ASSERT_EQ(ballLog->events.size(), 1u);
    EXPECT_EQ(leftLog->events, std::vector<std::string>{"hit Ball"});
    EXPECT_EQ(rightLog->events, std::vector<std::string>{"hit Ball"});
}

TEST_F(TwoContactsTest, AWallThatDeactivatesItselfOnItsHitLeavesTheBallHearingBoth) {
    // The handler runs while the step's messages are being delivered, so the wall goes inactive
    // halfway through. The ball must still hear of both contacts, and the other wall of its own.
    leftLog->onCollision = [this](const Collision&) { left->SetActive(false); };
    Frames(16);
    EXPECT_EQ(ballLog->events.size(), 2u);
    EXPECT_EQ(leftLog->events, std::vector<std::string>{"hit Ball"});
    EXPECT_EQ(rightLog->events, std::vector<std::string>{"hit Ball"});
}

TEST_F(ContactTrackerTest, FallingBodyReportsOneCollisionWhileItRests) {
    GameObject* crate = Box("Crate", {10, 3, 0}, {1, 1, 1}, 2.0f);
    Recorder* crateLog = crate->AddComponent<Recorder>();
    // Three seconds at 64 steps a second: time to fall 2 units and then lie on the roof, where the
    // lasting contact must not be reported again.
    Frames(64 * 3);
    ASSERT_EQ(crateLog->events, std::vector<std::string>{"hit Roof"});
    EXPECT_EQ(roofLog->events, std::vector<std::string>{"hit Crate"});
    const Collision& c = crateLog->collisions.front();
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    EXPECT_GT(c.relativeVelocity.y, 5.0f);  // the roof comes up at the falling crate
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);  // midway into the first step's overlap
    const Collision& seenByRoof = roofLog->collisions.front();
    EXPECT_EQ(seenByRoof.rigidbody.Get(), Body(crate));
    // The two sides get mirrored views of one impact: the normal and relative velocity change
    // sign, and the rigidbody is the crate's instead of null.
    EXPECT_NEAR(seenByRoof.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByRoof.relativeVelocity.y, -5.0f);
}

TEST_F(ContactTrackerTest, IgnoredLayersNeitherCollideNorReport) {
    roof->SetLayer(8);
    GameObject* crate = Box("Crate", {10, 3, 0}, {1, 1, 1}, 2.0f);
    crate->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Frames(64);
    // At y -1 the crate's top is level with the roof's underside, so anything lower has passed
    // right through.
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    EXPECT_TRUE(roofLog->events.empty());
}

}  // namespace
}  // namespace Engine::Testing
