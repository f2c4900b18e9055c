/*
 * Checks a surface component that bakes the world's mesh from registered source collectors. The
 * fixture adds one collector, which offers the two roofs, the bridge and the catch plane filtered
 * by layer, and notes the root it was asked for. The tests then follow who owns the mesh: the
 * surface has data after its own bake, loses it when disabled or when another bake replaces it,
 * and bakes again when enabled.
 */
#include "NavigationTestScene.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine::Testing {
namespace {

class NavMeshSurfaceTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        world().AddSourceCollector([this](LayerMask mask, const Transform* root, std::vector<NavMeshBuildSource>& out) {
            roots.push_back(root);
            for (const NavMeshBuildSource& s : TwoRoofsAndBridge()) {
                if (mask.Contains(s.layer)) out.push_back(s);
            }
        });
    }

    NavMeshSurface* MakeSurface() {
        auto* surface = GameObject::Create("Level")->AddComponent<NavMeshSurface>();
        surface->SetLayerMask(RoofsOnly());
        return surface;
    }

    std::vector<const Transform*> roots;
};

TEST_F(NavMeshSurfaceTest, SurfaceBakesWhatTheCollectorsFindOnItsLayers) {
    NavMeshSurface* surface = MakeSurface();
    EXPECT_FALSE(surface->hasData());
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->hasData());
    // Exactly one collector call, with a null root because the surface isn't limited to its
    // children.
    EXPECT_EQ(roots, std::vector<const Transform*>{nullptr});
    EXPECT_TRUE(Walkable({8, kRoofTop, 0}));
    EXPECT_FALSE(Walkable({30, 0.1f, 30}));

    surface->SetCollectObjects(NavMeshSurface::CollectObjects::Children);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(roots.back(), surface->transform());
}

TEST_F(NavMeshSurfaceTest, DisablingTheSurfaceRemovesItsMeshAndEnablingBakesAgain) {
    NavMeshSurface* surface = MakeSurface();
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    surface->SetEnabled(false);
    // No frame is stepped in this test: the mesh goes and comes back within SetEnabled, and the
    // agent made earlier has to follow both changes.
    EXPECT_FALSE(world().isBuilt());
    EXPECT_FALSE(agent->isOnNavMesh());
    surface->SetEnabled(true);
    EXPECT_TRUE(surface->hasData());
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshSurfaceTest, SurfaceLeavesAMeshBakedByOthersAlone) {
    NavMeshSurface* surface = MakeSurface();
    ASSERT_TRUE(surface->BuildNavMesh());
    // Bakes through the world directly, so the mesh no longer belongs to the surface, and
    // destroying the surface must leave it in place.
    Bake({Roof(0, 0, 10, 10)});
    EXPECT_FALSE(surface->hasData());
    Object::DestroyImmediate(surface->gameObject());
    EXPECT_TRUE(world().isBuilt());
}

}  // namespace
}  // namespace Engine::Testing
