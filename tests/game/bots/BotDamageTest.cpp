// Damage to one bot: the bullet's reach (a quarter for survivors, half damage), hits that leave it
// alive, the kill that pays once however often the corpse is hit, the despawn delay, the lost
// zombie that counts as down without pay, skins and reward ranges, and the reset pose.

#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/controls/Slider.h"
#include "game/bots/BotFixture.h"
#include "game/combat/bots/BotSkin.h"
#include "game/combat/bots/RagdollController.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

// A point `distance` units in front (+z) of the bot's main collider bounds, at mid height.
Vector3 InFrontOf(const BotController& bot, float distance) {
    // The distance is measured from the collider's front face, not from its centre, so it can be
    // compared directly with a burst's radius.
    const Engine::Bounds bounds = bot.Ragdoll()->MainCollider->bounds();
    return {bounds.center.x, bounds.center.y, bounds.max().z + distance};
}

// Counts the bullet damage event, which carries no argument and so cannot tell which bot was hit.
// The listener is registered by address, so the destructor has to remove it before the object goes
// out of scope.
struct TakeDamageCount {
    TakeDamageCount() {
        Flow::EventManager::StartListening(BotController::Bot_Take_Bullet_Damage_Event, this, &TakeDamageCount::On);
    }
    ~TakeDamageCount() {
        Flow::EventManager::StopListening(BotController::Bot_Take_Bullet_Damage_Event, this, &TakeDamageCount::On);
    }
    void On() { ++bulletOnes; }
    int bulletOnes = 0;
};

class BotDamageTest : public BotTest {};

TEST_F(BotDamageTest, ABurstWithinItsRadiusOfTheBodyConcernsAZombieButOnlyAQuarterOfItASurvivor) {
    BotController* zombie = MakeBot(Zombie(10), {0, 0, 0});
    // Twenty units apart, the two bots stay out of reach of each other's bursts.
    BotController* survivor = MakeBot(Survivor(10), {20, 0, 0});
    BulletBurst(InFrontOf(*zombie, 1.9f), 1, 2.0f);
    // A quarter of the 2.0 radius is 0.5 for a survivor, so 1.9 is too far and 0.45 is near
    // enough. The hit of 2 is then halved to 1, which takes 10 to 9.
    BulletBurst(InFrontOf(*survivor, 1.9f), 2, 2.0f);
    EXPECT_EQ(zombie->CurrentHp(), 9);
    EXPECT_EQ(survivor->CurrentHp(), 10);
    BulletBurst(InFrontOf(*survivor, 0.45f), 2, 2.0f);
    EXPECT_EQ(survivor->CurrentHp(), 9);
}

TEST_F(BotDamageTest, ASurvivorLosesHalfABulletsDamageRoundedDown) {
    BotController* survivor = MakeBot(Survivor(10), {0, 0, 0});
    // Half of 5 is 2.5, rounded down to 2, so 10 becomes 8.
    BulletBurst(InFrontOf(*survivor, 0.1f), 5);
    EXPECT_EQ(survivor->CurrentHp(), 8);
}

// What hurt a survivor last tells the game-over screen how it died.
TEST_F(BotDamageTest, ASurvivorRemembersWhetherAZombieOrThePlayersFireHurtItLast) {
    BotController* survivor = MakeBot(Survivor(100), {0, 0, 0});
    BotController* zombie = MakeBot(Zombie(10), {1, 0, 0});
    EXPECT_EQ(survivor->LastHarm(), HarmSource::None);
    // The attack is raised by hand as an event, so the test does not wait for the zombie to strike
    // by itself.
    Flow::EventManager::TriggerEvent<BotController*>(BotController::Bot_Attack_Event, zombie);
    EXPECT_EQ(survivor->LastHarm(), HarmSource::Zombie);
    BulletBurst(InFrontOf(*survivor, 0.1f), 4);
    EXPECT_EQ(survivor->LastHarm(), HarmSource::PlayerFire);
    // A second zombie attack comes between the bullet and the blast. Without it, PlayerFire could
    // be left over from the bullet and the last check would prove nothing about the blast.
    Flow::EventManager::TriggerEvent<BotController*>(BotController::Bot_Attack_Event, zombie);
    ExplosionParams blast;
    blast.Position = survivor->transform()->position();
    blast.Radius = 1.0f;
    blast.Damage = 5;
    Flow::EventManager::TriggerEvent(ExplosiveController::Explosion_Event, blast);
    EXPECT_EQ(survivor->LastHarm(), HarmSource::PlayerFire) << "a barrel's blast is the player's doing";
    survivor->ResetBot();
    EXPECT_EQ(survivor->LastHarm(), HarmSource::None);
}

TEST_F(BotDamageTest, NineOfTenBlinksShowsOneOfTenAndRaisesBothDamageEvents) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    // Both listeners are in place before the burst: one counts the event that carries the bot, the
    // other the bullet event without an argument. A single hit must raise each of them once.
    BotEventLog withBot(BotController::Bot_Take_Damage_Event);
    TakeDamageCount bulletEvents;
    BulletBurst(InFrontOf(*bot, 0.5f), 9);
    EXPECT_EQ(bot->CurrentHp(), 1);
    EXPECT_TRUE(bot->GetComponent<HitBlink>()->IsBlinking());
    // One point of 10 is left, so the bar reads 0.1.
    EXPECT_NEAR(bot->HealthBar->HealthBar->value(), 0.1f, 1e-6f);
    EXPECT_EQ(withBot.CountFor(bot), 1);
    EXPECT_EQ(bulletEvents.bulletOnes, 1);
    EXPECT_FALSE(bot->IsDying());
}

TEST_F(BotDamageTest, TenOfTenKillsIntoARagdollAndPaysOnceHoweverOftenTheCorpseIsHit) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    BotEventLog dying(BotController::Bot_Start_Dying_Event);
    BulletBurst(InFrontOf(*bot, 0.5f), 10);
    EXPECT_TRUE(bot->IsDying());
    EXPECT_TRUE(bot->Ragdoll()->IsRagdoll());
    EXPECT_EQ(manager->GetLevelReward(), 1);
    // The corpse is hit again by a burst and then by a blast, two separate paths for damage.
    // Neither may start a second death or add to the reward of 1.
    BulletBurst(bot->transform()->position(), 10);
    ExplosionParams blast;
    blast.Position = bot->transform()->position();
    blast.Radius = 5.0f;
    blast.Damage = 10;
    blast.Force = 100.0f;
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    EXPECT_EQ(dying.CountFor(bot), 1);
    EXPECT_EQ(manager->GetLevelReward(), 1);
}

TEST_F(BotDamageTest, DeathIsReportedTheDespawnTimeAfterDyingStarts) {
    auto config = Zombie(10);
    // The delay is set before the bot is made from this config.
    config->DeathDespawnTime = 0.5f;
    BotController* bot = MakeBot(config, {0, 0, 0});
    BotEventLog deaths(BotController::Bot_Death_Event);
    BulletBurst(InFrontOf(*bot, 0.5f), 10);
    const std::int64_t killed = Engine::Time::frameCount();
    // Forty frames cover the 33 expected and leave seven more, in which a second report would push
    // the count past one.
    Frames(40);
    ASSERT_EQ(deaths.CountFor(bot), 1);
    // 32 steps of 1/64 s run the timer out; the step after reports.
    EXPECT_EQ(deaths.events.front().frame - killed, 33);
}

TEST_F(BotDamageTest, AZombieLostFarFromWhereItWasMadeCountsAsDownWithoutPay) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    BotEventLog dying(BotController::Bot_Start_Dying_Event);
    BotEventLog deaths(BotController::Bot_Death_Event);
    // The agent is switched off first, so that it has no part in where the bot stands when the
    // test moves it.
    bot->Agent()->SetEnabled(false);
    // The drop is measured from the bot's own start position, not from the world's origin. One
    // frame is then enough for both the dying and the death event, with no despawn delay in
    // between.
    bot->transform()->SetPosition(bot->StartPosition() + Vector3(0, -501, 0));
    Frames(1);
    EXPECT_EQ(dying.CountFor(bot), 1);
    EXPECT_EQ(deaths.CountFor(bot), 1);
    EXPECT_EQ(manager->GetLevelReward(), 0);
}

TEST_F(BotDamageTest, ARewardRangeOfPointTwoToOnePointFivePaysOneOrTwo) {
    auto config = Zombie(1);
    config->Reward = {0.2f, 1.5f};
    std::set<int> seen;
    // Sixty draws give both outcomes ample chance to appear. Comparing whole sets also rules out a
    // 0, though the range starts at 0.2, and a 3.
    for (int i = 0; i < 60; ++i) seen.insert(config->DrawReward());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(BotDamageTest, SkinRangesDrawInsideThemselves) {
    struct Case {
        Engine::Vector2 range;
        std::set<int> expected;
    };
    // Both ends of a range count: {0, 2} must yield 0, 1 and 2, while {1, 1} always yields 1.
    for (const Case& c : {Case{{0, 2}, {0, 1, 2}}, Case{{1, 1}, {1}}}) {
        auto config = Zombie(1);
        config->Skins = c.range;
        BotController* bot = MakeBot(config, {0, 0, 0});
        std::set<int> seen;
        // If the three skins are equally likely, the chance that sixty draws miss one is below one
        // in a billion.
        for (int i = 0; i < 60; ++i) {
            bot->ApplySkin();
            seen.insert(bot->CurrentSkinIndex());
            for (int s = 0; s < static_cast<int>(bot->BodySkins.size()); ++s) {
                // After every draw exactly the current skin is visible, so the one drawn before
                // must have been hidden. The assertion ends the test at the first mismatch.
                ASSERT_EQ(bot->BodySkins[static_cast<std::size_t>(s)]->IsShown(), s == bot->CurrentSkinIndex());
            }
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(BotDamageTest, AFlashLightsOnlyTheBotThatWasHit) {
    BotController* hit = MakeBot(Zombie(10), {0, 0, 0});
    BotController* other = MakeBot(Zombie(10), {20, 0, 0});
    // Each bot needs a blink material of its own: were the two to share one, a flash on the first
    // would show on the second as well.
    EXPECT_NE(hit->GetComponent<HitBlink>()->BlinkMaterial(), other->GetComponent<HitBlink>()->BlinkMaterial());
}

TEST_F(BotDamageTest, AHeadHitBurstsTheHeadAndAResetPutsThePiecesBack) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    const Engine::Bounds head = bot->HeadCollider->bounds();
    // The burst is placed 0.2 in front of the head's +z face, and its 10 damage matches the
    // zombie's 10 points, so this hit is also the kill.
    BulletBurst(head.center + Vector3(0, 0, head.extents.z + 0.2f), 10);
    EXPECT_TRUE(bot->HeadHit());
    EXPECT_TRUE(bot->ExplosionHead->gameObject()->activeSelf());
    // The burst swaps the body for its headless twin at the same index. Checking index 0 relies on
    // the zombie wearing skin 0.
    EXPECT_FALSE(bot->BodySkins[0]->IsShown());
    EXPECT_TRUE(bot->BodySkinsNoHead[0]->IsShown());
    Frames(30);
    bot->ResetBot();
    EXPECT_FALSE(bot->ExplosionHead->gameObject()->activeSelf());
    EXPECT_FALSE(bot->HeadHit());
}

TEST_F(BotDamageTest, ABlastAndAResetPutEveryLimbBackAtRestWithItsMass) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    RagdollController* ragdoll = bot->Ragdoll();
    ExplosionParams blast;
    blast.Position = bot->transform()->position() + Vector3(0.5f, 0.2f, 0);
    blast.Radius = 4.0f;
    blast.Damage = 10;
    blast.Force = 2000.0f;
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    // Twenty frames let the blast carry the limbs away from their rest pose, so that finding them
    // back there means something.
    Frames(20);
    ASSERT_TRUE(ragdoll->IsRagdoll());
    // The bodies are first put back to their recorded state, then taken out of the simulation,
    // which leaves them kinematic and the animator and main collider enabled.
    ragdoll->ResetBodies();
    ragdoll->DeActivateBodies();
    for (std::size_t i = 0; i < ragdoll->Bodies().size(); ++i) {
        const Engine::Rigidbody* body = ragdoll->Bodies()[i];
        const PhysicsBodyParams& recorded = ragdoll->BodyParams()[i];
        EXPECT_LT(glm::distance(body->transform()->localPosition(), recorded.Position), 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_GT(std::abs(glm::dot(body->transform()->rotation(), recorded.Rotation)), 0.9999f);
        EXPECT_EQ(body->mass(), recorded.Mass);
        EXPECT_EQ(body->velocity(), Vector3(0.0f));
        EXPECT_TRUE(body->isKinematic());
    }
    EXPECT_TRUE(ragdoll->AnimationController->enabled());
    EXPECT_TRUE(ragdoll->MainCollider->enabled());
}

TEST_F(BotDamageTest, RagdollSwitchesAreIdempotentAndBodiesAreTheirOwn) {
    BotController* a = MakeBot(Zombie(10), {0, 0, 0});
    BotController* b = MakeBot(Zombie(10), {5, 0, 0});
    RagdollController* ragdoll = a->Ragdoll();
    ragdoll->ActivateRagdoll();
    // A repeated activation must change nothing. Two toggles then go off and on again, ending as a
    // ragdoll.
    ragdoll->ActivateRagdoll();
    EXPECT_TRUE(ragdoll->IsRagdoll());
    ragdoll->ToggleRagdoll();
    ragdoll->ToggleRagdoll();
    EXPECT_TRUE(ragdoll->IsRagdoll());
    EXPECT_TRUE(ragdoll->CheckBody(ragdoll->Bodies().front()));
    // The other bot's limb is refused, so a ragdoll recognises its own bodies and not just any
    // limb.
    EXPECT_FALSE(ragdoll->CheckBody(b->Ragdoll()->Bodies().front()));
    const std::size_t collected = ragdoll->Bodies().size();
    // Scaling must not gather the bodies a second time, which would change the count from 11.
    ragdoll->SetScale(2.0f);
    EXPECT_EQ(ragdoll->Bodies().size(), collected) << "bodies are collected once";
    EXPECT_EQ(collected, 11u);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
