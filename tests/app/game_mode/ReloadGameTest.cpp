// F5's reload of the content, headless: a copy of the game's content is edited on disk while the
// game runs on it. Valid edits rebuild the game on the new records with the progress kept; invalid
// ones show their faults in the debug console and leave the running game and records alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/GameMode.h"
#include "common/core/GamePoolManager.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/records/RecordRegistry.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/records/GameContent.h"
#include "game/scene/GameScene.h"
#include "support/ContentPath.h"
#include "support/EngineTest.h"

namespace Rooftop::App {
namespace {

namespace fs = std::filesystem;

// Every test plays on a content folder of its own and keeps its progress in memory, so the edits
// reach neither the source content nor another test. `scene` holds pointers into the running game,
// and a successful reload replaces them in place.
class ReloadGameTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store goes in before StartGame, so what the game reads and saves through PlayerPrefs
        // stays in this fixture's memory.
        Engine::PlayerPrefs::SetStore(store.get());
        // The running test's name is part of the path, which keeps tests in parallel processes
        // apart. A folder left by an earlier run must go first, because fs::copy with only
        // `recursive` fails on a file that already exists.
        content = (fs::path(ROOFTOP_BINARY_DIR) / "reload-test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() / "content")
                      .string();
        fs::remove_all(content);
        fs::create_directories(content);
        fs::copy(Engine::Testing::ContentPath(), content, fs::copy_options::recursive);
        runtime->Service<Engine::DebugOverlay>();  // its console collects the log from now on
        // A fatal failure here makes gtest skip the test body, so no test runs with an unfilled
        // `scene`.
        ASSERT_TRUE(StartGame(content, 3, false, &scene));
    }
    // The engine goes down while the store is still set. The pointer is cleared after that and
    // before the fixture's destructor frees the store, so PlayerPrefs is not left with a dangling
    // one.
    void TearDown() override {
        EngineTest::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }
    // Replaces the first match of `pattern` in the content file `relative`.
    void Edit(const std::string& relative, const std::string& pattern, const std::string& replacement) {
        // `pattern` is a regular expression, so a dot in it matches any character. A missing file
        // or a pattern without a match leaves the text unchanged and fails the assertion, which
        // ends only this helper and not the calling test.
        const std::string path = content + "/" + relative;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        const std::string edited =
            std::regex_replace(text.str(), std::regex(pattern), replacement, std::regex_constants::format_first_only);
        ASSERT_NE(edited, text.str()) << pattern;
        // The temporary stream closes at the end of the statement, so the new text is written out
        // before a reload reads the file.
        std::ofstream(path, std::ios::trunc) << edited;
    }
    // Reads the cost from the running game's own tracks, while the tests read the registry
    // separately. The -1 for a missing damage track can equal no expected cost.
    int DamageStepTwoCost() const {
        for (const auto& track : scene.Game->Upgrades) {
            if (track->Type == Flow::UpgradeType::Damage) return track->Upgrades.at(1).Cost;
        }
        return -1;
    }
    // Only lines logged as errors count, so the same words in an information line would not
    // satisfy a test.
    bool ConsoleHas(const std::string& fragment) const {
        for (const auto& line : runtime->Service<Engine::DebugOverlay>().consoleLines()) {
            if (line.type == Engine::LogType::Error && line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::OpenInMemory();
    std::string content;
    Flow::GameScene scene;
};

TEST_F(ReloadGameTest, ValidContentRebuildsTheGameOnTheNewRecordsWithTheProgressKept) {
    scene.Game->StartGame();
    Frames(400);  // in play, zombies out of their pools
    ASSERT_EQ(DamageStepTwoCost(), 15);
    // Kept for comparing addresses only. The reload destroys this object, so the pointer must not
    // be followed afterwards.
    const Flow::GameManager* before = scene.Game;
    const auto* poolsBefore = Engine::FindObjectOfType<Quillon::Common::GamePoolManager>();
    ASSERT_NE(poolsBefore, nullptr);
    Edit("records/upgrades.json", R"("Level": 2, "Value": 5, "Cost": 15)", R"("Level": 2, "Value": 5, "Cost": 17)");

    ASSERT_TRUE(ReloadGame(content, scene));
    EXPECT_NE(scene.Game, before);
    EXPECT_EQ(DamageStepTwoCost(), 17);
    EXPECT_EQ(Flow::GameRecords().Get<Flow::UpgradeConfig>("Damage")->Upgrades.at(1).Cost, 17);
    EXPECT_EQ(scene.Levels->CurrentLevel(), 2) << "the stored progress carries over";
    EXPECT_EQ(Engine::FindObjectsOfType<Flow::GameManager>().size(), 1u) << "the old game is gone";
    EXPECT_EQ(Flow::GameManager::Instance(), scene.Game) << "the screens' buttons reach the new game";
    const auto pools = Engine::FindObjectsOfType<Quillon::Common::GamePoolManager>();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_NE(pools.front(), poolsBefore) << "the pools of the old game's objects went with it";
    // The rebuilt game is started anew by the test, which shows that it can be played and was not
    // merely constructed.
    scene.Game->StartGame();
    Frames(240);
    EXPECT_EQ(scene.Game->State(), Flow::GameManager::PlayState::Playing);
}

TEST_F(ReloadGameTest, InvalidContentShowsItsFaultsInTheConsoleAndTheRunningGameStays) {
    scene.Game->StartGame();
    Frames(30);
    const Flow::GameManager* before = scene.Game;
    const Flow::GameManager::PlayState state = scene.Game->State();
    // This edit is valid by itself. With the faulty bots file beside it, a reload that took over
    // records file by file would show a cost of 17 below instead of 15.
    Edit("records/upgrades.json", R"("Level": 2, "Value": 5, "Cost": 15)", R"("Level": 2, "Value": 5, "Cost": 17)");
    Edit("records/bots.json", R"("HP": 10, "Speed": 2.5)", R"("HP": -3, "Speed": 2.5)");

    EXPECT_FALSE(ReloadGame(content, scene));
    EXPECT_TRUE(ConsoleHas("records/bots.json: BotConfig.Walker.HP: ")) << "the fault names the file and the field";
    EXPECT_TRUE(ConsoleHas("the running content stays"));
    EXPECT_EQ(scene.Game, before);
    EXPECT_EQ(scene.Game->State(), state);
    EXPECT_EQ(DamageStepTwoCost(), 15) << "no record of the rejected content is used";
    EXPECT_EQ(Flow::GameRecords().Get<Flow::UpgradeConfig>("Damage")->Upgrades.at(1).Cost, 15);
    // Play may move on to another state during these frames, so the check only rules out a return
    // to the title.
    Frames(120);
    EXPECT_NE(scene.Game->State(), Flow::GameManager::PlayState::Title) << "play went on";
}

}  // namespace
}  // namespace Rooftop::App
