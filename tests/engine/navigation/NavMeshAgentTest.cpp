/*
 * Runs navigation agents on small baked roofs and checks how they join the mesh, walk, brake,
 * turn, and leave it. A typical test bakes first, creates an agent, sets a destination and then
 * steps frames, since movement happens as frames run and not inside the setters. The agent and its
 * transform drive each other: the agent writes the position while enabled, yet a position set by
 * hand is taken up on the next frame. Later tests cover crowds, repeatable runs and cloning.
 */
#include <cmath>

#include "NavigationTestScene.h"

namespace Engine::Testing {
namespace {

class NavMeshAgentTest : public NavigationTest {
protected:
    // On a long roof (x -15..15), an agent at x = -12 heading for x = 12.
    NavMeshAgent* WalkerOnLongRoof() {
        Bake({Roof(0, 0, 30, 10)});
        NavMeshAgent* agent = MakeAgent({-12, kRoofTop, 0});
        EXPECT_TRUE(agent->SetDestination({12, kRoofTop, 0}));
        return agent;
    }
};

// Counted in frames, at 64 frames to the second.
constexpr int kTenSeconds = 640;

TEST_F(NavMeshAgentTest, EnablingPlacesTheAgentOnTheNearestPolygon) {
    Bake(TwoRoofsAndBridge());
    // Starts 1.5 units above the roof, so placement has to pull it down to the surface while
    // leaving x as it was.
    NavMeshAgent* agent = MakeAgent({1, kRoofTop + 1.5f, 2});
    EXPECT_TRUE(agent->isOnNavMesh());
    const Vector3 p = agent->transform()->position();
    EXPECT_NEAR(p.y, kRoofTop, kHeightError);
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(world().agentCount(), 1);
}

TEST_F(NavMeshAgentTest, AgentCrossesFromOneRoofToTheOtherOverTheBridge) {
    Bake(TwoRoofsAndBridge());
    NavMeshAgent* agent = MakeAgent({-3, kRoofTop, 3});
    ASSERT_TRUE(agent->SetDestination({19, kRoofTop, -3}));
    // No frame has run since the request, so the path is still waiting to be worked out.
    EXPECT_TRUE(agent->pathPending());
    Transform* t = agent->transform();
    bool crossed = false;
    // The last lambda checks the walk as it goes on. An ASSERT inside it leaves just the lambda,
    // not the test, which is why the outcome is kept in arrived and checked afterwards.
    const bool arrived = RunUntil([&] { return Arrived(*agent); }, kTenSeconds * 2,
                                  [&] {
                                      const Vector3 p = t->position();
                                      ASSERT_NEAR(p.y, kRoofTop, kHeightError);
                                      if (p.x > 5.0f && p.x < 11.0f) {
                                          ASSERT_LE(std::fabs(p.z), 1.0f);  // on the bridge, not in the air beside it
                                          EXPECT_GT(t->forward().x, 0.9f);  // facing the way it walks
                                          crossed = true;
                                      }
                                  });
    ASSERT_TRUE(arrived);
    // Without this flag the bridge checks could pass by never having run.
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::distance(t->position(), Vector3(19, kRoofTop, -3)), kHeightError);
}

TEST_F(NavMeshAgentTest, AgentBrakesToRestAtTheStoppingDistance) {
    Bake({Roof(0, 0, 30, 10)});
    // At speed 4 and deceleration 4 an agent needs 4 * 4 / (2 * 4) = 2 units to halt, so it has to
    // begin braking well before the stopping distance. For a stop of 1 the distance left must lie
    // between 0.95 and 1.02. For a stop of 0 the lower bound is negative and puts no limit on it.
    for (float stop : {0.0f, 1.0f, 2.5f}) {
        NavMeshAgent* agent = MakeAgent({-12, kRoofTop, 0});
        agent->SetSpeed(4.0f);
        agent->SetAcceleration(4.0f);
        agent->SetStoppingDistance(stop);
        const Vector3 goal(12, kRoofTop, 0);
        ASSERT_TRUE(agent->SetDestination(goal));
        ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, kTenSeconds)) << stop;
        Frames(64);  // and it stays there
        const float left = glm::distance(agent->transform()->position(), goal);
        EXPECT_LE(left, stop + 0.02f) << stop;
        EXPECT_GE(left, stop - 0.05f) << stop;
        EXPECT_LT(glm::length(agent->velocity()), 1e-3f) << stop;
        // Removed before the next round, which starts a new agent at the same spot and would
        // otherwise meet this one on its way.
        Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesTheCrowd) {
    NavMeshAgent* agent = WalkerOnLongRoof();
    Frames(32);
    Time::SetTimeScale(0.0f);
    // Read after the scale is set, so the exact comparison covers just the frozen frames.
    const Vector3 frozen = agent->transform()->position();
    Frames(64);
    EXPECT_EQ(agent->transform()->position(), frozen);
    Time::SetTimeScale(1.0f);
    Frames(8);
    EXPECT_GT(agent->transform()->position().x, frozen.x);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheTransformFreeAndSnapsBackWhenEnabled) {
    Bake({Roof(0, 0, 10, 10)});
    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(world().agentCount(), 0);
    Transform* t = agent->transform();
    // Climbing by hand, up a wall.
    for (int i = 0; i < 16; ++i) {
        // The roof ends at x = 5, so 5.2 is beyond its edge, and y climbs from 2 units to half a
        // unit below the top. An agent still in control would pull the transform back onto the
        // mesh.
        t->SetPosition({5.2f, kRoofTop - 2.0f + 0.1f * static_cast<float>(i), 0});
        Frames(1);
        EXPECT_FLOAT_EQ(t->position().x, 5.2f);
    }
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(t->position().y, kRoofTop, kHeightError);
    // Enabling brings the agent to the nearest point of the mesh, which lies inside the roof's
    // edge.
    EXPECT_LT(t->position().x, 5.0f);
}

TEST_F(NavMeshAgentTest, AgentEnabledFarFromTheMeshStaysOffIt) {
    Bake({Roof(0, 0, 10, 10)});
    LogCapture log;
    // The origin is too far below the roof for the agent to be placed. It logs one warning,
    // refuses destinations and leaves the transform alone, so the position stays exactly zero.
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_FALSE(agent->SetDestination({0, kRoofTop, 0}));
    EXPECT_TRUE(log.Contains("SetDestination needs an enabled agent on the navigation mesh"));
    Frames(4);
    EXPECT_EQ(agent->transform()->position(), Vector3(0));
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheBakeJoinsOnceBaked) {
    // There is no mesh yet. The agent stays enabled but unplaced, and the bake below puts it on
    // the mesh without a further call.
    NavMeshAgent* agent = MakeAgent({2, kRoofTop + 1.0f, 2});
    EXPECT_FALSE(agent->isOnNavMesh());
    Frames(2);
    Bake({Roof(0, 0, 10, 10)});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, kRoofTop, kHeightError);
    EXPECT_TRUE(agent->SetDestination({-2, kRoofTop, -2}));
    // A new bake moves it onto the new mesh, still heading where it was; clearing takes it off.
    Bake({Roof(0, 0, 12, 12)});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }, 640));
    EXPECT_NEAR(agent->transform()->position().x, -2.0f, 0.01f);
    world().Clear();
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    Bake(TwoRoofsAndBridge());
    NavMeshAgent* agent = MakeAgent({-3, kRoofTop, 0});
    ASSERT_TRUE(agent->SetDestination({3, kRoofTop, 0}));
    Frames(16);
    ASSERT_TRUE(agent->Warp({17, kRoofTop + 0.5f, 2}));
    EXPECT_NEAR(agent->transform()->position().x, 17.0f, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, kRoofTop, kHeightError);
    EXPECT_FALSE(agent->hasPath());
    // Gives a leftover path time to pull the agent back towards x = 3, which must not happen.
    Frames(32);
    EXPECT_NEAR(agent->transform()->position().x, 17.0f, 1e-3f);
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_NEAR(agent->transform()->position().x, 17.0f, 1e-3f);
    // The target is on the roof, so being disabled is the reason for this refusal, unlike the one
    // above, where the point is far from the mesh.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->Warp({0, kRoofTop, 0}));
}

TEST_F(NavMeshAgentTest, StoppedAgentStandsKeepsItsPathAndGoesOnWhenReleased) {
    NavMeshAgent* agent = WalkerOnLongRoof();
    Frames(64);
    agent->SetIsStopped(true);
    // Leaves a second for braking before the position is taken; after that it must not change at
    // all.
    Frames(64);
    const Vector3 held = agent->transform()->position();
    Frames(16);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_TRUE(agent->hasPath());
    // The route is a straight line along x to 12, so the distance left is simply 12 - held.x.
    EXPECT_NEAR(agent->remainingDistance(), 12.0f - held.x, 0.01f);
    agent->SetIsStopped(false);
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }, kTenSeconds));
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheAgent) {
    NavMeshAgent* agent = WalkerOnLongRoof();
    Frames(64);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Frames(128);
    EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
    // The agent set out from x = -12 towards 12, so still being on the negative side shows that it
    // gave up the walk.
    EXPECT_LT(agent->transform()->position().x, 0.0f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsMotionAtTheAngularSpeed) {
    Bake({Roof(0, 0, 30, 10)});
    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    Transform* t = agent->transform();
    t->SetRotation(Math::LookRotation({-1, 0, 0}));  // facing away from the goal
    agent->SetAngularSpeed(90.0f);
    ASSERT_TRUE(agent->SetDestination({12, kRoofTop, 0}));
    float largestTurn = 0.0f;
    Quaternion before = t->rotation();
    for (int i = 0; i < 256; ++i) {
        Frames(1);
        largestTurn = std::max(largestTurn, Math::Angle(before, t->rotation()));
        before = t->rotation();
    }
    // 90 degrees a second over 64 frames is about 1.41 degrees a frame. The half turn takes 128
    // frames, and the loop runs 256, so the agent also has time to finish facing its goal.
    EXPECT_LE(largestTurn, 90.0f / 64.0f + 0.01f);
    EXPECT_GT(t->forward().x, 0.99f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformByHandPlacesTheAgentThereAndKeepsItsGoal) {
    NavMeshAgent* agent = WalkerOnLongRoof();
    Frames(8);
    // The next frame takes up this position, drops the agent to the roof and moves it on, hence x
    // slightly above 6 after a single frame.
    agent->transform()->SetPosition({6, kRoofTop + 0.5f, 3});
    Frames(1);
    EXPECT_GT(agent->transform()->position().x, 6.0f);
    EXPECT_NEAR(agent->transform()->position().y, kRoofTop, kHeightError);
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }, kTenSeconds));
}

TEST_F(NavMeshAgentTest, CrowdGrowsWithoutLosingAgentsOrTheirGoals) {
    Bake({Roof(0, 0, 40, 40)});
    std::vector<NavMeshAgent*> agents;
    auto add = [&](int i) {
        // Ten agents to a row, 1.2 units apart. Agent 149 is in column 9, row 14, at (-7.2, -1.2),
        // and its goal is (12.8, 13.8), still on the roof, which reaches 20 each way. Goals keep
        // the same spacing, so agents of radius 0.3 can all fit.
        const float x = -18.0f + static_cast<float>(i % 10) * 1.2f, z = -18.0f + static_cast<float>(i / 10) * 1.2f;
        NavMeshAgent* agent = MakeAgent({x, kRoofTop, z});
        agent->SetRadius(0.3f);
        ASSERT_TRUE(agent->SetDestination({x + 20.0f, kRoofTop, z + 15.0f}));
        agents.push_back(agent);
    };
    for (int i = 0; i < 64; ++i) add(i);
    // Puts the first 64 in motion, so that the crowd grows while it holds live paths.
    Frames(32);
    for (int i = 64; i < 150; ++i) add(i);  // past the first capacity of 64
    Frames(32);
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->isOnNavMesh());
        EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    }
    EXPECT_TRUE(RunUntil(
        [&] {
            for (NavMeshAgent* agent : agents) {
                if (agent->pathPending() || agent->remainingDistance() > 1.5f) return false;
            }
            return true;
        },
        kTenSeconds * 3));
}

TEST_F(NavMeshAgentTest, CrowdRunsTheSameEveryTime) {
    // Agents crossing each other's way around a crate, run twice from scratch.
    auto run = [this] {
        Bake({Roof(0, 0, 30, 30)});
        MakeObstacle({0, kRoofTop + 0.5f, 0}, {3, 1, 3});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 24; ++i) {
            const float angle = static_cast<float>(i) * 0.2618f;  // 15 degrees apart
            const Vector3 out(12.0f * std::cos(angle), kRoofTop, 12.0f * std::sin(angle));
            agents.push_back(MakeAgent(out));
            // Each goal is the point opposite across the centre, so the straight routes all meet
            // at the crate and force the agents to avoid both it and each other.
            agents.back()->SetDestination(Vector3(-out.x, kRoofTop, -out.z));
        }
        Frames(400);
        std::vector<Vector3> positions;
        for (NavMeshAgent* agent : agents) positions.push_back(agent->transform()->position());
        return positions;
    };
    const std::vector<Vector3> first = run();
    // Frees the first scene before the second begins, and the new runtime gets the same settings.
    // The positions are then compared exactly, with no tolerance, so any dependence on leftover
    // state or on unordered work can show up here.
    runtime.reset();
    runtime = std::make_unique<Runtime>(settings());
    EXPECT_EQ(run(), first);
}

TEST_F(NavMeshAgentTest, ClonesCopyTheAuthoredSettingsAndArePlacedAnew) {
    Bake({Roof(0, 0, 10, 10)});
    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    agent->SetSpeed(2.0f);
    agent->SetStoppingDistance(1.5f);
    agent->SetObstacleAvoidanceType(ObstacleAvoidanceType::Low);
    ASSERT_TRUE(agent->SetDestination({3, kRoofTop, 3}));
    // Settings are copied but the running path is not: the clone joins the mesh as a second agent
    // without a goal, and destroying it brings the count back to one.
    GameObject* copy = Instantiate(agent->gameObject());
    auto* clone = copy->GetComponent<NavMeshAgent>();
    EXPECT_EQ(clone->speed(), 2.0f);
    EXPECT_EQ(clone->stoppingDistance(), 1.5f);
    EXPECT_EQ(clone->obstacleAvoidanceType(), ObstacleAvoidanceType::Low);
    EXPECT_TRUE(clone->isOnNavMesh());
    EXPECT_FALSE(clone->hasPath());
    EXPECT_EQ(world().agentCount(), 2);
    Object::DestroyImmediate(copy);
    EXPECT_EQ(world().agentCount(), 1);
}

}  // namespace
}  // namespace Engine::Testing
