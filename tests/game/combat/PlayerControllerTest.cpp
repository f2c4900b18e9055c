// The player: input events turned into aiming and firing, touches ignored while the mount is
// blocked, and the upgrades written into the shared gun and bullet records.

#include <gtest/gtest.h>

#include "game/base/records/UpgradeConfig.h"
#include "game/combat/GunRig.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/player/AimController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

// Builds a small player by hand: a mount with the gun manager, two poses for the aim controller,
// and a camera object, under one root. Tests raise the input events themselves through Raise, or
// call the player's upgrade and reset methods, and then look at the gun, the shot log or the
// record. No gun is mounted at the start, so a test that wants shots calls SpawnNewGun first.
class PlayerControllerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // At 10 shots a second the gap is 0.1 s, five whole steps of 0.02 s, so the shot times
        // don't drift with rounding.
        Engine::Time::SetFixedDeltaTime(0.02f);
        record = TestGunRecord(3, 10.0f, 0.5f);
        Engine::GameObject* root = Engine::GameObject::Create("Player");
        // The root stays inactive until the fields below are assigned, so the components come
        // alive with their references in place.
        root->SetActive(false);
        Engine::GameObject* mount = Engine::GameObject::Create("Mount", root->transform());
        Engine::GameObject* aimObject = Engine::GameObject::Create("Aim", root->transform());
        aim = aimObject->AddComponent<AimController>();
        aim->IdlePos = Engine::GameObject::Create("Idle", root->transform())->transform();
        aim->AimPos = Engine::GameObject::Create("Aiming", root->transform())->transform();
        // The aiming pose stands half a unit above the idle one, so the two can be told apart.
        aim->AimPos->SetLocalPosition({0, 0.5f, 0});
        auto* manager = mount->AddComponent<GunManager>();
        // The manager and the test share this one record: what an upgrade writes can be read back
        // through `record`.
        manager->Config = record;
        manager->Model = mount->transform();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera", root->transform());
        cameraObject->AddComponent<CameraController>()->Root = root->transform();
        player = root->AddComponent<PlayerController>();
        root->SetActive(true);
    }
    // Stands in for PlayerInput, so no touch, camera or ray is needed. The flag that says the aim
    // ray hit something is fixed at true.
    void Raise(const std::string& name, Vector3 point) {
        Flow::EventManager::TriggerEvent<Vector3, bool>(name, point, true);
    }
    GunManager* Manager() const { return player->GetGunManager(); }

    std::shared_ptr<GunConfig> record;
    AimController* aim = nullptr;
    PlayerController* player = nullptr;
};

// Shots fall at 0.02 and 0.12 s, so the 8 frames (0.125 s) hold two of them and leave one bullet
// in the clip. A gun still firing would shoot the third at 0.22 s, well inside the 16 frames after
// the end event.
TEST_F(PlayerControllerTest, ATouchAimsAndFiresUntilItEnds) {
    Manager()->SpawnNewGun();
    ShotLog shots;
    Raise(PlayerInput::Input_Start_Event, {0, 0, 30});
    Raise(PlayerInput::Input_Hold_Event, {0, 0, 30});
    EXPECT_EQ(Manager()->Destination(), Vector3(0, 0, 30));
    EXPECT_TRUE(player->GetCameraController()->IsZooming());
    Frames(8);
    EXPECT_EQ(shots.shots.size(), 2u);
    Raise(PlayerInput::Input_End_Event, {0, 0, 30});
    Frames(16);
    EXPECT_EQ(shots.shots.size(), 2u);
    EXPECT_FALSE(Manager()->CurrentGun()->IsReloading()) << "an end with bullets left starts no reload";
}

// The clip of three is spent at 0.22 s and the 0.5 s reload ends a little after 0.72 s, which
// leaves time for three more shots before 1.5 s. The start event is raised just once and a reload
// doesn't resume fire by itself, so the second clip has to come from the held events.
TEST_F(PlayerControllerTest, AHeldFingerFiresClipAfterClipWithAReloadBetween) {
    Manager()->SpawnNewGun();
    ShotLog shots;
    Raise(PlayerInput::Input_Start_Event, {0, 0, 30});
    for (int frame = 0; frame < 96; ++frame) {  // 1.5 s, a held frame each frame
        Raise(PlayerInput::Input_Hold_Event, {0, 0, 30});
        Frames(1);
    }
    ASSERT_GE(shots.shots.size(), 6u);
    ASSERT_GE(shots.reloads.size(), 1u);
    // Index 2 is the last shot of the first clip and index 3 the first of the next, so this gap
    // spans the reload instead of the usual 0.1 s.
    EXPECT_GT(shots.shots[3] - shots.shots[2], 0.5) << "the fourth shot waits for the reload";
}

// The touch is judged when it starts. A gun that is mounted halfway through must not go off under
// a finger that is already down, though 8 frames would be enough for two shots.
TEST_F(PlayerControllerTest, ATouchWithoutAGunIsIgnoredUntilItEnds) {
    ShotLog shots;
    Raise(PlayerInput::Input_Start_Event, {0, 0, 30});
    EXPECT_TRUE(player->IgnoresInput());
    Manager()->SpawnNewGun();
    Raise(PlayerInput::Input_Hold_Event, {0, 0, 30});
    Frames(8);
    EXPECT_TRUE(shots.shots.empty());
}

// The second touch lands at 0.375 s, while the reload that began at 0.22 s still has over 0.3 s to
// go. A reload that started over would add a second entry to the log.
TEST_F(PlayerControllerTest, ATouchDuringAReloadWithAnEmptyClipLeavesTheReloadRunning) {
    Manager()->SpawnNewGun();
    ShotLog shots;
    Raise(PlayerInput::Input_Start_Event, {0, 0, 30});
    Frames(16);  // three shots, reload from 0.22 s
    Raise(PlayerInput::Input_End_Event, {0, 0, 30});
    ASSERT_EQ(shots.reloads.size(), 1u);
    Frames(8);
    Raise(PlayerInput::Input_Start_Event, {0, 0, 30});
    Frames(1);
    EXPECT_EQ(shots.reloads.size(), 1u);
    EXPECT_TRUE(Manager()->CurrentGun()->IsReloading());
}

// The damage is a whole number and the fraction is dropped, not rounded: 12.7 gives 12, not 13.
TEST_F(PlayerControllerTest, DamageUpgradeTruncatesTheValue) {
    player->UpgradeDamage(Flow::UpgradeParams{2, 12.7f, 100});
    EXPECT_EQ(record->BulletConfig->BulletDamage, 12);
}

// The fixture's step would not do here, as 0.25 s is 12.5 steps of 0.02 s. The upgrade comes
// before the gun is mounted, and the gun takes its rate from the record. In 40 frames (0.625 s)
// about three shots fit, fewer than the clip of 5, so no reload gets between them.
TEST_F(PlayerControllerTest, SpeedUpgradeOfFourFiresEveryQuarterSecond) {
    Engine::Time::SetFixedDeltaTime(kStep);  // a quarter second is 16 whole steps
    record->ClipSize = 5;
    player->UpgradeSpeed(Flow::UpgradeParams{2, 4.0f, 100});
    EXPECT_EQ(record->FireRate, 4.0f);
    Manager()->SpawnNewGun();
    ShotLog shots;
    Manager()->CurrentGun()->StartFire();
    Frames(40);
    ASSERT_GE(shots.shots.size(), 2u);
    EXPECT_NEAR(shots.shots[1] - shots.shots[0], 0.25, 1e-6);
}

// The radius is kept in two records, and an upgrade has to write both or they disagree.
TEST_F(PlayerControllerTest, RadiusUpgradeWritesTheBulletAndTheGunRecord) {
    player->UpgradeRadius(Flow::UpgradeParams{2, 3.5f, 100});
    EXPECT_EQ(record->BulletConfig->DamageRadius, 3.5f) << "the radius every hit test reads";
    EXPECT_EQ(record->DamageRadius, 3.5f);
}

TEST_F(PlayerControllerTest, TheFirstRadiusStepAtTheDefaultLeavesAFreshGameUnchanged) {
    player->UpgradeRadius(Flow::UpgradeParams{1, BulletConfig::DefaultDamageRadius, 0});
    EXPECT_EQ(record->BulletConfig->DamageRadius, BulletConfig::DefaultDamageRadius);
    EXPECT_EQ(record->DamageRadius, BulletConfig::DefaultDamageRadius);
}

// Zero is refused for the rate, since the time between shots is its inverse. A refused value
// leaves the record as the fixture made it (rate 10, default radius, damage 10) and logs a message
// that names the upgrade.
TEST_F(PlayerControllerTest, AnUpgradeToANonPositiveRateOrRadiusOrANegativeDamageIsRefused) {
    // Has to exist before the upgrades are tried, as it catches what is logged during its life.
    Engine::Testing::LogCapture log;
    player->UpgradeSpeed(Flow::UpgradeParams{2, 0.0f, 100});
    player->UpgradeRadius(Flow::UpgradeParams{2, -1.0f, 100});
    player->UpgradeDamage(Flow::UpgradeParams{2, -3.0f, 100});
    EXPECT_EQ(record->FireRate, 10.0f);
    EXPECT_EQ(record->BulletConfig->DamageRadius, BulletConfig::DefaultDamageRadius);
    EXPECT_EQ(record->BulletConfig->BulletDamage, 10);
    EXPECT_TRUE(log.Contains("speed upgrade"));
    EXPECT_TRUE(log.Contains("radius upgrade"));
    EXPECT_TRUE(log.Contains("damage upgrade"));
}

// Aiming at (10, 0, 10) first turns the mount away from the idle pose, so the reset has something
// to undo. The poses are compared by the angle between them, which lets small rounding errors
// pass.
TEST_F(PlayerControllerTest, ResetPlayerPutsTheMountBackAtTheIdlePose) {
    Manager()->SpawnNewGun();
    Manager()->AimTowards({10, 0, 10});
    player->ResetPlayer();
    EXPECT_LT(Engine::Math::Angle(Manager()->Model->rotation(), aim->IdlePos->rotation()), 1e-3f);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
