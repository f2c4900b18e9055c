// The content check: the fixture passes, and each broken variant is named by file, JSON path and
// what was expected, one line per fault.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FlowTestSupport.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/flow/levels/LevelConfig.h"
#include "support/TempFolder.h"

namespace Rooftop::Flow::Testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file through its stream buffer. A file that cannot be opened gives an empty
// string and no error, which BrokenCopy then notices because its search text is not found.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the flow fixture with one text replaced in one file, in this process's own folder.
std::string BrokenCopy(const std::string& name, const std::string& file, const std::string& from,
                       const std::string& to) {
    // Static, so the folder is made on the first call and shared by later ones; the name argument
    // keeps the variants apart in subfolders.
    static const Engine::Testing::TempFolder copies("rooftop-flow-broken");
    const fs::path root = copies.Path() / name;
    // A copy left by an earlier call with the same name has to go first, since fs::copy without an
    // overwrite option throws on files that already exist. Removing a folder that is not there
    // does nothing.
    fs::remove_all(root);
    fs::copy(FlowFixture(), root, fs::copy_options::recursive);
    std::string text = ReadFile(root / file);
    // The match is literal, spaces included, and just the first occurrence is replaced.
    // Reformatting a fixture file can therefore break the variants that quote it.
    const std::size_t at = text.find(from);
    // A fatal gtest assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the next line guards the replacement, which would throw at npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads the folder.
    std::ofstream(root / file) << text;
    return root.string();
}

// Adds nothing to FlowSceneTest except a suite name of its own.
class ContentCheckTest : public FlowSceneTest {};

TEST_F(ContentCheckTest, TheFixturePassesAndSharesOneRecordPerId) {
    // The first error is printed if there is one; the emptiness check matters because front() on
    // an empty list is undefined.
    ASSERT_TRUE(Load()) << (Errors().empty() ? "" : Errors().front());
    ASSERT_EQ(content.Levels->Levels.size(), 6u);
    // Entries 0 and 2 of the level list both name One, and they must be the same object, not two
    // equal copies. The next check asks the same of a bot record reached from two different
    // levels.
    EXPECT_EQ(content.Levels->Levels[0], content.Levels->Levels[2]);
    EXPECT_EQ(content.Levels->Levels[0]->FriendlyBotConfig, content.Levels->Levels[1]->FriendlyBotConfig);
    ASSERT_EQ(content.Upgrades.size(), 3u);
    EXPECT_EQ(content.Upgrades[1]->Type, UpgradeType::Radius);
    EXPECT_EQ(content.Sounds.size(), 4u);
    ASSERT_TRUE(content.Intro);
}

// One row of the fault table: in file, the text from becomes to, and one error line must then name
// expectedFile and expectedPath. The name serves both as the copy's folder and as the test's
// suffix, so it has to be unique and use letters, digits and underscores.
struct Breakage {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expectedFile;  // the file the line must name
    const char* expectedPath;  // and the JSON path in it
};

class BrokenContentTest : public FlowSceneTest, public ::testing::WithParamInterface<Breakage> {};

// Loading must fail, and at least one line must name the fault. Further lines are allowed, as one
// broken value may cause several faults, but none may contain a line break.
TEST_P(BrokenContentTest, EachFaultIsOneLineNamingFileAndField) {
    const Breakage& b = GetParam();
    const std::string root = BrokenCopy(b.name, b.file, b.from, b.to);
    EXPECT_FALSE(Load(root));
    bool found = false;
    for (const std::string& line : Errors()) {
        // All three texts must stand in the same line. They are substring searches, so a short
        // path such as "markers" is also satisfied by "markers[0]"; give the index when the exact
        // entry matters.
        const bool names = line.find(b.expectedFile) != std::string::npos &&
                           line.find(b.expectedPath) != std::string::npos && line.find("expected") != std::string::npos;
        found = found || names;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_TRUE(found) << "no line names " << b.expectedFile << " " << b.expectedPath
                       << "; first: " << (Errors().empty() ? "(none)" : Errors().front());
}

// Makes one test per row, with the row's name as its suffix. Indexes in the expected paths count
// from zero: missing_bot swaps the second Walker for Runner and expects Bots[1]. The missing_track
// row expects the folder "records" instead of a file, because it checks for an absent record. To
// add a fault, copy its from text exactly out of the fixture.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenContentTest,
    ::testing::Values(
        Breakage{"unknown_field", "records/flow.json", "\"LevelFinishTime\"", "\"LevelFinishTme\"", "records/flow.json",
                 "LevelsConfig.Main.LevelFinishTme"},
        Breakage{"missing_bot", "records/flow.json", "\"Bots\": [\"Walker\", \"Walker\", \"Walker\"] } ] } ] },",
                 "\"Bots\": [\"Walker\", \"Runner\", \"Walker\"] } ] } ] },", "records/flow.json",
                 "LevelConfig.One.Buildings[0].Waves[0].Bots[1]"},
        Breakage{"survivor_in_wave", "records/flow.json", "\"Bots\": [\"Walker\", \"Walker\", \"Walker\"] } ] } ] },",
                 "\"Bots\": [\"Walker\", \"Survivor\", \"Walker\"] } ] } ] },", "records/flow.json",
                 "LevelConfig.One.Buildings[0].Waves[0].Bots[1]"},
        Breakage{"no_waves", "records/flow.json",
                 "\"Buildings\": [ { \"Waves\": [ { \"Bots\": [\"Walker\", \"Walker\", \"Walker\"] } ] } ] },",
                 "\"Buildings\": [ { \"Waves\": [] } ] },", "records/flow.json", "LevelConfig.One.Buildings[0].Waves"},
        Breakage{"no_levels", "records/flow.json", "\"Levels\": [\"One\", \"Two\", \"One\", \"One\", \"One\", \"One\"]",
                 "\"Levels\": []", "records/flow.json", "LevelsConfig.Main.Levels"},
        Breakage{"negative_time", "records/flow.json", "\"LevelFinishTime\": 2", "\"LevelFinishTime\": -1",
                 "records/flow.json", "LevelsConfig.Main.LevelFinishTime"},
        Breakage{"missing_level_file", "records/flow.json", "\"LevelTemplate\": \"two\"",
                 "\"LevelTemplate\": \"three\"", "records/flow.json", "LevelConfig.Two.LevelTemplate"},
        Breakage{"no_friendly", "levels/one.json", "\"friendly\": [ { \"position\": [0, 20, -2] } ],", "",
                 "levels/one.json", "buildings[0].friendly"},
        Breakage{"spawn_without_halt", "levels/one.json", "{ \"time\": 1, \"signal\": \"StopHelicopter\" },", "",
                 "levels/one.json", "markers[0]"},
        Breakage{"not_last_complete", "levels/one.json", "{ \"time\": 2, \"signal\": \"LevelComplete\" }",
                 "{ \"time\": 2, \"signal\": \"StopHelicopter\" }", "levels/one.json", "markers"},
        Breakage{"loop_holding_marker", "levels/two.json", "{ \"time\": 2, \"signal\": \"LoopStart\" },",
                 "{ \"time\": 2, \"signal\": \"LoopStart\" }, { \"time\": 2.5, \"signal\": \"StopHelicopter\" },",
                 "levels/two.json", "markers[3]"},
        Breakage{"spawn_count", "levels/two.json", "{ \"time\": 1.5, \"signal\": \"SpawnZombies\" },", "",
                 "levels/two.json", "markers"},
        Breakage{"flight_gap", "levels/one.json", "{ \"time\": 0, \"position\": [0, 25, -20] }",
                 "{ \"time\": 0, \"position\": [0, 25, -25] }", "levels/one.json", "keys[0].position"},
        Breakage{"bad_syntax", "levels/one.json", "\"buildings\": [", "\"buildings\" [", "levels/one.json",
                 "invalid JSON"},
        Breakage{"zero_size", "levels/one.json", "\"size\": [10, 20, 10]", "\"size\": [10, 0, 10]", "levels/one.json",
                 "buildings[0].size"},
        Breakage{"no_zombie_points", "levels/two.json",
                 "\"zombie\": [ { \"position\": [3, 16, 33] }, { \"position\": [-3, 16, 33] }, { \"position\": [0, 16, "
                 "34] } ] } ],",
                 "\"zombie\": [] } ],", "levels/two.json", "buildings[1].zombie"},
        Breakage{"unknown_barrel", "levels/one.json", "\"zombie\": [ { \"position\": [3, 20, 3] },",
                 "\"barrels\": [ { \"position\": [0, 20, 2], \"record\": \"Keg\" } ], \"zombie\": [ { \"position\": "
                 "[3, 20, 3] },",
                 "levels/one.json", "buildings[0].barrels[0].record"},
        Breakage{"zero_rate_step", "records/flow.json", "{ \"Level\": 2, \"Value\": 7, \"Cost\": 25 }",
                 "{ \"Level\": 2, \"Value\": 0, \"Cost\": 25 }", "records/flow.json",
                 "UpgradeConfig.Speed.Upgrades[1].Value"},
        Breakage{"negative_damage_step", "records/flow.json", "{ \"Level\": 2, \"Value\": 12, \"Cost\": 30 }",
                 "{ \"Level\": 2, \"Value\": -12, \"Cost\": 30 }", "records/flow.json",
                 "UpgradeConfig.Damage.Upgrades[1].Value"},
        Breakage{"missing_track", "records/flow.json", "\"Speed\": { \"Type\": \"Speed\"",
                 "\"Speed2\": { \"Type\": \"Damage\"", "records", "UpgradeConfig"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

// The JSON parser throws on a number no double holds even when asked not to: a record file and a
// level file with one load as faults naming the file and the field, not a crash.
TEST_F(ContentCheckTest, ANumberNoDoubleHoldsIsAFaultNamingFileAndField) {
    // Both numbers exceed the largest double, about 1.8e308, one of them on the negative side. The
    // expected text is the whole message start, so file, field and the number as written must
    // appear together in one line.
    const struct {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"record_overflow", "records/flow.json", "\"LevelFinishTime\": 2", "\"LevelFinishTime\": -1e309",
         "records/flow.json: LevelsConfig.Main.LevelFinishTime: a number beyond the range of a double (-1e309)"},
        {"level_overflow", "levels/one.json", "\"size\": [10, 20, 10]", "\"size\": [10, 2e400, 10]",
         "levels/one.json: buildings[0].size[1]: a number beyond the range of a double (2e400)"},
    };
    for (const auto& c : cases) {
        // The old runtime is destroyed before the new one is constructed; assigning alone would
        // build the second while the first was still alive.
        runtime.reset();  // a registry of its own for each file
        runtime = std::make_unique<Engine::Runtime>(settings());
        const std::string root = BrokenCopy(c.name, c.file, c.from, c.to);
        EXPECT_FALSE(Load(root)) << c.name;
        bool named = false;
        for (const std::string& line : Errors()) named = named || line.find(c.expected) != std::string::npos;
        EXPECT_TRUE(named) << c.name << "; first: " << (Errors().empty() ? "(none)" : Errors().front());
    }
}

// Gives level One two building stops in the record file and leaves levels/one.json alone. The
// fault is expected against the level file, with the record's count of 2 as the number it should
// have matched.
TEST_F(ContentCheckTest, TheBuildingStopsOfARecordMatchItsLevelFile) {
    const std::string root =
        BrokenCopy("stops", "records/flow.json",
                   "\"Buildings\": [ { \"Waves\": [ { \"Bots\": [\"Walker\", \"Walker\", \"Walker\"] } ] } ] },",
                   "\"Buildings\": [ { \"Waves\": [ { \"Bots\": [\"Walker\"] } ] }, "
                   "{ \"Waves\": [ { \"Bots\": [\"Walker\"] } ] } ] },");
    EXPECT_FALSE(Load(root));
    bool named = false;
    for (const std::string& line : Errors())
        named = named || line.find("levels/one.json: buildings: expected 2 buildings") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
