// Levels built from their files: roofs, catch plane, spawn points, navigation mesh, switching.

#include <glm/geometric.hpp>

#include "FlowTestSupport.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/base/EventManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/PointController.h"

namespace Rooftop::Flow::Testing {
namespace {

// Tests call Build() first and then reach a level's controller by its index. The one test that
// needs no scene uses Load() and builds its level objects itself.
class LevelTest : public FlowSceneTest {
protected:
    // The index has to name an existing level whose object carries a LevelController, because both
    // lookups are used without a test.
    LevelController& Level(int index) {
        return *scene.Levels->LevelObjects()[static_cast<std::size_t>(index)].Get()->GetComponent<LevelController>();
    }
};

TEST_F(LevelTest, TheCatchPlaneLiesJustAboveTheFirstRoofFoundBelowIt) {
    Build();
    // Level "one" has its roof top at 20, so the plane and the reported surface height both come
    // out at 20.1.
    Engine::GameObject* plane = Level(0).CatchPlane();
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->layer(), LevelController::CatchPlaneLayer);
    EXPECT_TRUE(plane->GetComponent<Engine::BoxCollider>());
    EXPECT_NEAR(Level(0).GetSurfaceHeight(), 20.1f, 1e-4f);
    EXPECT_NEAR(plane->transform()->position().y, 20.1f, 1e-4f);
    // Level "two": roofs at 20 and 16, the probe goes down onto the first.
    EXPECT_NEAR(Level(1).GetSurfaceHeight(), 20.1f, 1e-4f);
    // Both roofs count towards the bounds although only the upper one sets the height. The
    // combined top stays at 20, without the 0.1 lift of the catch plane.
    EXPECT_EQ(Level(1).GetSurfaceBounds().size(), 2u);
    EXPECT_FLOAT_EQ(Level(1).GetCombinedLevelBounds().max().y, 20.0f);
}

// With the layer's name blank the height is the mean centre height plus the summed
// half-thicknesses. For level "two" that is 17.75 + 0.5 = 18.25, which is neither of its roof
// tops.
TEST_F(LevelTest, WithoutATargetSurfaceLayerTheHeightFollowsTheRoofsHalfHeightsAndMeanHeight) {
    Load();
    const std::string name = Engine::LayerMask::LayerToName(LevelController::RoofLayer);
    Engine::LayerMask::SetLayerName(LevelController::RoofLayer, "");
    Engine::GameObject* one = BuildLevelObject(*content.Levels->Levels[0]->Document, "One", nullptr, nullptr);
    Engine::GameObject* two = BuildLevelObject(*content.Levels->Levels[1]->Document, "Two", nullptr, nullptr);
    // The name is restored before the heights are read, so the values expected below must have
    // been settled while the objects were being built.
    Engine::LayerMask::SetLayerName(LevelController::RoofLayer, name);
    // One roof slab centred on its transform: its top.
    EXPECT_FLOAT_EQ(one->GetComponent<LevelController>()->GetSurfaceHeight(), 20.0f);
    // Two slabs 0.5 thick: half-thicknesses 0.25 + 0.25 on the mean centre height (19.75 + 15.75) / 2.
    EXPECT_FLOAT_EQ(two->GetComponent<LevelController>()->GetSurfaceHeight(), 18.25f);
}

TEST_F(LevelTest, SpawnPointsComeOutPerStopAndKindAndNothingOutsideTheStops) {
    Build();
    EXPECT_EQ(Level(1).GetFriendlySpawnPoints(0).size(), 1u);
    EXPECT_EQ(Level(1).GetZombieSpawnPoints(1).size(), 3u);
    // A stop past the last one, or a negative one, gives an empty list instead of failing.
    EXPECT_TRUE(Level(1).GetZombieSpawnPoints(2).empty());
    EXPECT_TRUE(Level(1).GetFriendlySpawnPoints(-1).empty());
    // The points keep a fixed order within a stop. The occupancy test below also relies on index 2
    // being the climbing point.
    EXPECT_EQ(Level(0).GetZombieSpawnPoints(0)[2]->PointType(), PointType::Enemy_Climb);
}

TEST_F(LevelTest, AnOccupiedPointIsReleasedOnceItsOccupantHasMovedFarEnough) {
    struct Case {
        int point;       // 0: Enemy, 2: Enemy_Climb of level "one"
        float distance;  // world units the occupant moves away
        bool occupied;
    };
    // The distances bracket each kind's release limit: an Enemy point lets go between 2.9 and 3.1,
    // an Enemy_Climb point only between 3.1 and 4.6.
    const Case cases[] = {{0, 3.1f, false}, {2, 3.1f, true}, {2, 4.6f, false}, {0, 2.9f, true}};
    Build();
    scene.Levels->LoadLevel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        PointController* point = Level(0).GetZombieSpawnPoints(0)[static_cast<std::size_t>(c.point)];
        Engine::GameObject* bot = Engine::GameObject::Create("Occupant");
        bot->transform()->SetPosition(point->transform()->position() + Engine::Vector3(0.0f, 0.0f, c.distance));
        // The bot is moved away before it becomes the occupant, so the single frame that follows
        // already sees the full distance.
        point->SetOccupant(bot->transform());
        Frames(1);
        EXPECT_EQ(point->IsOccupied(), c.occupied);
        // Release by distance only ends the occupied state; the point still remembers who stood
        // there. ResetLevel is what clears both, which also frees the point for the next case that
        // uses it.
        EXPECT_EQ(point->Occupant(), bot->transform());
        Level(0).ResetLevel();
        EXPECT_FALSE(point->IsOccupied());
        EXPECT_FALSE(point->Occupant());
    }
}

TEST_F(LevelTest, TheShownLevelHasAMeshBakedFromItsRoofsOnly) {
    Build();
    scene.Levels->LoadLevel(1);
    Engine::NavMeshHit hit;
    // The probe starts half a unit above the lower roof and searches within 1 unit, so it can find
    // the roof at 16 but not the one at 20.
    ASSERT_TRUE(Engine::NavMesh::SamplePosition({0.0f, 16.5f, 30.0f}, hit, 1.0f, Engine::NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 16.0f, 0.15f);
    // Between the buildings only the catch plane (layer 9) lies at roof height: no mesh there.
    EXPECT_FALSE(Engine::NavMesh::SamplePosition({0.0f, 27.0f, 15.0f}, hit, 1.0f, Engine::NavMesh::AllAreas));
    // Showing the other level replaces the mesh with its own.
    scene.Levels->LoadLevel(0);
    EXPECT_FALSE(Engine::NavMesh::SamplePosition({0.0f, 16.5f, 30.0f}, hit, 1.0f, Engine::NavMesh::AllAreas));
    // This hit shows that a mesh is loaded, so the miss just before it means the old roof is gone
    // and not that there is no mesh at all.
    EXPECT_TRUE(Engine::NavMesh::SamplePosition({0.0f, 20.5f, 0.0f}, hit, 1.0f, Engine::NavMesh::AllAreas));
}

int s_seenLevel = -1;
LevelManager* s_levels = nullptr;
// A plain function cannot capture the test's scene, so it reads the manager from s_levels, which
// must be set before listening starts.
void RememberLevel() {
    s_seenLevel = s_levels->CurrentLevel();
}

TEST_F(LevelTest, LevelChangedListenersSeeThePreviousIndexAndIndicesPastTheEndStartTheFirst) {
    Build();
    s_levels = scene.Levels;
    EventManager::StartListening(LevelManager::Level_Changed_Event, &RememberLevel);
    // The event fires before the current index changes: the listener sees 0 while the level moves
    // to 2, and then 2 while index 6 falls back to 0.
    scene.Levels->LoadLevel(2);
    EXPECT_EQ(s_seenLevel, 0);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 2);
    scene.Levels->LoadLevel(6);
    EXPECT_EQ(s_seenLevel, 2);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    // Listening stops here so that later level changes no longer reach s_levels.
    EventManager::StopListening(LevelManager::Level_Changed_Event, &RememberLevel);

    scene.Levels->StartLevel(6);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    int active = 0;
    for (const auto& level : scene.Levels->LevelObjects()) active += level.Get()->activeSelf();
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(Level(0).FakePlayer()->gameObject()->activeSelf());
    // A negative index also ends at level 0, but this call leaves every level hidden, whereas
    // StartLevel leaves exactly one shown.
    scene.Levels->SetCurrentLevel(-3, true);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    for (const auto& level : scene.Levels->LevelObjects()) EXPECT_FALSE(level.Get()->activeSelf());
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
