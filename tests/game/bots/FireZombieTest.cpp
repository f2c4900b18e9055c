// A fire zombie's death: its vest's charge goes off at once, it rises for half a second (a step
// moves it at most 0.45 units, faster as the timer runs out) spinning at 720 degrees a second,
// then its ragdoll is blasted from one unit below it and its death follows the despawn time later.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/bots/BotFixture.h"
#include "game/combat/bots/ArmorConfig.h"
#include "game/combat/bots/RagdollController.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

class FireZombieTest : public BotTest {
protected:
    BotController* Burning() {
        auto vest = std::make_shared<ArmorConfig>();
        vest->Slot = EquipmentSlot::Body;
        vest->HP = 1;
        vest->ArmorTemplate = Engine::Resources::Load(BotTemplatePaths::FireVest);
        config = Zombie(5);
        config->EnemyType = EnemyType::Fire;
        config->DeathDespawnTime = 0.25f;
        config->Equipment = std::make_shared<EquipmentConfig>();
        config->Equipment->Body = vest;
        BotController* bot = MakeBot(config, {0, 0, 0});
        bot->Agent()->SetEnabled(false);
        return bot;
    }
    static float Yaw(const BotController& bot) {
        const Vector3 forward = bot.transform()->rotation() * Vector3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    std::shared_ptr<BotConfig> config;
};

TEST_F(FireZombieTest, RisesSpinningForHalfASecondThenIsBlastedAndReportedLater) {
    BotController* bot = Burning();
    ExplosionLog blasts;
    BotEventLog deaths(BotController::Bot_Death_Event);
    BulletBurst({0, 1, 0.5f}, 10);  // breaks the vest and kills
    ASSERT_EQ(blasts.blasts.size(), 1u) << "the vest's charge goes off at the kill";
    EXPECT_TRUE(bot->IsLaunching());
    EXPECT_FALSE(bot->Ragdoll()->IsRagdoll());
    const std::int64_t killed = Engine::Time::frameCount();

    // The rise of each step: min(0.45, 1 - 2 x timer) with the timer counting down from 0.5.
    float expectedRise = 0.0f;
    float timer = 0.5f;
    for (int step = 0; step < 16; ++step) {
        timer -= kStep;
        expectedRise += std::min(BotController::LaunchRise, std::clamp(1.0f - 2.0f * timer, 0.0f, 1.0f));
    }
    Frames(16);
    EXPECT_NEAR(bot->transform()->position().y, expectedRise, 1e-4f);
    EXPECT_NEAR(std::abs(Yaw(*bot)), 180.0f, 1e-2f) << "a quarter second at 720 degrees per second";
    EXPECT_TRUE(bot->IsLaunching());

    Frames(16);  // the timer reaches 0 at the 32nd step
    EXPECT_TRUE(bot->IsLaunching());
    EXPECT_FALSE(bot->Ragdoll()->IsRagdoll());
    const float top = bot->transform()->position().y;
    Frames(1);
    EXPECT_FALSE(bot->IsLaunching());
    EXPECT_TRUE(bot->Ragdoll()->IsRagdoll()) << "the step after the rise blasts it limp";
    EXPECT_NEAR(bot->transform()->position().y, top, 1e-4f);
    EXPECT_EQ(bot->DeathTimer(), config->DeathDespawnTime);

    Frames(20);
    ASSERT_EQ(deaths.CountFor(bot), 1);
    // 16 steps run 0.25 s out; the step after reports.
    EXPECT_EQ(deaths.events.front().frame - killed, 33 + 17);
}

TEST_F(FireZombieTest, AFireZombieKilledAgainDuringItsRiseStillPaysOnce) {
    BotController* bot = Burning();
    BotEventLog dying(BotController::Bot_Start_Dying_Event);
    BulletBurst({0, 1, 0.5f}, 10);
    Frames(5);
    BulletBurst(bot->transform()->position() + Vector3(0, 1, 0), 10);
    EXPECT_EQ(dying.CountFor(bot), 1);
    EXPECT_EQ(manager->GetLevelReward(), 1);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
