// The game's own content played headless from the first zombie release to the win, with scripted
// kills (a blast on each zombie as it appears), and the progress read back on the next launch.

#include <map>
#include "FlowTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/text/Text.h"
#include "game/base/EventManager.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/PlayerInput.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIElementTutorial.h"
#include "support/ContentPath.h"

namespace Rooftop::Flow::Testing {
namespace {

// One path serves both the record loading and the scene options, so the two cannot drift apart.
const std::string kGameContent = Engine::Testing::ContentPath();

// The flag latches: once the release marker has arrived, later markers of other types do not clear
// it. Each test therefore resets it before StartGame.
bool s_released = false;
void OnMarker(const SignalType& type) {
    s_released = s_released || type == SignalType::SpawnZombies;
}

// A test stores any preferences it needs, calls LaunchGame, starts play and then steps frames,
// calling KillZombies where it wants kills.
class PlayThroughTest : public FlowSceneTest {
protected:
    // Preferences set before this call are the ones the game wakes with. It uses the current
    // runtime's registry, so a relaunch has to replace the runtime first. It returns void because
    // the ASSERT macros require that.
    void LaunchGame() {
        RecordRegistry& registry = runtime->Service<RecordRegistry>();
        // The error list is read only when loading fails, so it may be empty otherwise.
        ASSERT_TRUE(LoadGameContent(registry, kGameContent, content)) << Errors().front();
        scene = BuildGameScene(content, GameSceneOptionsFor(content, kGameContent));
        ASSERT_TRUE(scene.ok);
        // The managers reach GameManager while it wakes: they must find this one, not make another.
        ASSERT_EQ(Engine::FindObjectsOfType<GameManager>().size(), 1u);
        ASSERT_EQ(GameManager::Instance(), scene.Game);
    }
    // A blast on every zombie that is not dying yet: what a perfect player would do.
    int KillZombies() {
        // Counts blasts sent, not deaths confirmed. Zombies already dying are skipped, so one that
        // is still falling is not counted again on the next frame.
        int kills = 0;
        for (Combat::BotController* bot : scene.Bots->ActiveBots()) {
            // The order matters: the pointer is tested before it is used, and the config before
            // its Type is read. Friendly bots fail the last test and are spared.
            if (!bot || bot->IsDying() || !bot->BotConfig || bot->BotConfig->Type != Combat::BotType::Zombie) continue;
            Combat::ExplosionParams blast;
            blast.Position = bot->transform()->position();
            // A wider blast could fell a neighbour before the loop reaches it; that zombie would
            // then be skipped as dying and be missing from the count.
            blast.Radius = 0.5f;
            blast.Damage = 100000;
            blast.Force = 10.0f;
            EventManager::TriggerEvent(Combat::ExplosiveController::Explosion_Event, blast);
            ++kills;
        }
        return kills;
    }
};

TEST_F(PlayThroughTest, TheFirstLevelIsWonWithScriptedKillsAndItsProgressIsThereAtTheNextLaunch) {
    LaunchGame();
    // Listening begins before StartGame so that the release marker cannot be missed.
    EventManager::StartListening(TimelineManager::Timeline_Marker_Complete_Event, &OnMarker);
    s_released = false;
    scene.Game->StartGame();
    // At 64 frames a second this allows 20 seconds, or 1280 frames, for the opening to reach the
    // release.
    ASSERT_TRUE(RunUntil([&] { return s_released; }, 64 * 20)) << "no zombies were released";
    EXPECT_EQ(scene.Game->State(), GameManager::PlayState::Playing);
    // Play began: the gameplay screen, the controls tutorial of the first level, input on.
    EXPECT_TRUE(scene.Ui->GamePlayScreen.Get()->activeSelf());
    EXPECT_FALSE(scene.Ui->TitleScreen.Get()->activeSelf());
    EXPECT_TRUE(scene.Ui->ControlsTutorial.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(scene.Game->PlayerInput.Get()->IsControllable);
    int kills = 0;
    // The condition does the killing itself, so each check also blasts whatever has appeared since
    // the last one. It ends on any state but Playing, a loss included, which is why Won is
    // asserted separately afterwards.
    const bool won = RunUntil(
        [&] {
            kills += KillZombies();
            return scene.Game->State() != GameManager::PlayState::Playing;
        },
        64 * 60);
    // The listener is removed before the next ASSERT, which could leave the test early.
    EventManager::StopListening(TimelineManager::Timeline_Marker_Complete_Event, &OnMarker);
    ASSERT_TRUE(won);
    ASSERT_EQ(scene.Game->State(), GameManager::PlayState::Won);
    EXPECT_FALSE(scene.Game->PlayerInput.Get()->IsControllable);
    EXPECT_FALSE(scene.Ui->GamePlayScreen.Get()->activeSelf());
    // Equality means that each zombie planned for the first building got exactly one blast: none
    // was missed and none was counted twice.
    EXPECT_EQ(kills, content.Levels->Levels[0]->ZombiesOnBuilding(0));
    const int coins = scene.Game->MainCurrency();
    EXPECT_GT(coins, 0);
    // The stored level is a zero-based index, so winning level 0 stores 1. The default of -1 tells
    // a key that was never written from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameManager::LevelSave, -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameManager::CurrencySave, -1), coins);

    // A relaunch on the same store.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>(settings());
    // Emptying the content makes the second launch load its own records, so nothing left in memory
    // can pass for stored progress.
    content = GameContent();
    LaunchGame();
    EXPECT_EQ(scene.Game->StartLevelIndex(), 1);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 1);
    EXPECT_EQ(scene.Game->MainCurrency(), coins);
}

TEST_F(PlayThroughTest, AFirstLaunchShowsLevelOneOnTheTitleAndTheSliderMapsToTheCrosshairSpeed) {
    LaunchGame();
    ASSERT_TRUE(scene.Ui->TitleScreen && scene.Ui->TitleLevelLabel);
    EXPECT_TRUE(scene.Ui->TitleScreen.Get()->activeSelf());
    EXPECT_EQ(scene.Ui->TitleLevelLabel.Get()->text(), "LEVEL 1");
    struct Case {
        float slider;
        float speed;
        const char* label;
    };
    // The slider maps linearly from 0.1 to 50 and is clamped to 0..1 first. At 0.5 the speed is
    // 0.1 + 0.5 * 49.9 = 25.05, while -1 and 3 give the two ends.
    const Case cases[] = {{0.0f, 0.1f, "0.10"},
                          {1.0f, 50.0f, "50.00"},
                          {0.5f, 25.05f, "25.05"},
                          {-1.0f, 0.1f, "0.10"},
                          {3.0f, 50.0f, "50.00"}};
    ASSERT_TRUE(scene.Game->PlayerInput && scene.Ui->SensitivityLabel);
    for (const Case& c : cases) {
        scene.Game->SetSensitivity(c.slider);
        EXPECT_FLOAT_EQ(scene.Game->PlayerInput.Get()->CrosshairSpeed, c.speed) << c.slider;
        EXPECT_EQ(scene.Ui->SensitivityLabel.Get()->text(), c.label) << c.slider;
    }
}

TEST_F(PlayThroughTest, LosingKeepsTheLevelAndTheCoinsAsTheyWereAndTheRestartReplaysIt) {
    // The balance is stored before launch but no level is, so the later check can show that losing
    // writes no level key.
    Engine::PlayerPrefs::SetInt(GameManager::CurrencySave, 12);
    LaunchGame();
    EventManager::StartListening(TimelineManager::Timeline_Marker_Complete_Event, &OnMarker);
    s_released = false;
    scene.Game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return s_released; }, 64 * 20));
    EventManager::StopListening(TimelineManager::Timeline_Marker_Complete_Event, &OnMarker);
    // Stops at the first check that sends a blast, and gives up after 64 frames.
    ASSERT_TRUE(RunUntil([&] { return KillZombies() > 0; }, 64));  // one blast: coins earned in the level
    Frames(2);
    // Without a reward earned here, the unchanged balance of 12 below would prove nothing.
    EXPECT_GT(scene.Bots->GetLevelReward(), 0);
    scene.Game->GameOver();
    EXPECT_EQ(scene.Game->MainCurrency(), 12);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameManager::CurrencySave, -1), 12);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(GameManager::LevelSave));
    EXPECT_TRUE(scene.Ui->GameOverScreen.Get()->activeSelf());
    scene.Game->RestartLevel();
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    // The restart also drops the lost attempt's reward, so it cannot be added to the replay's.
    EXPECT_EQ(scene.Bots->GetLevelReward(), 0);
    EXPECT_TRUE(scene.Ui->TitleScreen.Get()->activeSelf());
}

TEST_F(PlayThroughTest, TheStoredUpgradeStepsAreWrittenIntoTheSharedGunAndBulletRecordsAtLaunch) {
    // A stored step counts the upgrades bought, so step n takes its value from entry n - 1: damage
    // step 3 reads Upgrades[2] and speed step 2 reads Upgrades[1].
    Engine::PlayerPrefs::SetInt(GameManager::DamageUpgradeSave, 3);
    Engine::PlayerPrefs::SetInt(GameManager::SpeedUpgradeSave, 2);
    LaunchGame();
    const UpgradeConfig& damage = *content.Upgrades[0];
    const UpgradeConfig& speed = *content.Upgrades[2];
    // Every later read of the records sees the steps in force.
    EXPECT_EQ(content.Gun->BulletConfig->BulletDamage, static_cast<int>(damage.Upgrades[2].Value));
    EXPECT_EQ(content.Gun->FireRate, speed.Upgrades[1].Value);
    // The registry must hand out the very record that the content holds; a separate copy would
    // miss the upgraded values.
    EXPECT_EQ(runtime->Service<RecordRegistry>().Get<Combat::GunConfig>("Rifle"), content.Gun);
    // Buying the next damage step writes its value at once.
    Engine::PlayerPrefs::SetInt(GameManager::CurrencySave, 1000);
    // Argument 1 selects the damage upgrade, although its record sits at index 0 of
    // content.Upgrades. The step goes from 3 to 4, hence entry 3 below.
    scene.Game->PurchaseUpgrade(1);
    EXPECT_EQ(content.Gun->BulletConfig->BulletDamage, static_cast<int>(damage.Upgrades[3].Value));
}

// Action at once on every level: two seconds after PLAY a zombie stands in the main camera's view
// and is on its way.
class ActionAtOnceTest : public PlayThroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(ActionAtOnceTest, TwoSecondsAfterPlayAZombieIsInViewAndMoving) {
    // The parameter is the level's number from 1, while the store holds an index from 0. It is
    // written before launch so that the game opens on that level.
    Engine::PlayerPrefs::SetInt(GameManager::LevelSave, GetParam() - 1);
    LaunchGame();
    ASSERT_EQ(scene.Levels->CurrentLevel(), GetParam() - 1);
    scene.Game->StartGame();
    std::map<const Combat::BotController*, Engine::Vector3> firstSeenAt;
    constexpr int kTwoSeconds = 128;  // frames of 1/64 s
    for (int frame = 0; frame < kTwoSeconds; ++frame) {
        Frames(1);
        for (const Combat::BotController* bot : scene.Bots->ActiveBots()) {
            // emplace leaves an existing entry alone, so each zombie keeps the position where it
            // was first seen, and the distance below is measured from there.
            if (bot->Type() == Combat::BotType::Zombie) firstSeenAt.emplace(bot, bot->transform()->position());
        }
    }
    ASSERT_FALSE(firstSeenAt.empty()) << "no zombie placed within 2 s";
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int inViewAndMoving = 0;
    for (const auto& [bot, placedAt] : firstSeenAt) {
        const Engine::Vector3 at = bot->transform()->position();
        const Engine::Vector3 screen = camera->WorldToScreenPoint(at + Engine::Vector3(0, 0.9f, 0));
        // A point behind the camera can still project inside the screen's rectangle, so the depth
        // is tested as well as the edges.
        const bool inView = screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
                            screen.x <= static_cast<float>(Engine::Screen::width()) &&
                            screen.y <= static_cast<float>(Engine::Screen::height());
        // The same zombie must be both in view and more than 0.3 units from where it was first
        // seen; one standing in view and another walking out of sight would not do.
        inViewAndMoving += inView && glm::distance(at, placedAt) > 0.3f;
    }
    EXPECT_GT(inViewAndMoving, 0);
    // And the gun is in its mount, ready to fire.
    auto* guns = scene.Player->GetComponentInChildren<Combat::GunManager>(true);
    ASSERT_TRUE(guns && guns->CurrentGun());
    EXPECT_FALSE(guns->CurrentGun()->IsAnimated());
}

// Range leaves out its end value, so the levels run from 1 to 10.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ActionAtOnceTest, ::testing::Range(1, 11));

}  // namespace
}  // namespace Rooftop::Flow::Testing
