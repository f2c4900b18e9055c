/*
 * Bakes a navigation mesh from box colliders in the scene and checks which of them become
 * walkable. Roof-layer boxes do, while a wide plane on the catch layer and a trigger box do not.
 * An agent then walks between two roofs, which proves that their surfaces join.
 */
#include "engine/physics/BoxCollider.h"
#include "tests/engine/navigation/NavigationTestScene.h"

namespace Engine {
namespace {

using Testing::kCatchLayer;
using Testing::kRoofLayer;
using Testing::kRoofTop;

class ColliderSourcesTest : public Testing::NavigationTest {
protected:
    BoxCollider* Box(Vector3 center, Vector3 size, int layer) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(ColliderSourcesTest, RoofCollidersBakeAndTheCatchPlaneDoesNot) {
    // The roofs span x -5 to 5 and 11 to 21, and the third box spans 4.5 to 11.5, overlapping both
    // by half a unit. Centres lie half a unit below kRoofTop because the boxes are one unit thick.
    Box({0, kRoofTop - 0.5f, 0}, {10, 1, 10}, kRoofLayer);
    Box({16, kRoofTop - 0.5f, 0}, {10, 1, 10}, kRoofLayer);
    Box({8, kRoofTop - 0.5f, 0}, {7, 1, 2}, kRoofLayer);
    Box({8, 0, 0}, {60, 0.2f, 60}, kCatchLayer);
    BoxCollider* trigger = Box({30, kRoofTop - 0.5f, 0}, {4, 1, 4}, kRoofLayer);
    trigger->SetIsTrigger(true);

    ASSERT_TRUE(world().BuildFromCollectors(Testing::RoofsOnly()));
    NavMeshHit hit;
    EXPECT_TRUE(world().SamplePosition({16, kRoofTop, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(world().SamplePosition({8, 0.1f, 20}, hit, 1.0f, NavMesh::AllAreas)) << "catch plane is not walkable";
    EXPECT_FALSE(world().SamplePosition({30, kRoofTop, 0}, hit, 0.5f, NavMesh::AllAreas))
        << "triggers are not walkable";

    NavMeshAgent* agent = MakeAgent({0, kRoofTop, 0});
    ASSERT_TRUE(agent->SetDestination({16, kRoofTop, 0}));
    Frames(64 * 12);
    EXPECT_NEAR(agent->transform()->position().x, 16.0f, 0.5f) << "crossed the bridge to the other roof";
}

}  // namespace
}  // namespace Engine
