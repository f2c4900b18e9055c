// The gun on its mount: the rate on the physics clock, the clip and its reload, the shots turning
// into pooled bullets and hit effects, and a rate of zero that holds fire instead of dividing.

#include <gtest/gtest.h>

#include "game/combat/GunRig.h"
#include "game/combat/effects/FXController.h"

namespace Rooftop::Combat::Testing {
namespace {

// Runs a mounted gun through firing, reloading, release and reset, and checks it against times
// taken from the physics clock. MountGun supplies a manager with a gun already on it, ShotLog
// notes when shots and reloads start, and ReloadWatch notes when a reload ends. Frames last 1/64 s
// while physics steps last 0.02 s, so frame counts are chosen to stop between the events of
// interest.
class GunTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The authored physics step: the rate of 10 shots a second falls on whole steps.
        Engine::Time::SetFixedDeltaTime(0.02f);
    }
    // ReloadWatch reads its gun in every physics step without a null check, so the gun is assigned
    // here before any frame runs.
    ReloadWatch* Watch(GunController* gun) {
        auto* watch = Engine::GameObject::Create("Reload watch")->AddComponent<ReloadWatch>();
        watch->gun = gun;
        return watch;
    }
};

TEST_F(GunTest, AFiveRoundClipAtRateTenFiresEveryTenthOfASecondThenReloads) {
    GunManager* manager = MountGun(TestGunRecord(5, 10.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    ASSERT_NE(gun, nullptr);
    ReloadWatch* watch = Watch(gun);
    ShotLog log;
    gun->StartFire();
    Frames(40);  // 0.625 s
    ASSERT_EQ(log.shots.size(), 5u);
    for (std::size_t i = 1; i < log.shots.size(); ++i) EXPECT_NEAR(log.shots[i] - log.shots[i - 1], 0.1, 1e-6) << i;
    EXPECT_NEAR(log.shots[0], 0.02, 1e-6) << "the first shot fires in the first step after the trigger";
    ASSERT_EQ(log.reloads.size(), 1u);
    EXPECT_EQ(log.reloads[0], log.shots[4]) << "the reload starts in the step of the last shot";
    EXPECT_FALSE(gun->IsFiring());
    // The fifth shot falls at 0.42 s and the reload ends near 0.92 s; these frames carry the clock
    // to 1.25 s, leaving time for an unwanted sixth shot to show.
    Frames(40);
    ASSERT_EQ(watch->reloadEnds.size(), 1u);
    double reloadTook = watch->reloadEnds[0] - log.shots[4];
    EXPECT_GE(reloadTook, 0.5 - 1e-6);
    EXPECT_LE(reloadTook, 0.5 + 2 * 0.02 + 1e-6) << "the reload time plus a step";
    EXPECT_EQ(gun->CurrentClipSize(), 5);
    EXPECT_EQ(log.shots.size(), 5u) << "the released trigger stays released";
}

// Pulls during a reload, as a tapping player makes them, leave it running: it ends on time and
// the gun fires again (a reload that started over at each pull locked a tapping player out).
TEST_F(GunTest, TriggerPullsDuringTheReloadLetItEndOnTime) {
    GunManager* manager = MountGun(TestGunRecord(2, 10.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    ReloadWatch* watch = Watch(gun);
    ShotLog log;
    gun->StartFire();
    Frames(16);  // 0.25 s: both shots and 0.13 s of reload
    ASSERT_EQ(log.shots.size(), 2u);
    for (int tap = 0; tap < 4; ++tap) {
        gun->StartFire();
        Frames(4);
        gun->StopFire(false);
        Frames(1);
    }
    EXPECT_EQ(log.reloads.size(), 1u) << "no reload started over";
    Frames(16);
    ASSERT_EQ(watch->reloadEnds.size(), 1u);
    EXPECT_LE(watch->reloadEnds[0] - log.reloads[0], 0.5 + 2 * 0.02 + 1e-6) << "the reload time plus a step";
    EXPECT_EQ(gun->CurrentClipSize(), 2);
    gun->StartFire();
    Frames(2);
    EXPECT_EQ(log.shots.size(), 3u) << "the next pull fires";
}

TEST_F(GunTest, ReleasingWithBulletsLeftStartsNoReload) {
    GunManager* manager = MountGun(TestGunRecord(5, 10.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    ShotLog log;
    gun->StartFire();
    Frames(8);  // 0.125 s: two shots
    // The release comes after the shots at 0.02 s and 0.12 s and before the third would be due at
    // 0.22 s, which leaves 3 of 5 rounds.
    gun->StopFire(false);
    Frames(40);
    EXPECT_EQ(log.shots.size(), 2u);
    EXPECT_TRUE(log.reloads.empty());
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(gun->CurrentClipSize(), 3);
}

TEST_F(GunTest, ReleasingAnEmptyGunDuringItsReloadChangesNothing) {
    GunManager* manager = MountGun(TestGunRecord(2, 10.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    ReloadWatch* watch = Watch(gun);
    ShotLog log;
    gun->StartFire();
    Frames(16);  // both shots and 0.13 s of the reload
    ASSERT_EQ(log.reloads.size(), 1u);
    gun->StopFire(false);  // the finger lifts
    Frames(64);
    EXPECT_EQ(log.reloads.size(), 1u) << "no second reload";
    ASSERT_EQ(watch->reloadEnds.size(), 1u);
    // The upper bound is what catches a silent restart: starting over 0.13 s in would end about
    // 0.63 s after the first start, beyond the 0.54 s allowed.
    EXPECT_LE(watch->reloadEnds[0] - log.reloads[0], 0.5 + 2 * 0.02 + 1e-6) << "the first reload ran on";
    EXPECT_EQ(gun->CurrentClipSize(), 2);
    EXPECT_EQ(log.shots.size(), 2u);
}

TEST_F(GunTest, AFireRateOfZeroHoldsFireInsteadOfDividingByZero) {
    GunManager* manager = MountGun(TestGunRecord(5, 0.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    ShotLog log;
    gun->StartFire();
    // A full second passes, in which a gun at rate 10 would have emptied this clip and begun to
    // reload.
    Frames(64);
    EXPECT_TRUE(log.shots.empty());
    EXPECT_EQ(gun->CurrentClipSize(), 5);
    EXPECT_FALSE(gun->IsReloading());
}

TEST_F(GunTest, EveryShotFliesAsAPooledBulletAndEveryHitLeavesAnEffectThatReturns) {
    GunManager* manager = MountGun(TestGunRecord(3, 10.0f, 0.5f));
    manager->SetDestination({0, 10, 40});
    BulletHitLog hits;
    manager->CurrentGun()->StartFire();
    Frames(16);  // shots at 0.02, 0.12 and 0.22 s
    EXPECT_EQ(manager->BulletsInFlight(), 3u);
    Frames(64);  // 50 units of range at 64 units a second
    EXPECT_EQ(hits.hits.size(), 3u);
    EXPECT_EQ(manager->BulletsInFlight(), 0u);
    // The first bullet ends near 0.8 s and the clock now reads 1.25 s, so this count also needs a
    // burst to last longer than about 0.45 s.
    EXPECT_EQ(manager->ActiveEffects(), 3u);
    Frames(64);  // the hit bursts end and go back
    EXPECT_EQ(manager->ActiveEffects(), 0u);
    EXPECT_EQ(Engine::Scene::Current().FindObjectOfType<FXController>(), nullptr);
}

TEST_F(GunTest, ResetGunsReturnsEveryBulletInFlight) {
    GunManager* manager = MountGun(TestGunRecord(3, 10.0f, 0.5f));
    manager->SetDestination({0, 10, 40});
    manager->CurrentGun()->StartFire();
    Frames(16);
    ASSERT_EQ(manager->BulletsInFlight(), 3u);
    manager->ResetGuns();
    EXPECT_EQ(manager->BulletsInFlight(), 0u);
    EXPECT_EQ(Engine::Scene::Current().FindObjectOfType<BulletControler>(), nullptr);
    // All three rounds had been fired, so a full clip here comes from the reset and not from
    // waiting out the reload.
    EXPECT_EQ(manager->CurrentGun()->CurrentClipSize(), 3);
}

TEST_F(GunTest, SpawningAGunWhileOneIsMountedKeepsIt) {
    GunManager* manager = MountGun(TestGunRecord(3, 10.0f, 0.5f));
    GunController* gun = manager->CurrentGun();
    // MountGun has already spawned a gun, so this second call must leave the mounted one in place.
    manager->SpawnNewGun();
    EXPECT_EQ(manager->CurrentGun(), gun);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
