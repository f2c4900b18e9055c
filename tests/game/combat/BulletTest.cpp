// Bullets on real physics: a straight flight at constant speed, the growth over the first 5 units,
// and exactly one "BulletHit" per bullet, whether it strikes something or runs out of range.

#include <gtest/gtest.h>

#include "common/core/GamePoolManager.h"
#include "common/core/Pool.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/bullets/BulletConfig.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;
using Quillon::Common::GamePoolManager;

class BulletTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        config = std::make_shared<BulletConfig>();
        config->BulletTemplate = Engine::Resources::Load(CombatTemplatePaths::Bullet);
        config->BulletSpeed = 64.0f;  // one unit per physics step
        config->DeSpawnDistance = 30.0f;
    }
    // Takes the bullet from the pool, so it may have flown before; SetupBullet gives it this
    // flight's record and path before it is launched.
    BulletControler* Launch(Vector3 from, Vector3 to) {
        auto* bullet = GamePoolManager::Spawn(config->BulletTemplate.Get())->GetComponent<BulletControler>();
        bullet->SetupBullet(config, from, to);
        bullet->LaunchBullet();
        return bullet;
    }
    // The box is centred on `at`, so half of `size` lies on each side of it.
    static void Wall(Vector3 at, Vector3 size) {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
    }
    std::shared_ptr<BulletConfig> config;
};

// The scale is 0.25 + 0.75 * distance / 5, held at 1 beyond five units: 2.5 units give 0.25 +
// 0.375 = 0.625.
TEST(BulletScale, GrowsFromAQuarterToFullSizeOverTheFirstFiveUnits) {
    EXPECT_FLOAT_EQ(BulletControler::ScaleAt(0.0f), 0.25f);
    EXPECT_FLOAT_EQ(BulletControler::ScaleAt(2.5f), 0.625f);
    EXPECT_FLOAT_EQ(BulletControler::ScaleAt(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(BulletControler::ScaleAt(40.0f), 1.0f);
}

TEST_F(BulletTest, InFlightItsScaleFollowsTheDistanceFlown) {
    Engine::Vector3 start = config->BulletTemplate->transform()->localScale();
    BulletControler* bullet = Launch({0, 5, 0}, {0, 5, 100});
    // Checked before any frame has run, so launching itself must set the quarter size.
    EXPECT_EQ(bullet->transform()->localScale(), start * 0.25f);
    // Two steps: the second measures the unit flown in the first.
    Frames(2);
    Engine::Vector3 flown = bullet->transform()->position() - Vector3(0, 5, 0);
    EXPECT_NEAR(flown.z, 2.0f, 1e-4f);
    // The scale lags the position by one step: after two steps the bullet is at 2 units but scaled
    // for 1, that is 0.25 + 0.15 = 0.4 of its size.
    EXPECT_NEAR(bullet->transform()->localScale().x, start.x * BulletControler::ScaleAt(1.0f), 1e-5f);
    // Ten steps in all, so even with the lag the measured distance is past five units and the
    // bullet has its full size.
    Frames(8);
    EXPECT_NEAR(bullet->transform()->localScale().x, start.x, 1e-5f);
}

TEST_F(BulletTest, ABulletThatHitsNothingEndsAtItsDespawnDistanceWithoutACollision) {
    BulletHitLog log;
    BulletControler* bullet = Launch({0, 5, 0}, {0, 5, 100});
    Frames(29);
    EXPECT_TRUE(log.hits.empty()) << "29 units flown: still in flight";
    // The bullet passes its 30-unit limit within 31 steps, and the reported point is the limit
    // itself, not where a later step would have carried it.
    Frames(2);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_FALSE(log.hits[0].collided);
    EXPECT_EQ(log.hits[0].bullet, bullet);
    EXPECT_NEAR(log.hits[0].point.z, 30.0f, 1e-3f);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "back in its pool";
    // A bullet back in its pool must stay silent; these frames would expose a second announcement.
    Frames(40);
    EXPECT_EQ(log.hits.size(), 1u);
}

// The wall spans z from 0.55 to 1.05, inside the first one-unit step, so the collision arrives
// before the bullet has completed any step of free flight.
TEST_F(BulletTest, ABulletThatCollidesInItsFirstStepAnnouncesExactlyOnce) {
    Wall({0, 5, 0.8f}, {4, 4, 0.5f});
    BulletHitLog log;
    BulletControler* bullet = Launch({0, 5, 0}, {0, 5, 100});
    Frames(10);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_TRUE(log.hits[0].collided);
    EXPECT_LT(log.hits[0].point.z, 1.2f);
    EXPECT_FALSE(bullet->IsLaunched());
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

// The steps end at z = 10 and z = 20 while the wall fills only 14.95 to 15.05, so testing end
// positions alone would miss it; the path between them has to be swept. Twelve steps also exceed
// the 100-unit range, so a missed wall would still log one hit, and only `collided` tells the two
// apart.
TEST_F(BulletTest, AFastBulletDoesNotPassThroughAThinWall) {
    config->BulletSpeed = 640.0f;  // ten units a step against a wall a tenth of a unit thick
    config->DeSpawnDistance = 100.0f;
    Wall({0, 5, 15.0f}, {4, 4, 0.1f});
    BulletHitLog log;
    Launch({0, 5, 0}, {0, 5, 100});
    Frames(12);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_TRUE(log.hits[0].collided);
    EXPECT_NEAR(log.hits[0].point.z, 15.0f, 0.5f);
}

TEST_F(BulletTest, EachBulletOfAVolleyAnnouncesOnce) {
    Wall({0, 5, 10.0f}, {30, 6, 0.5f});
    BulletHitLog log;
    std::vector<BulletControler*> volley;
    // Six lanes from x = -5 to 5, two units apart, all within the wall's -15 to 15. They are
    // launched before any frame runs, so no bullet can return to the pool and be handed out twice.
    for (int i = 0; i < 6; ++i) volley.push_back(Launch({-5.0f + 2.0f * i, 5, 0}, {-5.0f + 2.0f * i, 5, 100}));
    Frames(20);
    ASSERT_EQ(log.hits.size(), volley.size());
    // The total alone would also fit one bullet announcing twice and another not at all, so hits
    // are counted per bullet.
    for (BulletControler* bullet : volley) {
        int seen = 0;
        for (const auto& hit : log.hits) seen += hit.bullet == bullet;
        EXPECT_EQ(seen, 1);
    }
}

// Thirty-two steps take the first bullet past its 30-unit range and back to the pool. The size is
// compared with the template's scale, so a launch that shrank the bullet's current scale again
// would fail as soon as the reductions compounded.
TEST_F(BulletTest, AReusedBulletStartsAgainAtAQuarterOfItsSize) {
    Engine::Vector3 start = config->BulletTemplate->transform()->localScale();
    BulletHitLog log;
    BulletControler* first = Launch({0, 5, 0}, {0, 5, 100});
    Frames(32);
    ASSERT_EQ(log.hits.size(), 1u);
    BulletControler* again = Launch({0, 5, 0}, {0, 5, 100});
    EXPECT_EQ(again, first) << "the pool hands the same bullet out again";
    EXPECT_EQ(again->transform()->localScale(), start * 0.25f);
    EXPECT_EQ(again->transform()->position(), Vector3(0, 5, 0));
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
