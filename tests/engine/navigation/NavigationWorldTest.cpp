/*
 * Checks baking and querying of the navigation mesh without obstacles or moving agents. The tests
 * hand box sources to the world, directly or through a collector, and then ask for nearest points,
 * paths and mesh statistics. Refused bakes are checked by their false result and by the text they
 * log. Some queries go through the static NavMesh functions instead of the world object, and these
 * must see the same mesh.
 */
#include <cmath>

#include "NavigationTestScene.h"

namespace Engine::Testing {
namespace {

class NavigationWorldTest : public NavigationTest {};

TEST_F(NavigationWorldTest, BakeFromRoofsAndBridgeWalksTheRoofsButNotTheCatchPlane) {
    Bake(TwoRoofsAndBridge());
    NavMeshHit hit;
    for (Vector3 p : {Vector3(0, kRoofTop, 0), Vector3(16, kRoofTop, 0), Vector3(8, kRoofTop, 0)}) {
        ASSERT_TRUE(world().SamplePosition(p, hit, 0.5f, NavMesh::AllAreas)) << p.x;
        EXPECT_NEAR(hit.position.y, kRoofTop, kHeightError);
        EXPECT_NEAR(hit.position.x, p.x, 1e-3f);
    }
    EXPECT_EQ(hit.mask, 1);  // the walkable area
    // The point lies on the catch plane's edge, close enough for a distance of 1 to find the plane
    // if it had been baked.
    EXPECT_FALSE(world().SamplePosition({30, 0.1f, 30}, hit, 1.0f, NavMesh::AllAreas));
    // Off the bridge's sides there is nothing.
    EXPECT_FALSE(world().SamplePosition({8, kRoofTop, 3}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavigationWorldTest, IncludingTheCatchLayerMakesThePlaneWalkable) {
    ASSERT_TRUE(world().Build(TwoRoofsAndBridge(), LayerMask{(1u << kRoofLayer) | (1u << kCatchLayer)}));
    NavMeshHit hit;
    EXPECT_TRUE(world().SamplePosition({30, 0.1f, 20}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavigationWorldTest, PathFromRoofToRoofCrossesTheBridge) {
    Bake(TwoRoofsAndBridge());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, kRoofTop, 3}, {19, kRoofTop, -3}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The straight line has z of about 0.93 at x = 4.6, but the agent radius narrows the bridge to
    // z -0.6..0.6. The path therefore has to bend, which takes at least one corner between start
    // and end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -3.0f, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 19.0f, 1e-3f);
    for (const Vector3& c : path.corners) {
        // Between the roofs, x 5..11, there is only the bridge; half a unit is left out at each
        // end.
        if (c.x > 5.5f && c.x < 10.5f) {
            EXPECT_LE(std::fabs(c.z), 1.0f);
        }
    }
    // Around the bridge: longer than the straight line.
    EXPECT_GT(path.Length(), glm::distance(Vector3(-3, 0, 3), Vector3(19, 0, -3)));
}

TEST_F(NavigationWorldTest, PathToAnUnconnectedRoofIsPartial) {
    Bake({Roof(0, 0, 10, 10), Roof(30, 0, 10, 10)});
    NavMeshPath path;
    // Roof A ends at x = 5 and the other begins at 25, with nothing between. CalculatePath still
    // returns true and gives the reachable part.
    ASSERT_TRUE(NavMesh::CalculatePath({0, kRoofTop, 0}, {30, kRoofTop, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 5.0f);  // ends at the near roof's edge
}

TEST_F(NavigationWorldTest, BakingTwiceGivesTheSameMesh) {
    Bake(TwoRoofsAndBridge());
    const NavMeshStats first = world().stats();
    Bake(TwoRoofsAndBridge());
    const NavMeshStats second = world().stats();
    // Two empty meshes would also be equal, so the first must have polygons for the comparison to
    // mean anything.
    EXPECT_GT(first.polygons, 0);
    EXPECT_EQ(first.tiles, second.tiles);
    EXPECT_EQ(first.polygons, second.polygons);
    EXPECT_EQ(first.vertices, second.vertices);
    EXPECT_EQ(first.hash, second.hash);
    Bake({Roof(0, 0, 10, 10)});
    // A different scene must change the hash, or the equality above would prove nothing.
    EXPECT_NE(world().stats().hash, first.hash);
}

TEST_F(NavigationWorldTest, SamplePositionKeepsWithinTheDistance) {
    Bake({Roof(0, 0, 10, 10)});
    NavMeshHit hit;
    // The point is 1.5 above the roof: out of reach for a distance of 1, within reach for 2.
    EXPECT_FALSE(world().SamplePosition({0, kRoofTop + 1.5f, 0}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition({0, kRoofTop + 1.5f, 0}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 1.5f, kHeightError);
    // A distance of zero finds nothing, even for a point right on the surface.
    EXPECT_FALSE(world().SamplePosition({0, kRoofTop, 0}, hit, 0.0f, NavMesh::AllAreas));
    EXPECT_FALSE(world().SamplePosition({0, kRoofTop, 0}, hit, 1.0f, 0));  // no area asked for
}

TEST_F(NavigationWorldTest, FailedBakeLeavesNoMesh) {
    Bake({Roof(0, 0, 10, 10)});
    LogCapture log;
    // The only source is on the catch layer, which the mask leaves out, so no geometry remains.
    // The good mesh baked before is dropped rather than kept, and every query after that fails.
    EXPECT_FALSE(world().Build({BoxAt({0, 0, 0}, {60, 0.2f, 60}, kCatchLayer)}, RoofsOnly()));
    EXPECT_TRUE(log.Contains("nothing to bake"));
    EXPECT_FALSE(world().isBuilt());
    NavMeshHit hit;
    EXPECT_FALSE(world().SamplePosition({0, kRoofTop, 0}, hit, 1.0f, NavMesh::AllAreas));
    NavMeshPath path;
    EXPECT_FALSE(world().CalculatePath({0, kRoofTop, 0}, {1, kRoofTop, 0}, NavMesh::AllAreas, path));
}

TEST_F(NavigationWorldTest, SurfacesTooSmallForTheAgentBakeNothing) {
    LogCapture log;
    // The roof passes the layer mask, but the radius of 0.4 taken off each side of a width of 0.5
    // leaves nothing to stand on. This logs a different message than having no sources.
    EXPECT_FALSE(world().Build({Roof(0, 0, 0.5f, 0.5f)}, RoofsOnly()));
    EXPECT_TRUE(log.Contains("no walkable surface"));
}

TEST_F(NavigationWorldTest, InvalidSettingsAreRefusedNamingTheField) {
    NavMeshBuildSettings settings;
    settings.cellSize = -1.0f;
    LogCapture log;
    EXPECT_FALSE(world().Build(TwoRoofsAndBridge(), RoofsOnly(), settings));
    EXPECT_TRUE(log.Contains("NavMeshBuildSettings.cellSize"));
    EXPECT_FALSE(world().isBuilt());
}

TEST_F(NavigationWorldTest, SourcesTooLargeForTheVoxelGridAreRefused) {
    struct Case {
        std::vector<NavMeshBuildSource> sources;
        const char* message;
    };
    // The first two cases are too wide, by distance between roofs and by the size of one roof;
    // 1e30 is also far beyond what a 64-bit integer can count. The third is too tall, with nearly
    // 5000 units between its boxes. Each message has to name the setting that limits it.
    const Case cases[] = {
        {{Roof(0, 0, 10, 10), Roof(100000, 0, 10, 10)}, "raise cellSize or tileSize"},
        {{Roof(0, 0, 1e30f, 1e30f)}, "raise cellSize or tileSize"},
        {{Roof(0, 0, 10, 10), BoxAt({0, 5000, 0}, {10, 1, 10})}, "too tall for cellHeight"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from the case before can't satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(world().Build(c.sources, RoofsOnly())) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

TEST_F(NavigationWorldTest, CollectorsFeedTheBake) {
    // Starts as an address no real transform has, so finding null later proves that the collector
    // was called with a null root.
    const Transform* seenRoot = reinterpret_cast<const Transform*>(1);
    const std::uint32_t id =
        world().AddSourceCollector([&](LayerMask mask, const Transform* root, std::vector<NavMeshBuildSource>& out) {
            seenRoot = root;
            for (const NavMeshBuildSource& s : TwoRoofsAndBridge()) {
                if (mask.Contains(s.layer)) out.push_back(s);
            }
        });
    // Two roofs and the bridge; the catch plane is filtered out by the mask.
    EXPECT_EQ(world().CollectSources(RoofsOnly()).size(), 3u);
    EXPECT_TRUE(world().BuildFromCollectors(RoofsOnly()));
    EXPECT_EQ(seenRoot, nullptr);
    // The collector refers to a local variable, so it has to be removed before the test returns.
    world().RemoveSourceCollector(id);
    EXPECT_TRUE(world().CollectSources(RoofsOnly()).empty());
}

}  // namespace
}  // namespace Engine::Testing
