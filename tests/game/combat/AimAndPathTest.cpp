// The aim controller raising and lowering the gun model, the launch path curve, the gun's own
// burst, and the damage overlay telling survivors from zombies.

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/GunRig.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/effects/DamageFX.h"
#include "game/combat/gun/BezierCurve.h"
#include "game/combat/player/AimController.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

class AimAndPathTest : public CombatTest {};

// The idle pose is the origin and the aiming pose is one unit above it, which makes every distance
// below a fraction of that unit.
TEST_F(AimAndPathTest, TheGunModelMovesOnlyFromTheSecondStartWithTheSameModel) {
    auto* aim = Engine::GameObject::Create("Aim")->AddComponent<AimController>();
    aim->IdlePos = Engine::GameObject::Create("Idle")->transform();
    aim->AimPos = Engine::GameObject::Create("Aiming")->transform();
    aim->AimPos->SetPosition({0, 1, 0});
    Engine::Transform* model = Engine::GameObject::Create("Model")->transform();
    aim->StartAiming(model, 4.0f);
    Frames(4);
    EXPECT_EQ(model->position(), Vector3(0.0f)) << "the first start only records the model";
    aim->StartAiming(model, 4.0f);
    Frames(8);  // 4 units a second: half a unit
    EXPECT_NEAR(model->position().y, 0.5f, 1e-5f);
    // Sixteen frames would cover a whole unit with only half a unit left, so exact equality shows
    // that the model stops on the pose and does not overshoot.
    Frames(16);
    EXPECT_EQ(model->position(), Vector3(0, 1, 0));
    Frames(1);
    EXPECT_TRUE(aim->IsAiming());
    aim->StopAiming();
    EXPECT_FALSE(aim->IsAiming());
    // Thirty-two frames at 4 units a second allow two units, twice the way back to the idle pose.
    Frames(32);
    EXPECT_EQ(model->position(), Vector3(0.0f));
    aim->StartAiming(model, 4.0f);
    // Eight frames leave the model halfway up, so ResetAim has to put it back at once: no frame
    // runs before the check.
    Frames(8);
    aim->ResetAim();
    EXPECT_EQ(model->position(), Vector3(0.0f));
}

// With Resolution 4 the curve is sampled at t = 0, 0.25, 0.5, 0.75 and 1, which makes five points.
// The middle one is a quarter of p0, half of p1 and a quarter of p2: (0, 2, 0) + (1, 0, 0) = (1,
// 2, 0).
TEST_F(AimAndPathTest, TheCurveDrawsResolutionPlusOnePointsEndingAtTheEndPoint) {
    Engine::GameObject* go = Engine::GameObject::Create("Path");
    // Kept inactive until the control points and Resolution are set, so the curve does not wake up
    // with null points.
    go->SetActive(false);
    go->AddComponent<Engine::LineRenderer>();
    auto* curve = go->AddComponent<BezierCurve>();
    curve->p0 = Engine::GameObject::Create("A")->transform();
    curve->p1 = Engine::GameObject::Create("B")->transform();
    curve->p2 = Engine::GameObject::Create("C")->transform();
    curve->p1->SetPosition({0, 4, 0});
    curve->p2->SetPosition({4, 0, 0});
    curve->Resolution = 4;
    go->SetActive(true);
    EXPECT_TRUE(curve->GetPath().empty()) << "nothing drawn before the first frame";
    Frames(1);
    std::vector<Vector3> path = curve->GetPath();
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), Vector3(0.0f));
    EXPECT_EQ(path[2], Vector3(1, 2, 0));
    EXPECT_EQ(path.back(), Vector3(4, 0, 0));
    EXPECT_EQ(BezierCurve::Remap(5.0f, 0.0f, 10.0f, 0.0f, 1.0f), 0.5f);
}

// The gun pointer is taken before Launch, because the manager gives up its current gun there. The
// log is created before the first Burst, since it only hears events raised during its lifetime.
// The second Burst must add nothing to it.
TEST_F(AimAndPathTest, ALaunchedGunBurstsOnceWithTheGunRecordsBlastAndLeavesTheMountBlocked) {
    auto record = TestGunRecord(3, 10.0f, 0.5f);
    record->DamageRadius = 3.0f;
    record->Damage = 25;
    GunManager* manager = MountGun(record);
    GunController* gun = manager->CurrentGun();
    ExplosionLog blasts;
    gun->Launch();
    EXPECT_TRUE(manager->IsReloading()) << "touches are ignored while the gun is away";
    EXPECT_EQ(manager->CurrentGun(), nullptr);
    gun->Burst();
    gun->Burst();
    ASSERT_EQ(blasts.blasts.size(), 1u);
    EXPECT_EQ(blasts.blasts[0].params.Radius, 3.0f);
    EXPECT_EQ(blasts.blasts[0].params.Damage, 25);
    EXPECT_FALSE(gun->gameObject()->activeSelf()) << "back in its pool";
}

// The events are raised by hand on a bot that stays inactive, so only its configured type matters.
// The zombie goes first: after a survivor's hit the overlay would already be blinking, and the
// negative check would prove nothing.
TEST_F(AimAndPathTest, TheDamageOverlayFlashesForSurvivorsOnly) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Overlay");
    go->AddComponent<Engine::Image>();
    auto* overlay = go->AddComponent<DamageFX>();
    Engine::GameObject* botObject = Engine::GameObject::Create("Bot");
    botObject->SetActive(false);
    auto* bot = botObject->AddComponent<BotController>();
    bot->BotConfig = std::make_shared<BotConfig>();
    bot->BotConfig->Type = BotType::Zombie;
    Flow::EventManager::TriggerEvent<BotController*>(BotController::Bot_Take_Damage_Event, bot);
    EXPECT_FALSE(overlay->IsBlinking());
    bot->BotConfig->Type = BotType::Friendly;
    Flow::EventManager::TriggerEvent<BotController*>(BotController::Bot_Take_Damage_Event, bot);
    EXPECT_TRUE(overlay->IsBlinking());
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
