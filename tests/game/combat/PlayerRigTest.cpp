// The assembled player rig: a held touch over a roof fires the gun, the bullets land where the
// crosshair points, and barrels and crates built from level props answer them.

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/base/EventManager.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/GunRig.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/combat/player/PlayerRig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/records/GameContent.h"
#include "game/scene/PropBuilders.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

// Each test starts with its own roof slab and player rig, plus cached pointers to the rig's input
// and player parts. SetUp does not check those pointers: the first test asserts that both were
// found, and the touch test uses them straight away.
class PlayerRigTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Puts the screen's centre at (540, 960), half of 1080 by 1920, which the crosshair check
        // expects; it is set before the rig and its camera are built.
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject* roof = Engine::GameObject::Create("Roof");
        // A box 1 high centred at y -0.5 has its top face at y = 0, the plane GroundUnder solves
        // for. Its depth of 80 around z 30 reaches from z -10 to 70.
        roof->transform()->SetPosition({0, -0.5f, 30});
        roof->AddComponent<Engine::BoxCollider>()->SetSize({80, 1, 80});
        rig = BuildPlayerRig(TestGunRecord(6, 8.0f, 0.5f));
        rig->transform()->SetPosition({0, 20, 0});
        input = rig->GetComponentInChildren<PlayerInput>(true);
        player = rig->GetComponentInChildren<PlayerController>(true);
    }
    // Follows the camera ray through a pixel to the plane y = 0 by solving origin.y + t *
    // direction.y = 0; from a height of 20 with direction.y -0.5, t is 40. The ray must point
    // downward: a level one divides by zero, and a rising one gives a point behind the camera. The
    // roof's edges are not considered.
    Vector3 GroundUnder(Vector3 screen) const {
        Engine::Ray ray = input->InputCamera->ScreenPointToRay(screen);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    Engine::GameObject* rig = nullptr;
    PlayerInput* input = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerRigTest, TheRigHoldsEveryPartTheFlowReaches) {
    ASSERT_NE(input, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetGunManager(), nullptr);
    ASSERT_NE(player->GetAimController(), nullptr);
    ASSERT_NE(player->GetCameraController(), nullptr);
    EXPECT_EQ(Engine::Camera::main(), input->InputCamera.Get());
    EXPECT_EQ(input->Crosshair->position(), Vector3(540, 960, 0)) << "the crosshair starts at the screen's centre";
}

TEST_F(PlayerRigTest, AHeldTouchFiresBulletsThatLandUnderTheCrosshair) {
    player->GetGunManager()->SpawnNewGun();
    input->IsControllable = true;
    input->ShowCrosshair();
    BulletHitLog hits;
    // Worked out before any frame runs, from the pixel the press will use, so later camera
    // movement cannot shift it.
    Vector3 underFinger = GroundUnder({540, 400, 0});
    Engine::Input::System().Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, 0, {540, 400}));
    Frames(1);
    // The finger stays down for 40 frames and trembles by one pixel: y is 400 on even frames and
    // 401 on odd ones. Frame 39 leaves it at 401, where the release happens.
    for (int frame = 0; frame < 40; ++frame) {
        Engine::Input::System().Push(
            Engine::InputEvent::Pointer(Engine::InputEventType::PointerMove, 0, {540.0f, 400.0f + (frame % 2)}));
        Frames(1);
    }
    Engine::Input::System().Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerUp, 0, {540, 401}));
    // Gives bullets still in flight at the release time to land before the hits are counted.
    Frames(40);
    ASSERT_GE(hits.hits.size(), 3u);
    Vector3 aimed = GroundUnder(input->Crosshair->position());
    // The first shot leaves before the first held frame: it goes where the touch began.
    EXPECT_LT(glm::distance(hits.hits[0].point, underFinger), 1.5f);
    for (std::size_t i = 1; i < hits.hits.size(); ++i) {
        EXPECT_TRUE(hits.hits[i].collided);
        EXPECT_LT(glm::distance(hits.hits[i].point, aimed), 1.5f) << "bullet " << i;
    }
}

TEST_F(PlayerRigTest, ALevelBarrelIsBuiltFromItsRecordAtItsPlace) {
    Flow::RecordRegistry& records = Flow::GameRecords();
    ASSERT_TRUE(records.AddDocument(
        R"({"ExplosiveConfig": {"Red": {"HP": 7, "Radius": 4, "FXTemplate": "Combat/BarrelBurst"}}})",
        "test-explosives.json"));
    ASSERT_TRUE(records.Build());
    Engine::GameObject* stop = Engine::GameObject::Create("Stop");
    stop->transform()->SetPosition({10, 5, 0});
    Flow::LevelProp prop;
    // An offset from the stop at (10, 5, 0), so the barrel belongs at world (11, 5, 2).
    prop.Position = {1, 0, 2};
    prop.Record = "Red";
    Engine::GameObject* barrel = BuildBarrel(prop, stop->transform());
    ASSERT_NE(barrel, nullptr);
    auto* controller = barrel->GetComponent<ExplosiveController>();
    EXPECT_EQ(controller->CurrentHp(), 7);
    EXPECT_EQ(barrel->transform()->position(), Vector3(11, 5, 2));
    controller->Explode(0.5f);
    controller->Reset();
    EXPECT_EQ(barrel->transform()->position(), Vector3(11, 5, 2));
    // The same prop now names an id that no document defines: the builder must return null and the
    // log must quote the id.
    prop.Record = "Missing";
    Engine::Testing::LogCapture log;
    EXPECT_EQ(BuildBarrel(prop, stop->transform()), nullptr);
    EXPECT_TRUE(log.Contains("\"Missing\""));
}

TEST_F(PlayerRigTest, ALevelsResetBringsBackItsExplodedBarrelAndItsBrokenAndDamagedCrates) {
    Flow::RecordRegistry& records = Flow::GameRecords();
    ASSERT_TRUE(records.AddDocument(R"({"ExplosiveConfig": {"Red": {"HP": 7, "Radius": 2}},
                                        "CrateConfig": {"Box": {"HP": 3, "Reward": [1, 1]}}})",
                                    "test-props.json"));
    ASSERT_TRUE(records.Build());
    Flow::LevelDocument document;
    Flow::LevelBuilding building;
    building.Position = {60, 0, 0};
    building.Size = {20, 4, 20};
    // The barrel stands 12 units from the nearer crate, well beyond its Radius of 2, and the
    // crates stand 6 apart, so the props can be hit separately.
    building.Barrels.push_back({{-6, 4, 0}, 0.0f, "Red"});
    building.Crates.push_back({{6, 4, 0}, 0.0f, "Box"});
    building.Crates.push_back({{6, 4, 6}, 0.0f, "Box"});
    document.Buildings.push_back(building);
    const Flow::LevelPropBuilders props = CombatPropBuilders();
    Engine::GameObject* root = Flow::BuildLevelObject(document, "Level", nullptr, &props);
    auto* level = root->GetComponent<Flow::LevelController>();
    // The sizes are asserted because the lists are indexed next. Both crates share one record, so
    // the checks hold whichever of them comes first.
    ASSERT_EQ(level->Explosives().size(), 1u);
    ASSERT_EQ(level->Crates().size(), 2u);
    ExplosiveController* barrel = level->Explosives()[0];
    CrateController* broken = level->Crates()[0];
    CrateController* damaged = level->Crates()[1];
    barrel->Explode(0.5f);
    broken->Explode();
    // The second crate is hurt through the explosion event, not by a direct call: Damage 1 at its
    // own position takes its HP from 3 to 2, and a radius of 0.5 falls well short of the other
    // crate.
    ExplosionParams graze;
    graze.Position = damaged->transform()->position();
    graze.Radius = 0.5f;
    graze.Damage = 1;
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, graze);
    // Without these two checks the ones after the reset could pass on props that had never
    // changed.
    ASSERT_FALSE(barrel->gameObject()->activeSelf());
    ASSERT_EQ(damaged->CurrentHp(), 2);

    // The pointers taken before the damage are read again afterwards, so the reset has to restore
    // the same objects in place, not build replacements.
    level->ResetLevel();
    EXPECT_TRUE(barrel->gameObject()->activeSelf());
    EXPECT_FALSE(barrel->IsExploded());
    EXPECT_EQ(barrel->CurrentHp(), 7);
    EXPECT_FALSE(broken->IsExploded());
    EXPECT_TRUE(broken->GetComponent<Engine::Collider>()->enabled());
    EXPECT_EQ(broken->CurrentHp(), 3);
    EXPECT_EQ(damaged->CurrentHp(), 3);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
