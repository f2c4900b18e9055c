// The game manager's flow and stored progress, on the assembled scene with the flow fixture.

#include <filesystem>

#include "FlowTestSupport.h"
#include "common/log/BrimlowLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/controls/InputField.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/ui/UIController.h"
#include "support/ContentPath.h"

namespace Rooftop::Flow::Testing {
namespace {

using Engine::PlayerPrefs;

// The helpers read the assembled scene, so a test has to call Build() first. Anything it wants the
// game to find in the store must be written before that.
class GameManagerTest : public FlowSceneTest {
protected:
    GameManager& Game() { return *scene.Game; }
    // From the title through the intro flight (1 s) to play.
    void Play() {
        // The fixture's frames last 1/64 s, so the one-second flight takes about 64 of them and
        // the limit of 200 leaves room to spare. A failed ASSERT_TRUE leaves only this helper, not
        // the test that called it.
        Game().StartGame();
        ASSERT_TRUE(RunUntil([&] { return Game().State() == GameManager::PlayState::Playing; }, 200));
    }
    int AnalyticsCount(Engine::ProgressionStatus status) {
        // Counts all events kept so far, not those of the current attempt, so a test with two
        // attempts has to expect running totals.
        int n = 0;
        for (const auto& e : Engine::Service<Engine::PlatformServices>().analytics.Events()) n += e.Status == status;
        return n;
    }
    float MixerVolume() {
        // Starts at a value that no test expects. If the mixer did not know the parameter and left
        // it alone, the 1 would fail the checks for 0 and for -80.
        float db = 1.0f;
        scene.Mixer->GetFloat("Volume", db);
        return db;
    }
};

TEST_F(GameManagerTest, AFirstLaunchStartsAtTheFirstLevelWithSoundHapticsAndFirstUpgradeSteps) {
    Build();
    EXPECT_EQ(Game().StartLevelIndex(), 0);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    EXPECT_TRUE(Game().Audio());
    EXPECT_TRUE(Game().Vibro());
    EXPECT_EQ(Game().MainCurrency(), 0);
    for (UpgradeType type : {UpgradeType::Damage, UpgradeType::Radius, UpgradeType::Speed})
        EXPECT_EQ(Game().UpgradeLevel(type), 1);
    // The default of -1 tells a missing key from a stored "off", which is 0.
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::AudioSave, -1), 1);  // stored again at creation
    EXPECT_EQ(MixerVolume(), 0.0f);
    EXPECT_EQ(Game().State(), GameManager::PlayState::Title);
    // The level objects exist from the start, one for each of the fixture's six levels, and all
    // stay inactive while the title shows.
    EXPECT_EQ(scene.Levels->LevelObjects().size(), 6u);
    for (const auto& level : scene.Levels->LevelObjects()) EXPECT_FALSE(level.Get()->activeSelf());
}

// The first row of fields is what the store holds before the game is built, the second what the
// game must report afterwards.
struct StoredProgress {
    int levelSave, damageSave, radiusSave;
    int startLevel, damageLevel, radiusLevel;
};

class StoredProgressTest : public GameManagerTest, public ::testing::WithParamInterface<StoredProgress> {};

TEST_P(StoredProgressTest, StoredValuesOutsideTheirRangeReadAsTheNearestUsableOne) {
    const StoredProgress& p = GetParam();
    // The values go in before Build(), because the game manager takes over its progress when it is
    // created.
    PlayerPrefs::SetInt(GameManager::LevelSave, p.levelSave);
    PlayerPrefs::SetInt(GameManager::DamageUpgradeSave, p.damageSave);
    PlayerPrefs::SetInt(GameManager::RadiusUpgradeSave, p.radiusSave);
    Build();
    EXPECT_EQ(Game().StartLevelIndex(), p.startLevel);
    EXPECT_EQ(Game().UpgradeLevel(UpgradeType::Damage), p.damageLevel);
    EXPECT_EQ(Game().UpgradeLevel(UpgradeType::Radius), p.radiusLevel);
}

// Six levels give the indices 0 to 5, so a stored 6 reads as 0, the first level again, and not as
// 5. Upgrade levels start at 1 and stop at each track's own maximum: a damage level of 9 becomes
// 3, while a radius level of 3 becomes 2.
INSTANTIATE_TEST_SUITE_P(Table, StoredProgressTest,
                         ::testing::Values(StoredProgress{3, 2, 2, 3, 2, 2},    // in range: kept
                                           StoredProgress{-4, 0, -1, 0, 1, 1},  // below: the first
                                           StoredProgress{6, 9, 3, 0, 3, 2},    // at or past the end
                                           StoredProgress{5, 3, 1, 5, 3, 1}));

// Speed has no field because no row buys it; the test expects it to stay at 1.
struct Purchase {
    int type;          // the argument
    int coins;         // balance before
    int damageBefore;  // damage level before
    int coinsAfter;
    int damageAfter;
    int radiusAfter;
};

class PurchaseTest : public GameManagerTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, BuyingTakesTheCostOfTheStepBoughtAndStoresAllFourKeys) {
    const Purchase& p = GetParam();
    PlayerPrefs::SetInt(GameManager::CurrencySave, p.coins);
    PlayerPrefs::SetInt(GameManager::DamageUpgradeSave, p.damageBefore);
    Build();
    Game().PurchaseUpgrade(p.type);
    EXPECT_EQ(Game().MainCurrency(), p.coinsAfter);
    EXPECT_EQ(Game().UpgradeLevel(UpgradeType::Damage), p.damageAfter);
    EXPECT_EQ(Game().UpgradeLevel(UpgradeType::Radius), p.radiusAfter);
    // Refused purchases are held to the same checks, so their keys must show the unchanged values.
    // The test never writes the radius and speed keys itself, so what is read there was stored by
    // the game.
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CurrencySave, -1), p.coinsAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::DamageUpgradeSave, -1), p.damageAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::RadiusUpgradeSave, -1), p.radiusAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SpeedUpgradeSave, -1), 1);
}

// The cost is looked up by the level held before the purchase: from damage level 1 with 100 coins,
// entry 1 takes 30 and leaves 70; from level 2, entry 2 takes 60 and leaves 40. The radius step
// costs 40. Refused rows leave both coins and levels alone.
INSTANTIATE_TEST_SUITE_P(Table, PurchaseTest,
                         ::testing::Values(Purchase{1, 100, 1, 70, 2,
                                                    1},  // step 2 costs entry 1's 30, never entry 0's 5
                                           Purchase{1, 100, 2, 40, 3, 1},   // step 3: entry 2's 60
                                           Purchase{1, 100, 3, 100, 3, 1},  // at the maximum: nothing bought
                                           Purchase{2, 100, 1, 60, 1, 2},   // radius
                                           Purchase{0, 100, 1, 100, 1, 1},  // no such track
                                           Purchase{4, 100, 1, 100, 1, 1}));

TEST_F(GameManagerTest, SoundOffMutesTheMixerAndStopsNothingFromStopping) {
    Build();
    Game().SetAudio(false);
    // The mixer works in decibels: -80 is silence and 0 the unchanged level. The switch takes
    // effect and is stored in the same call, with no frame in between.
    EXPECT_EQ(MixerVolume(), -80.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::AudioSave, -1), 0);
    Game().SetAudio(true);
    EXPECT_EQ(MixerVolume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::AudioSave, -1), 1);
}

TEST_F(GameManagerTest, RemapClampsAndAZeroWidthRangeGivesTheLowerTarget) {
    struct Case {
        float val, from1, to1, from2, to2, expected;
    };
    // Values inside the source range are interpolated: 0.5 of 0..1 becomes 1 on 0..2. Those
    // outside stop at the nearer target. With the source range 2..2 the division would be by zero,
    // so the lower target is returned. In the reversed row plain interpolation gives 0.75, which
    // is below the "lower" target 1 and so becomes 1.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.1f, 50.0f, 0.1f},  {1.0f, 0.0f, 1.0f, 0.1f, 50.0f, 50.0f},
        {0.5f, 0.0f, 1.0f, 0.0f, 2.0f, 1.0f},   {-1.0f, 0.0f, 1.0f, 0.1f, 50.0f, 0.1f},
        {2.0f, 0.0f, 1.0f, 0.1f, 50.0f, 50.0f}, {3.0f, 2.0f, 2.0f, 0.0f, 1.0f, 0.0f},
        {0.25f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},  // reversed target: the lower test runs first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::Remap(c.val, c.from1, c.to1, c.from2, c.to2), c.expected)
            << c.val << " " << c.from1 << " " << c.to1;
    }
    // Each component is remapped by itself: x lies halfway and gives 2, y is past its range and
    // stops at 4, and z has a range of zero width and gives the lower target 0.
    const Engine::Vector3 v =
        GameManager::Remap(Engine::Vector3(0.5f, 2.0f, -1.0f), Engine::Vector3(0.0f), Engine::Vector3(1.0f, 1.0f, 0.0f),
                           Engine::Vector3(0.0f), Engine::Vector3(4.0f));
    EXPECT_EQ(v, Engine::Vector3(2.0f, 4.0f, 0.0f));
}

// The first outcome of an attempt stands, and later calls change neither the state, the analytics
// nor the stored level. Both orders are tried: a loss followed by a win, and a win followed by a
// loss.
TEST_F(GameManagerTest, OneOutcomePerAttemptEvenWhenSeveralSurvivorsDieOrOneDiesAfterTheWin) {
    Build();
    Play();
    Game().GameOver();
    Game().GameOver();  // a second survivor in the same blast
    Game().LevelComplete();
    EXPECT_EQ(Game().State(), GameManager::PlayState::Lost);
    EXPECT_EQ(AnalyticsCount(Engine::ProgressionStatus::Fail), 1);
    EXPECT_EQ(AnalyticsCount(Engine::ProgressionStatus::Complete), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::LevelSave, -1), -1);  // a loss stores nothing

    // Restarting opens a new attempt, so an outcome can be recorded again once play has begun.
    Game().RestartLevel();
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);  // the same level again
    Play();
    Game().LevelComplete();
    Game().GameOver();  // a late survivor death
    EXPECT_EQ(Game().State(), GameManager::PlayState::Won);
    // This one failure is still that of the first attempt; the late death after the win adds none.
    EXPECT_EQ(AnalyticsCount(Engine::ProgressionStatus::Fail), 1);
    EXPECT_EQ(AnalyticsCount(Engine::ProgressionStatus::Complete), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::LevelSave, -1), 1);
}

// The fixture's run names no data folder: the events are kept, and no file appears in the folder
// the process runs in.
TEST_F(GameManagerTest, WithNoDataFolderTheAnalyticsStayInMemoryNotInTheWorkingFolder) {
    // The rest of the test means nothing if a data folder is set, so it stops here in that case.
    ASSERT_TRUE(Engine::Application::persistentDataPath().empty());
    // A file left by an earlier run would fail the last check. Removing one that does not exist is
    // not an error.
    std::filesystem::remove(Engine::Analytics::FileName);
    Build();
    Play();
    Game().LevelComplete();
    EXPECT_EQ(AnalyticsCount(Engine::ProgressionStatus::Complete), 1);
    EXPECT_FALSE(Engine::Service<Engine::PlatformServices>().analytics.IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(Engine::Analytics::FileName));
}

TEST_F(GameManagerTest, WinningTheLastLevelWrapsToTheFirstNowAndAtTheNextLaunch) {
    PlayerPrefs::SetInt(GameManager::LevelSave, 5);
    Build();
    Play();
    Game().LevelComplete();
    // The stored number is 6, one past the last index, and not 0. The wrap happens when the number
    // is used: NextLevel() goes to level 0 here, and a launch that finds 6 starts at 0, as the
    // stored progress table shows.
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::LevelSave, -1), 6);
    Game().NextLevel();
    EXPECT_EQ(scene.Levels->CurrentLevel(), 0);
    EXPECT_EQ(Game().State(), GameManager::PlayState::Title);
}

// Indices count from 0, so the fifth level has index 4. Its neighbours 3 and 5 are played as well,
// to show that the prompt appears neither early nor again.
TEST_F(GameManagerTest, ARatingPromptFollowsEveryFifthLevelOnly) {
    PlayerPrefs::SetInt(GameManager::LevelSave, 3);
    Build();
    for (int index : {3, 4, 5}) {
        SCOPED_TRACE(index);
        ASSERT_EQ(scene.Levels->CurrentLevel(), index);
        // A new capture for each level, so the line written at index 4 is not found again at index
        // 5.
        Engine::Testing::LogCapture log;
        Play();
        Game().LevelComplete();
        EXPECT_EQ(log.Contains("Show Rate Us"), index == 4);
        Game().NextLevel();
    }
}

TEST_F(GameManagerTest, TheDeveloperLevelFieldTakesOnlyWholeNumbersInRange) {
    struct Case {
        const char* text;
        int startLevel;  // afterwards; -1: unchanged
    };
    // Six levels: 1 .. 7 are taken (7 wraps to the first), anything else changes nothing.
    const Case cases[] = {{"", -1}, {"abc", -1}, {"99999999999999", -1}, {"0", -1}, {"8", -1}, {"-2", -1}, {"3", 2},
                          {"7", 6}, {"1", 0}};
    PlayerPrefs::SetInt(GameManager::LevelSave, 5);
    GameSceneOptions options = NoCity();
    // The level number is read from a text field on a screen, so this scene needs the screens that
    // the fixture's default options leave out.
    options.ScreensFolder = Engine::Testing::ContentPath("screens");
    Build(options);
    ASSERT_TRUE(scene.Ui);
    ASSERT_TRUE(scene.Ui->LevelInputField);
    // Starts as the stored level and carries over from case to case, so a refused text is checked
    // against the last accepted one.
    int expected = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene.Ui->LevelInputField.Get()->SetText(c.text);
        Game().LoadLevel();
        if (c.startLevel >= 0) expected = c.startLevel;
        EXPECT_EQ(Game().StartLevelIndex(), expected);
        if (c.startLevel >= 0) {
            EXPECT_EQ(PlayerPrefs::GetInt(GameManager::LevelSave, -1), expected);
            // The start index may be one past the end while the level shown has wrapped: "7" gives
            // start index 6 and level 6 % 6 = 0.
            EXPECT_EQ(scene.Levels->CurrentLevel(), expected % 6);
        }
    }
}

TEST_F(GameManagerTest, CreationSetsTheHapticsAndActivatesTheSocialSdkOnceItIsUp) {
    Build();
    Engine::Haptics& haptics = Engine::Service<Engine::PlatformServices>().haptics;
    EXPECT_EQ(haptics.DurationMs(Engine::HapticImpact::Light), 10);
    EXPECT_EQ(haptics.Amplitude(Engine::HapticImpact::Light), 20);
    EXPECT_EQ(haptics.DurationMs(Engine::HapticImpact::Medium), 20);
    EXPECT_EQ(haptics.Amplitude(Engine::HapticImpact::Medium), 60);
    EXPECT_EQ(haptics.DurationMs(Engine::HapticImpact::Heavy), 40);
    EXPECT_EQ(haptics.Amplitude(Engine::HapticImpact::Heavy), 120);
    // Has to be read before the first frame runs, as the count changes on the next update.
    EXPECT_EQ(Engine::Service<Engine::PlatformServices>().social.ActivationCount(), 0);
    Frames(1);  // the SDK completes its initialisation on the next update
    EXPECT_EQ(Engine::Service<Engine::PlatformServices>().social.ActivationCount(), 1);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

TEST_F(GameManagerTest, VibrateGivesOneLightPulseOnlyWhileHapticsAreOnAndTheSettingIsStored) {
    Build();
    Engine::Haptics& haptics = Engine::Service<Engine::PlatformServices>().haptics;
    // The checks compare with this count, so pulses given while the scene was built do not matter.
    const std::size_t before = haptics.TotalPulses();
    Game().Vibrate();
    // Has to be an ASSERT: without a pulse, back() on the next line could read from an empty list.
    ASSERT_EQ(haptics.TotalPulses(), before + 1);
    EXPECT_EQ(haptics.Pulses().back().Kind, Engine::HapticPulseKind::Light);
    Game().SetVibro(false);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::VibroSave, -1), 0);
    Game().Vibrate();
    EXPECT_EQ(haptics.TotalPulses(), before + 1);
}

TEST_F(GameManagerTest, AnEmptyCatalogueRefusedByTheCheckStillDoesNotBringTheGameDown) {
    Load();
    // Load() runs first because Build() loads the fixture only when no catalogue is set. With this
    // empty one in place it goes ahead and uses it.
    content.Levels = std::make_shared<LevelsConfig>();
    Build();
    EXPECT_EQ(scene.Levels->LevelCount(), 0);
    Game().StartGame();
    // About a second and a half, longer than the fixture's intro flight, so anything that waits
    // for the flight gets its chance to run.
    Frames(100);
    Game().NextLevel();
    scene.Levels->StartLevel(3);
    EXPECT_EQ(scene.Levels->GetCurrentLevelConfig(), nullptr);
}

TEST_F(GameManagerTest, ALevelFileWithoutRoofsGetsItsCatchPlaneAtZeroInsteadOfDividingByZero) {
    LevelDocument empty;
    Engine::GameObject* level = BuildLevelObject(empty, "Empty", nullptr, nullptr);
    auto* controller = level->GetComponent<LevelController>();
    EXPECT_EQ(controller->GetSurfaceHeight(), 0.0f);
    EXPECT_EQ(controller->SurfaceExtents(), Engine::Vector3(0.0f));
    EXPECT_TRUE(controller->GetZombieSpawnPoints(0).empty());
    // Nothing is checked afterwards: the call only has to return for a level that has no roofs and
    // no spawn points.
    controller->ResetLevel();
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
