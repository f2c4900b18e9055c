// A zombie on a climb point goes straight up the wall, switches to climbing over within its agent
// height of the top, and once "Climb_Up" has played to 95 % runs on the roof to the survivor, whose
// trigger volume starts its blows: the first at the next physics step, then one every AttackTime.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/bots/LevelFixture.h"
#include "game/combat/bots/RagdollController.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;
using Flow::PointType;

class ClimbAndAttackTest : public LevelTest {};

TEST_F(ClimbAndAttackTest, ClimbsThenClimbsOverThenRunsOnTheRoofToTheSurvivorAndBeatsIt) {
    auto zombie = Zombie(10);
    zombie->AttackTime = 0.25f;
    survivorConfig->HP = 100;
    BuildLevel({{{0, 6, 0},
                 {12, 6, 12},
                 {{PointType::Friendly, {0, 6, 0}}, {PointType::Enemy_Climb, {6.5f, 0, 0}}},
                 {{zombie}}}});
    BotEventLog attacks(BotController::Bot_Attack_Event);
    manager->SpawnBots(*config, *level);
    BotController* climber = Placed(BotType::Zombie).front();
    BotController* survivor = Placed(BotType::Friendly).front();
    ASSERT_TRUE(climber->IsClimbing());
    EXPECT_EQ(climber->Destination(), Vector3(6.5f, 6.0f, 0.0f)) << "straight up to the survivors' height";
    Engine::Animator* animator = climber->Ragdoll()->AnimationController.Get();
    EXPECT_TRUE(animator->GetBool(BotController::Climb));

    // Up the wall at ClimbSpeed x 0.01 units per step until within the agent height of the top.
    const float reach = climber->Agent()->height();
    int steps = 0;
    while (!animator->GetBool(BotController::Climb_Up) && steps < 1000) {
        Frames(1);
        ++steps;
    }
    ASSERT_LT(steps, 1000);
    // Within one climbing step (0.03) of the switch, plus the first climb-over step (0.0135).
    EXPECT_NEAR(climber->transform()->position().y, 6.0f - reach, 0.045f);
    EXPECT_EQ(climber->transform()->position().x, 6.5f) << "straight up";
    EXPECT_FALSE(animator->GetBool(BotController::Climb));
    EXPECT_TRUE(climber->IsClimbing());

    // Over the top: "Climb_Up" plays; at 95 % the climb ends and the run begins.
    while (climber->IsClimbing() && steps < 2000) {
        Frames(1);
        ++steps;
    }
    ASSERT_FALSE(climber->IsClimbing());
    EXPECT_FALSE(animator->GetBool(BotController::Climb_Up));
    EXPECT_EQ(climber->Destination(), survivor->transform()->position());
    ASSERT_TRUE(climber->Agent()->isOnNavMesh()) << "it stands on the roof's mesh";

    // It runs on the roof and its limbs touch the survivor's trigger volume.
    while (attacks.events.empty() && steps < 4000) {
        Frames(1);
        ++steps;
        if (!climber->IsAttacking()) {
            EXPECT_NEAR(climber->transform()->position().y, 6.0f, 0.3f);
        }
    }
    ASSERT_FALSE(attacks.events.empty());
    EXPECT_EQ(survivor->AttackZombie(), climber);
    EXPECT_TRUE(climber->IsAttacking());
    EXPECT_EQ(survivor->CurrentHp(), 100 - zombie->Damage);
    Frames(40);
    ASSERT_GE(attacks.events.size(), 3u);
    // After the first blow the timer runs AttackTime (16 steps) out, and the next step strikes.
    EXPECT_EQ(attacks.events[1].frame - attacks.events[0].frame, 17);
    EXPECT_EQ(attacks.events[2].frame - attacks.events[1].frame, 17);
    EXPECT_EQ(survivor->CurrentHp(), 100 - zombie->Damage * static_cast<int>(attacks.events.size()));
}

TEST_F(ClimbAndAttackTest, ABlowHurtsOnlySurvivorsCloserThanFourAndAHalf) {
    BuildLevel(
        {{{0, 0, 0}, {30, 4, 30}, {{PointType::Friendly, {0, 0, 0}}, {PointType::Friendly, {4.6f, 0, 0}}}, {{}}}});
    manager->SpawnBots(*config, *level);
    BotController* zombie = MakeBot(Zombie(10), {0.1f, 0, 0});
    zombie->StartAttack();
    Frames(1);
    EXPECT_EQ(Placed(BotType::Friendly)[0]->CurrentHp(), 8);
    EXPECT_EQ(Placed(BotType::Friendly)[1]->CurrentHp(), 10);
}

TEST_F(ClimbAndAttackTest, AfterStopAttackingNoBlowFalls) {
    BuildLevel({{{0, 0, 0}, {30, 4, 30}, {{PointType::Friendly, {0, 0, 0}}}, {{}}}});
    manager->SpawnBots(*config, *level);
    BotController* zombie = MakeBot(Zombie(10), {0.1f, 0, 0});
    BotEventLog attacks(BotController::Bot_Attack_Event);
    zombie->StopAttacking();
    zombie->StartAttack();
    Frames(64);
    EXPECT_TRUE(attacks.events.empty());
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
