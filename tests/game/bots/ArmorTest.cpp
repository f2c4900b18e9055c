// Armour on a zombie: pieces absorb hits whole until the armour's last hit points break, that hit
// passes in full, broken parts fly free, and a reset bot wears the same pieces again.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/controls/Slider.h"
#include "game/bots/BotFixture.h"
#include "game/combat/bots/ArmorConfig.h"
#include "game/combat/bots/ArmorController.h"
#include "game/combat/bots/ArmorManager.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

// Fills in both the path and the template loaded from it. Fields not set here, such as
// Destroyable, keep the defaults of ArmorConfig.
std::shared_ptr<ArmorConfig> Piece(EquipmentSlot slot, int hp, const std::string& path) {
    auto piece = std::make_shared<ArmorConfig>();
    piece->Slot = slot;
    piece->HP = hp;
    piece->TemplatePath = path;
    piece->ArmorTemplate = Engine::Resources::Load(path);
    return piece;
}

class ArmorTest : public BotTest {
protected:
    // Makes a zombie at the origin, which is why the tests aim their bursts at {0, 1, 0}. A null
    // piece leaves its slot empty.
    BotController* Armoured(int hp, std::shared_ptr<ArmorConfig> head, std::shared_ptr<ArmorConfig> body) {
        auto config = Zombie(hp);
        config->Equipment = std::make_shared<EquipmentConfig>();
        config->Equipment->Head = std::move(head);
        config->Equipment->Body = std::move(body);
        return MakeBot(config, {0, 0, 0});
    }
    // The slider's value is the fraction of armour left, so 10 of 30 points read as one third.
    static float ArmorBarValue(const BotController& bot) { return bot.ArmorBar->HealthBar->value(); }
};

TEST_F(ArmorTest, AThirtyPointHelmetAbsorbsTwoHitsOfTenAndTheBarShowsTenOfThirty) {
    BotController* bot = Armoured(50, Piece(EquipmentSlot::Head, 30, BotTemplatePaths::Helmet), nullptr);
    BulletBurst({0, 1, 0}, 10);
    // Two hits of 10 take the helmet from 30 to 10, while the body keeps all its 50 points.
    BulletBurst({0, 1, 0}, 10);
    EXPECT_EQ(bot->CurrentHp(), 50);
    EXPECT_EQ(bot->Armor()->GetCurrentArmorHP(), 10);
    EXPECT_EQ(bot->Armor()->GetTotalArmorHP(), 30);
    EXPECT_NEAR(ArmorBarValue(*bot), 10.0f / 30.0f, 1e-6f);
}

TEST_F(ArmorTest, TheHitThatBreaksTheHelmetPassesInFullAndThePartsFlyFree) {
    BotController* bot = Armoured(50, Piece(EquipmentSlot::Head, 30, BotTemplatePaths::Helmet), nullptr);
    BulletBurst({0, 1, 0}, 10);
    BulletBurst({0, 1, 0}, 10);
    // The piece and the parent of its parts are noted before the breaking hit, because breaking
    // detaches the parts. The parent being non-null shows that the null parent seen afterwards is
    // a change.
    ArmorController* helmet = bot->Armor()->Worn().front();
    Engine::Transform* partsParent = helmet->Parts().front()->transform()->parent();
    // Only 10 armour points are left, yet nothing is taken off the 25 that passes: the body falls
    // from 50 to 25, not to 35.
    BulletBurst({0, 1, 0}, 25);
    EXPECT_EQ(bot->CurrentHp(), 25);
    EXPECT_TRUE(bot->Armor()->IsBroken());
    for (Engine::Rigidbody* part : helmet->Parts()) {
        EXPECT_FALSE(part->isKinematic());
        EXPECT_EQ(part->transform()->parent(), nullptr);
    }
    BulletBurst({0, 1, 0}, 5);
    EXPECT_EQ(bot->CurrentHp(), 20) << "broken armour lets every later hit through";
    EXPECT_NE(partsParent, nullptr);
}

TEST_F(ArmorTest, HelmetAndVestTakeTheSameBreakingHitInTurnAndItReachesTheBody) {
    BotController* bot = Armoured(50, Piece(EquipmentSlot::Head, 20, BotTemplatePaths::Helmet),
                                  Piece(EquipmentSlot::Body, 20, BotTemplatePaths::Vest));
    // The helmet is first in line and absorbs this hit alone, going from 20 to 5. Neither the vest
    // nor the body is touched.
    BulletBurst({0, 1, 0}, 15);
    EXPECT_EQ(bot->Armor()->Worn()[0]->GetCurrentHP(), 5);
    EXPECT_EQ(bot->Armor()->Worn()[1]->GetCurrentHP(), 20);
    EXPECT_EQ(bot->CurrentHp(), 50);
    // The 25 breaks the helmet with its 5 points, goes on whole to break the vest with its 20, and
    // still costs the body 25 of its 50. Had each piece kept its share, the body would have lost
    // nothing.
    BulletBurst({0, 1, 0}, 25);
    EXPECT_TRUE(bot->Armor()->Worn()[0]->IsBroken());
    EXPECT_TRUE(bot->Armor()->Worn()[1]->IsBroken());
    EXPECT_EQ(bot->CurrentHp(), 25);
}

TEST_F(ArmorTest, AnIndestructiblePieceLetsDamagePass) {
    auto glasses = Piece(EquipmentSlot::Glasses, 5, BotTemplatePaths::Glasses);
    // With this off, the piece neither absorbs nor wears down: the body goes from 20 to 13 and the
    // glasses stay at 5.
    glasses->Destroyable = false;
    auto config = Zombie(20);
    config->Equipment = std::make_shared<EquipmentConfig>();
    config->Equipment->Glasses = glasses;
    BotController* bot = MakeBot(config, {0, 0, 0});
    BulletBurst({0, 1, 0}, 7);
    EXPECT_EQ(bot->CurrentHp(), 13);
    EXPECT_EQ(bot->Armor()->GetCurrentArmorHP(), 5);
}

TEST_F(ArmorTest, WithoutEquipmentTheManagerPassesDamageAndHasNoVest) {
    BotController* bot = MakeBot(Zombie(10), {0, 0, 0});
    // The manager is asked directly, without a burst. True means that the damage goes on to the
    // body.
    EXPECT_TRUE(bot->Armor()->TakeDamage(3));
    EXPECT_EQ(bot->Armor()->GetBody(), nullptr);
}

TEST_F(ArmorTest, ARespawnedBotWearsTheSamePiecesWholeAgain) {
    auto config = Zombie(50);
    config->Equipment = std::make_shared<EquipmentConfig>();
    config->Equipment->Head = Piece(EquipmentSlot::Head, 30, BotTemplatePaths::Helmet);
    BotController* bot = MakeBot(config, {0, 0, 0});
    // The piece and the resting place of its first part are recorded while the helmet is whole, to
    // be compared after it has been broken and worn again.
    ArmorController* first = bot->Armor()->Worn().front();
    const Vector3 partLocal = first->Parts().front()->transform()->localPosition();
    // The 40 exceeds the helmet's 30 and passes in full, leaving the body 10 of 50, so the bot is
    // still alive when it is reset.
    BulletBurst({0, 1, 0}, 40);  // breaks it
    Frames(10);
    bot->ResetBot();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "a reset piece is hidden";
    // Resetting hides the old piece; setting the config and then applying the skin brings it back.
    // The same config is used, so the same helmet is called for.
    bot->SetConfig(config);
    bot->ApplySkin();
    ASSERT_EQ(bot->Armor()->Worn().size(), 1u);
    EXPECT_EQ(bot->Armor()->Worn().front(), first) << "the hidden piece is worn again, none is made";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->GetCurrentHP(), 30);
    EXPECT_EQ(first->Parts().front()->transform()->parent()->gameObject(), first->gameObject());
    EXPECT_EQ(first->Parts().front()->transform()->localPosition(), partLocal);
    EXPECT_EQ(bot->Armor()->GetBody(), nullptr);
}

TEST_F(ArmorTest, TheFireVestsChargeGoesOffAgainAfterAReset) {
    auto config = Zombie(5);
    config->EnemyType = EnemyType::Fire;
    config->Equipment = std::make_shared<EquipmentConfig>();
    config->Equipment->Body = Piece(EquipmentSlot::Body, 1, BotTemplatePaths::FireVest);
    BotController* bot = MakeBot(config, {0, 0, 0});
    // The log has to exist before the first burst to catch its blast.
    ExplosionLog log;
    // The vest has 1 point and the zombie 5, so a hit of 10 breaks the one, passes whole and kills
    // the other.
    BulletBurst({0, 1, 0}, 10);
    ASSERT_EQ(log.blasts.size(), 1u) << "the first fire death sets the charge off";
    Frames(64);  // launched and limp, not yet recycled
    bot->ResetBot();
    bot->SetConfig(config);
    bot->ApplySkin();
    // The second life is moved 5 units along x. That offset is subtracted from the second blast's
    // position before the two are compared, so a charge left at its old place would miss by about
    // 5.
    bot->transform()->SetPosition({5, 0, 0});
    BulletBurst({5, 1, 0}, 10);
    ASSERT_EQ(log.blasts.size(), 2u) << "the second fire death sets it off too";
    EXPECT_NEAR(glm::distance(log.blasts[1].params.Position - Vector3(5, 0, 0), log.blasts[0].params.Position), 0.0f,
                0.25f)
        << "the charge sits on the vest (give or take the pose), not where it first woke, 5 units away";
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
