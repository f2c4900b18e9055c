// Barrels and crates on real physics: bullet reach, chains within one frame, crates that only a
// direct strike breaks, resets, and burst effects that find their way back to their pools.

#include <gtest/gtest.h>

#include "common/core/GamePoolManager.h"
#include "common/core/Pool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/effects/FXController.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;
using Quillon::Common::GamePoolManager;

// Sets barrels and crates on a roof and damages them with flying bullets, raised explosion events
// or direct calls, then checks hit points, broken state and burst effects. The helpers give a prop
// its record before switching it on, and the tests change the shared bullet record before they
// shoot. A shot needs frames to arrive, so tests wait on a condition and then assert it. Logs of
// blasts and bullet hits record what is raised after they are made, so where a log is created
// decides what it counts.
class ExplosivesTest : public CombatTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the lines after it load a template and create objects in the
        // scene.
        CombatTest::SetUp();
        bullet = std::make_shared<BulletConfig>();
        bullet->BulletTemplate = Engine::Resources::Load(CombatTemplatePaths::Bullet);
        bullet->BulletSpeed = 64.0f;
        bullet->BulletDamage = 4;
        bullet->DeSpawnDistance = 100.0f;
        // The reach of 2 units matters to the crate test, where a bullet lands beside the crate
        // and still hurts it.
        bullet->DamageRadius = 2.0f;
        // A roof to land on.
        Engine::GameObject* roof = Engine::GameObject::Create("Roof");
        // The box is one unit high and centred at -0.5, which puts its top at height 0, where the
        // props stand.
        roof->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        roof->AddComponent<Engine::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});
    }

    ExplosiveController* Barrel(Vector3 at, std::shared_ptr<ExplosiveConfig> config) {
        Engine::GameObject* go = MakeProp(CombatTemplatePaths::Barrel, at);
        auto* barrel = go->GetComponent<ExplosiveController>();
        // The record is in place before the prop is switched on, so that it starts with the
        // record's hit points.
        barrel->Config = std::move(config);
        go->SetActive(true);
        return barrel;
    }
    CrateController* Crate(Vector3 at, std::shared_ptr<CrateConfig> config) {
        Engine::GameObject* go = MakeProp(CombatTemplatePaths::Crate, at);
        auto* crate = go->GetComponent<CrateController>();
        // The record may be null; the crate then starts with five hit points.
        crate->Config = std::move(config);
        go->SetActive(true);
        return crate;
    }
    // The damage given here is what the barrel's own blast deals, also to itself. Tests that count
    // only bullet damage pass 0.
    static std::shared_ptr<ExplosiveConfig> BarrelRecord(int hp, bool destroyable, float radius, int damage) {
        auto config = std::make_shared<ExplosiveConfig>();
        config->FXTemplate = Engine::Resources::Load(CombatTemplatePaths::BarrelBurst);
        config->HP = hp;
        config->Destroyable = destroyable;
        config->Radius = radius;
        config->Damage = damage;
        config->Power = 1000.0f;
        return config;
    }
    // A bullet launched from `from` towards `to`; it flies in the coming physics steps.
    BulletControler* Shoot(Vector3 from, Vector3 to) {
        // The bullet comes from the pool of its template, so it may be one used before; it is set
        // up anew before each launch.
        Engine::GameObject* go = GamePoolManager::Spawn(bullet->BulletTemplate.Get());
        auto* shot = go->GetComponent<BulletControler>();
        shot->SetupBullet(bullet, from, to);
        shot->LaunchBullet();
        return shot;
    }
    // Frames until `done` holds (at most `limit`).
    template <class Done>
    void RunUntil(Done&& done, int limit = 256) {
        // The condition is tested before each frame, so nothing runs if it already holds. Reaching
        // the limit (256 frames are 4 s) ends the wait without a failure, so callers must assert
        // the result themselves.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
    }

    std::shared_ptr<BulletConfig> bullet;
};

TEST_F(ExplosivesTest, ADestroyableBarrelExplodesOnTheHitThatTakesItsLastHitPoints) {
    // With 10 hit points and 4 damage a shot the barrel goes 10, 6, 2 and then to 0, not -2, so
    // the third shot sets it off.
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(10, true, 4.0f, 0));
    ExplosionLog blasts;
    BulletHitLog hits;
    for (int shot = 1; shot <= 3; ++shot) {
        Shoot({0, 0.6f, -8}, {0, 0.6f, 0});
        RunUntil([&] { return hits.hits.size() == static_cast<std::size_t>(shot); });
        // This also guards the next line, which reads the last hit and must not do so on an empty
        // list.
        ASSERT_EQ(hits.hits.size(), static_cast<std::size_t>(shot));
        EXPECT_TRUE(hits.hits.back().collided);
        EXPECT_EQ(barrel->IsExploded(), shot == 3) << "after shot " << shot;
    }
    EXPECT_EQ(barrel->CurrentHp(), 0);
    ASSERT_EQ(blasts.blasts.size(), 1u);
    EXPECT_EQ(blasts.blasts[0].params.Sender, barrel);
    EXPECT_FALSE(barrel->gameObject()->activeSelf());
}

TEST_F(ExplosivesTest, ABarrelsBarShowsWhileItHasHitPointsAndHidesOnTheHitThatEndsThem) {
    Engine::GameObject* barObject = Engine::GameObject::Create("Bar");
    auto* bar = barObject->AddComponent<Ui::HealthBarUI>();
    bar->HealthBar = Engine::GameObject::CreateWith<Engine::RectTransform>("Slider", barObject->transform())
                         ->AddComponent<Engine::Slider>();
    // The prop is made by hand and not through the helper, because its bar too must be set before
    // it is switched on.
    Engine::GameObject* go = MakeProp(CombatTemplatePaths::Barrel, {0, 0, 0});
    auto* barrel = go->GetComponent<ExplosiveController>();
    barrel->Config = BarrelRecord(10, true, 4.0f, 0);
    barrel->HealthBar = bar;
    go->SetActive(true);
    EXPECT_FALSE(bar->BarObject()->activeSelf()) << "hidden until the first hit";
    // The answer is true just for the hit that uses up the hit points: 10 to 6, 6 to 2, then 2 to
    // 0.
    EXPECT_FALSE(barrel->TakeDamage(4));
    EXPECT_TRUE(bar->BarObject()->activeSelf());
    EXPECT_FALSE(barrel->TakeDamage(4));
    EXPECT_TRUE(barrel->TakeDamage(4));
    EXPECT_FALSE(bar->BarObject()->activeSelf());
    EXPECT_EQ(barrel->CurrentHp(), 0);
}

// The templates carry their own bars, above the prop, that a clone keeps for itself.
TEST_F(ExplosivesTest, BarrelsAndCratesFromTheirTemplatesShowTheirOwnBarAboveThemWhenHit) {
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(10, true, 4.0f, 0));
    CrateController* crate = Crate({5, 0, 0}, nullptr);
    // Both kinds of prop go through one loop as plain components, each paired with its bar.
    for (const auto& [prop, bar] : {std::pair<Engine::Component*, Ui::HealthBarUI*>{barrel, barrel->HealthBar.Get()},
                                    {crate, crate->HealthBar.Get()}}) {
        ASSERT_NE(bar, nullptr) << prop->gameObject()->name();
        // A clone that still pointed at the template's bar would fail here, since that bar is not
        // under the clone.
        EXPECT_TRUE(bar->transform()->IsChildOf(prop->transform())) << "its own, not the template's";
        EXPECT_GT(bar->transform()->position().y, prop->transform()->position().y + 0.9f) << "above the prop";
        EXPECT_FALSE(bar->BarObject()->activeSelf());
    }
    EXPECT_FALSE(barrel->TakeDamage(4));
    EXPECT_TRUE(barrel->HealthBar->BarObject()->activeSelf());
    // The bar shows the share that is left: 6 of 10 hit points.
    EXPECT_FLOAT_EQ(barrel->HealthBar->HealthBar->value(), 0.6f);
    // Without a record the crate has five hit points, so two damage leaves three and does not
    // finish it.
    EXPECT_FALSE(crate->TakeDamage(2));
    EXPECT_TRUE(crate->HealthBar->BarObject()->activeSelf());
}

TEST_F(ExplosivesTest, ABarrelThatIsNotDestroyableExplodesAtItsFirstDamageEvenZero) {
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(10, false, 4.0f, 0));
    // Bullet and blast both deal 0, so the hit points stay at 10 and the explosion cannot come
    // from running out of them.
    bullet->BulletDamage = 0;
    Shoot({0, 0.6f, -8}, {0, 0.6f, 0});
    RunUntil([&] { return barrel->IsExploded(); });
    EXPECT_TRUE(barrel->IsExploded());
    EXPECT_EQ(barrel->CurrentHp(), 10);
}

TEST_F(ExplosivesTest, ABarrelChainGoesOffWithinOneFrameDepthFirst) {
    // One bullet takes the first barrel's 4 hit points. Its blast reaches 5 units and deals 10,
    // enough for the second barrel 3 units away, while the third at 20 is out of reach.
    ExplosiveController* first = Barrel({0, 0, 0}, BarrelRecord(4, true, 5.0f, 10));
    ExplosiveController* second = Barrel({3, 0, 0}, BarrelRecord(4, true, 5.0f, 10));
    ExplosiveController* far = Barrel({20, 0, 0}, BarrelRecord(4, true, 5.0f, 10));
    // The second blast must arrive inside the first one's broadcast, while the first is still active.
    struct Order {
        ExplosiveController* first;
        std::vector<bool> firstActive;
        void On(ExplosionParams) { firstActive.push_back(first->gameObject()->activeSelf()); }
    } order{first, {}};
    // This listener and the log below are added after the barrels. The second barrel hears the
    // first blast and raises its own before they hear the first, so they record the inner blast
    // ahead of the outer one.
    Flow::EventManager::StartListening(ExplosiveController::Explosion_Event, &order, &Order::On);
    ExplosionLog blasts;
    Shoot({0, 0.6f, -8}, {0, 0.6f, 0});
    RunUntil([&] { return first->IsExploded(); });
    // The listener is removed before the assertions, because a failed one leaves the test at once
    // and the local object would go while still registered.
    Flow::EventManager::StopListening(ExplosiveController::Explosion_Event, &order, &Order::On);

    ASSERT_EQ(blasts.blasts.size(), 2u);
    EXPECT_EQ(blasts.blasts[0].params.Sender, second) << "the second barrel's blast is raised from inside the first's";
    EXPECT_EQ(blasts.blasts[1].params.Sender, first);
    EXPECT_EQ(blasts.blasts[0].frame, blasts.blasts[1].frame);
    // The first barrel is still active in both entries, so it is switched off only after its
    // broadcast has gone round.
    EXPECT_EQ(order.firstActive, (std::vector<bool>{true, true}));
    EXPECT_TRUE(second->IsExploded());
    EXPECT_FALSE(far->IsExploded());
    EXPECT_EQ(far->CurrentHp(), 4) << "out of reach";
}

TEST_F(ExplosivesTest, ABarrelsOwnBlastTakesItsDamageWithoutASecondExplosion) {
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(50, true, 5.0f, 20));
    ExplosionLog blasts;
    // The barrel hears its own broadcast and loses 20 of its 50 hit points. It counts as exploded
    // by then, so no second blast may follow.
    barrel->Explode(0.5f);
    EXPECT_EQ(blasts.blasts.size(), 1u);
    EXPECT_EQ(barrel->CurrentHp(), 30);
}

TEST_F(ExplosivesTest, AResetBarrelIsWholeAgainAndExplodesAgain) {
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(8, true, 4.0f, 0));
    barrel->Explode(0.5f);
    barrel->Reset();
    EXPECT_TRUE(barrel->gameObject()->activeSelf());
    EXPECT_EQ(barrel->CurrentHp(), 8);
    EXPECT_FALSE(barrel->IsExploded());
    // The log is made after the first explosion, so the single blast it must hold is the one that
    // follows the reset.
    ExplosionLog blasts;
    EXPECT_TRUE(barrel->TakeDamage(8));
    barrel->Explode(0.5f);
    EXPECT_EQ(blasts.blasts.size(), 1u);
}

TEST_F(ExplosivesTest, ABurstOfAnExplodedBarrelReturnsToItsPoolWhenItStops) {
    ExplosiveController* barrel = Barrel({0, 0, 0}, BarrelRecord(8, true, 4.0f, 0));
    Quillon::Common::Pool* pool = GamePoolManager::GetPool(barrel->Config->FXTemplate.Get());
    barrel->Explode(0.5f);
    // The barrel is inactive and cannot take its burst back: the burst goes home by itself.
    auto* effect = Engine::Scene::Current().FindObjectOfType<FXController>();
    ASSERT_NE(effect, nullptr);
    Engine::GameObject* burst = effect->gameObject();
    // The burst must be seen out of its pool first; otherwise the wait below would end at once and
    // prove nothing.
    ASSERT_TRUE(pool->Contains(burst));
    RunUntil([&] { return !pool->Contains(burst); }, 256);
    EXPECT_FALSE(pool->Contains(burst));
    EXPECT_FALSE(burst->activeSelf());
}

TEST_F(ExplosivesTest, ACrateWithinReachLosesHitPointsButOnlyADirectStrikeBreaksIt) {
    auto record = std::make_shared<CrateConfig>();
    // The hit points equal the bullet's damage of 4, so one hit in reach brings the crate to
    // exactly 0.
    record->HP = 4;
    CrateController* crate = Crate({0, 0.5f, 0}, record);
    BulletHitLog hits;
    // A bullet landing on the roof a unit beside the crate: in reach, not a strike.
    Shoot({1.6f, 3.0f, 0}, {1.6f, -1.0f, 0});
    RunUntil([&] { return !hits.hits.empty(); });
    ASSERT_EQ(hits.hits.size(), 1u);
    // The landing point is about 1.68 units from the crate's centre (1.6 across, 0.5 down), within
    // the bullet's reach of 2. Having no hit points left does not break the crate by itself.
    EXPECT_EQ(crate->CurrentHp(), 0);
    EXPECT_FALSE(crate->IsExploded());
    // The next bullet that strikes it breaks it.
    Shoot({0, 0.5f, -8}, {0, 0.5f, 0});
    RunUntil([&] { return hits.hits.size() == 2; });
    EXPECT_TRUE(crate->IsExploded());
    // A broken crate is no longer solid: its collider is switched off.
    EXPECT_FALSE(crate->GetComponent<Engine::Collider>()->enabled());
}

TEST_F(ExplosivesTest, ABrokenCrateIsNotBrokenAgainByAnotherBlastButStillFlashes) {
    CrateController* crate = Crate({0, 0.5f, 0}, nullptr);
    // The blast has no sender and is raised directly as an event. It lies 2 units from the crate,
    // within its reach of 5, and its 10 damage exceeds the five hit points of a crate without a
    // record.
    ExplosionParams blast{nullptr, {0, 0.5f, 2}, 5.0f, 10, 0.0f};
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    EXPECT_TRUE(crate->IsExploded());
    Frames(20);
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    // The crate still listens after it is broken: the second blast starts a flash.
    EXPECT_TRUE(crate->GetComponent<HitBlink>()->IsBlinking());
    EXPECT_TRUE(crate->IsExploded());
}

TEST_F(ExplosivesTest, ACrateWithoutARecordRestoresItsFiveHitPointsOnReset) {
    CrateController* crate = Crate({0, 0.5f, 0}, nullptr);
    EXPECT_EQ(crate->CurrentHp(), 5);
    EXPECT_FALSE(crate->TakeDamage(3));
    EXPECT_EQ(crate->CurrentHp(), 2);
    // Reset goes back to the same five the crate started with, although there is no record to read
    // them from.
    crate->ResetCrate();
    EXPECT_EQ(crate->CurrentHp(), 5);
}

TEST_F(ExplosivesTest, AResetCrateIsSolidAndVisibleAgain) {
    auto record = std::make_shared<CrateConfig>();
    record->HP = 2;
    record->FXTemplate = Engine::Resources::Load(CombatTemplatePaths::CrateBreak);
    CrateController* crate = Crate({0, 0.5f, 0}, record);
    // Damage above the 2 hit points left also counts as the finishing hit.
    EXPECT_TRUE(crate->TakeDamage(5));
    crate->Explode();
    crate->ResetCrate();
    EXPECT_FALSE(crate->IsExploded());
    EXPECT_EQ(crate->CurrentHp(), 2);
    // Breaking switches parts of the crate off, so reset has to restore both what bullets strike
    // and what is drawn.
    EXPECT_TRUE(crate->GetComponent<Engine::Collider>()->enabled());
    EXPECT_TRUE(crate->GetComponent<Engine::MeshRenderer>()->enabled());
}

TEST_F(ExplosivesTest, ACrateBreakEffectThatNoOwnerKeepsReturnsToItsPool) {
    auto record = std::make_shared<CrateConfig>();
    record->FXTemplate = Engine::Resources::Load(CombatTemplatePaths::CrateBreak);
    CrateController* crate = Crate({0, 0.5f, 0}, record);
    // The pool is looked up by the template in the record, the same one the crate spawns its
    // effect from.
    Quillon::Common::Pool* pool = GamePoolManager::GetPool(record->FXTemplate.Get());
    crate->Explode();
    auto* effect = Engine::Scene::Current().FindObjectOfType<FXController>();
    ASSERT_NE(effect, nullptr);
    Engine::GameObject* go = effect->gameObject();
    EXPECT_TRUE(pool->Contains(go));
    // The crate is neither reset nor asked for the effect again, so the return to the pool has to
    // come from the effect itself.
    RunUntil([&] { return !pool->Contains(go); });
    EXPECT_FALSE(pool->Contains(go));
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
