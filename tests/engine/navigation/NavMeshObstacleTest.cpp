/*
 * Checks how box obstacles cut holes in a baked navigation mesh, and how paths and agents react.
 * Each test starts from one baked roof with a crate in its middle, changes the crate or the mesh,
 * and then steps frames. Changes to the crate's carving reach the mesh in a step, so a Frames call
 * has to stand between a change and the Walkable or path checks that depend on it. Walkable probes
 * single points, StraightAcross asks for a path along the middle line, and RunUntil drives a real
 * agent over the result.
 */
#include <cmath>

#include "NavigationTestScene.h"

namespace Engine::Testing {
namespace {

class NavMeshObstacleTest : public NavigationTest {
protected:
    // A wide roof (x -10..10, z -8..8) with a crate-sized box standing in its middle.
    void SetUp() override {
        // The base SetUp comes first, since Bake and MakeObstacle both need the running engine.
        // The crate's centre lies 1 above the roof and its height is 2, so it stands exactly on
        // the roof, spanning x and z from -2 to 2.
        NavigationTest::SetUp();
        Bake({Roof(0, 0, 20, 16)});
        crate = MakeObstacle({0, kRoofTop + 1.0f, 0}, {4, 2, 4});
    }

    // Tests the bare box without the agent radius, and ignores height.
    static bool InsideCrate(Vector3 p) { return std::fabs(p.x) < 2.0f && std::fabs(p.z) < 2.0f; }

    // A complete path with just two corners, start and end, is an unbroken line along z = 0. A
    // detour round the crate adds corners, so this is false while the middle is carved.
    bool StraightAcross() {
        NavMeshPath path;
        return world().CalculatePath({-8, kRoofTop, 0}, {8, kRoofTop, 0}, NavMesh::AllAreas, path) &&
               path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
    }

    NavMeshObstacle* crate = nullptr;
};

TEST_F(NavMeshObstacleTest, EnabledObstacleCarvesAtTheNextStepWidenedByTheAgentRadius) {
    EXPECT_FALSE(crate->isCarved());
    // The obstacle exists already, but no step has run since the bake, so the ground under it is
    // still whole.
    EXPECT_TRUE(Walkable({0, kRoofTop, 0}));
    Frames(1);
    EXPECT_TRUE(crate->isCarved());
    EXPECT_EQ(world().obstacleCount(), 1);
    EXPECT_FALSE(Walkable({0, kRoofTop, 0}));
    // The hole reaches 2 + 0.4 = 2.4 from the centre: 2.2 falls inside it and 2.8 outside.
    EXPECT_FALSE(Walkable({2.2f, kRoofTop, 0}));  // within the baked radius (0.4) of the side
    EXPECT_TRUE(Walkable({2.8f, kRoofTop, 0}));
    EXPECT_FALSE(StraightAcross());
}

TEST_F(NavMeshObstacleTest, AgentsGoAroundAndNeverEnterTheBox) {
    Frames(1);
    NavMeshPath path;
    ASSERT_TRUE(world().CalculatePath({-8, kRoofTop, 0}, {8, kRoofTop, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    bool around = false;
    // The start and end have z = 0, so a corner at 2 or more can only come from the way round the
    // crate's side.
    for (const Vector3& c : path.corners) around = around || std::fabs(c.z) >= 2.0f;
    EXPECT_TRUE(around);

    NavMeshAgent* agent = MakeAgent({-8, kRoofTop, 0});
    ASSERT_TRUE(agent->SetDestination({8, kRoofTop, 0}));
    // The position is checked after every frame, not just at the end, so cutting a corner of the
    // box for a single frame fails too.
    EXPECT_TRUE(RunUntil(
        [&] { return Arrived(*agent); }, 640,
        [&] { ASSERT_FALSE(InsideCrate(agent->transform()->position())) << agent->transform()->position().x; }));
    EXPECT_NEAR(agent->transform()->position().x, 8.0f, 0.01f);
}

TEST_F(NavMeshObstacleTest, DisablingOrDestroyingTheObstacleGivesTheGroundBack) {
    Frames(1);
    ASSERT_FALSE(StraightAcross());
    crate->SetEnabled(false);
    // The flag drops at once, but the ground returns only with the next step.
    EXPECT_FALSE(crate->isCarved());
    Frames(1);
    EXPECT_TRUE(StraightAcross());
    crate->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(StraightAcross());
    // This destroys the component along with its object, so crate must not be used after this
    // line. The count falls at once, while the mesh again needs a step.
    Object::DestroyImmediate(crate->gameObject());
    EXPECT_EQ(world().obstacleCount(), 0);
    Frames(1);
    EXPECT_TRUE(StraightAcross());
}

TEST_F(NavMeshObstacleTest, AgentWalksStraightThroughOnceTheObstacleIsGone) {
    Frames(1);
    NavMeshAgent* agent = MakeAgent({-8, kRoofTop, 0});
    ASSERT_TRUE(agent->SetDestination({8, kRoofTop, 0}));
    // Lets the agent set out on a path planned round the crate before the crate goes away.
    Frames(32);
    crate->SetEnabled(false);
    // Measured only from the moment the obstacle is gone. A path round the old hole would swing
    // out to about 2 + 0.4 = 2.4.
    float widest = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 640,
                         [&] { widest = std::max(widest, std::fabs(agent->transform()->position().z)); }));
    // Its path was rebuilt through the freed ground rather than round the old hole.
    EXPECT_LT(widest, 2.0f + 0.4f);
    ASSERT_TRUE(agent->SetDestination({-8, kRoofTop, 0}));
    // Reset so the sideways swing of the first leg doesn't count. The way back is planned on whole
    // ground and should stay on the line z = 0.
    widest = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 640,
                         [&] { widest = std::max(widest, std::fabs(agent->transform()->position().z)); }));
    EXPECT_LT(widest, 0.1f);
}

// An enabled obstacle with carving off leaves no hole, and switching carving on again takes effect
// at the next step.
TEST_F(NavMeshObstacleTest, CarvingOffLeavesTheMeshWhole) {
    crate->SetCarving(false);
    Frames(1);
    EXPECT_FALSE(crate->isCarved());
    EXPECT_TRUE(StraightAcross());
    crate->SetCarving(true);
    Frames(1);
    EXPECT_FALSE(StraightAcross());
}

TEST_F(NavMeshObstacleTest, MovedObstacleCarvesAtItsNewPlace) {
    Frames(1);
    crate->transform()->SetPosition({0.05f, kRoofTop + 1.0f, 0});  // within the move threshold
    Frames(1);
    // The big move follows a tiny one, so the old hole must close and the new one open whatever
    // the tiny move did.
    crate->transform()->SetPosition({6, kRoofTop + 1.0f, 4});
    Frames(1);
    EXPECT_TRUE(Walkable({0, kRoofTop, 0}));
    EXPECT_FALSE(Walkable({6, kRoofTop, 4}));
    // The box shrinks from x 4..8 to 5.5..6.5, and the radius widens the hole to 5.1..6.9. So 7.7,
    // inside the old box, is free again, while 6.7 is still blocked.
    crate->SetSize({1, 2, 1});
    Frames(1);
    EXPECT_TRUE(Walkable({7.7f, kRoofTop, 4}));
    EXPECT_FALSE(Walkable({6.7f, kRoofTop, 4}));
}

TEST_F(NavMeshObstacleTest, TurnedObstacleCarvesItsTurnedFootprint) {
    crate->SetSize({8, 2, 1});  // a plank along its local x
    struct Case {
        float yawDegrees;
        Vector3 carved, free;
    };
    // At 45 degrees a point 3 units out along a diagonal has x and z of 3 / sqrt(2), about 2.12.
    // One diagonal runs along the plank, the other across it.
    const float d = 3.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {0.0f, {3, kRoofTop, 0}, {0, kRoofTop, 3}},
        {90.0f, {0, kRoofTop, -3}, {3, kRoofTop, 0}},  // +Y turns local x towards -z
        {45.0f, {d, kRoofTop, -d}, {d, kRoofTop, d}},
    };
    // The plank reaches 4 along its length but only 0.5 + 0.4 = 0.9 across, so a point 3 units out
    // is carved lengthwise and free crosswise. Each turn also has to close the hole of the turn
    // before.
    for (const Case& c : cases) {
        crate->transform()->SetEulerAngles({0, c.yawDegrees, 0});
        Frames(1);
        EXPECT_FALSE(Walkable(c.carved)) << c.yawDegrees;
        EXPECT_TRUE(Walkable(c.free)) << c.yawDegrees;
    }
    // Tipped over onto its end it stands upright: only the axis-aligned box around it is carved.
    crate->transform()->SetEulerAngles({0, 0, 90});
    // Upright, the plank is 2 wide in x, so its hole ends at 1 + 0.4 = 1.4 and the point at x = 3
    // is free.
    Frames(1);
    EXPECT_FALSE(Walkable({0, kRoofTop, 0}));
    EXPECT_TRUE(Walkable({3, kRoofTop, 0}));
}

TEST_F(NavMeshObstacleTest, RebakeCarvesTheObstaclesAgain) {
    Frames(1);
    Bake({Roof(0, 0, 20, 16)});
    // No frame runs after the bake: Build itself has to cut the holes of obstacles that already
    // exist.
    EXPECT_TRUE(crate->isCarved());
    EXPECT_FALSE(Walkable({0, kRoofTop, 0}));
}

TEST_F(NavMeshObstacleTest, ObstaclesBeyondTheLimitAreRefusedOnce) {
    NavMeshBuildSettings settings;
    settings.maxObstacles = 1;
    Bake({Roof(0, 0, 20, 16)}, settings);
    // Created after the bake, so it counts only what the second obstacle causes.
    LogCapture log;
    NavMeshObstacle* second = MakeObstacle({6, kRoofTop + 1.0f, 0}, {1, 2, 1});
    // Several steps run while the second obstacle is still waiting, to show that the error isn't
    // repeated each frame.
    Frames(8);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("maxObstacles"));
    EXPECT_TRUE(crate->isCarved());
    EXPECT_FALSE(second->isCarved());
    crate->SetEnabled(false);  // makes room
    // The refused obstacle is taken up without being touched, once the crate has freed the only
    // place.
    Frames(1);
    EXPECT_TRUE(second->isCarved());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(NavMeshObstacleTest, ObstacleAcrossTheBridgeBlocksTheWayUntilItGoes) {
    Bake(TwoRoofsAndBridge());
    // The crate covers x 6..10 and z -2..2, wider than the bridge's z -1..1, so no way is left
    // past it.
    crate->transform()->SetPosition({8, kRoofTop + 1.0f, 0});
    Frames(1);
    NavMeshPath path;
    // The call still returns true; only the status tells that the goal can't be reached.
    ASSERT_TRUE(world().CalculatePath({0, kRoofTop, 0}, {16, kRoofTop, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    ASSERT_TRUE(agent->SetDestination({16, kRoofTop, 0}));
    // Arrived also holds at the end of a partial path, so this waits until the agent has stopped
    // before the crate.
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 640,
                         [&] {
                             ASSERT_LT(agent->transform()->position().x, 6.0f);  // stops short of the crate
                         }));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);

    crate->SetEnabled(false);  // the waiting agent finds the way open by itself
    // Arrived is already true for the waiting agent, so the position is needed as well, or the
    // loop would end before it moved.
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent) && agent->transform()->position().x > 15.9f; }, 640));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace Engine::Testing
