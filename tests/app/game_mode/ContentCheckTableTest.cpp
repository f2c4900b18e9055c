// The content check breaks each kind of content file once, in a copy of the game's content: every
// fault is one line naming the file, the JSON path (or line and column for broken syntax) and what
// was expected, and no file under content/ goes unread.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameMode.h"
#include "support/ContentPath.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Rooftop::App {
namespace {

namespace fs = std::filesystem;

// One row of the table: which file to damage, how, and the complaint that must follow.
struct Breakage {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* file;  // under content/
    const char* from;  // the first occurrence is replaced; null: the file is written whole
    const char* to;
    const char* expected;  // the line must hold "<file>: " followed by this
};

// Gives each test its own full copy of the content, so a broken file reaches neither the real
// content nor another test. SetUp also runs for the test without a parameter and therefore must
// not call GetParam.
class ContentCheckTableTest : public Engine::Testing::EngineTest, public ::testing::WithParamInterface<Breakage> {
protected:
    void SetUp() override {
        // The copy comes before the base class's SetUp, because the engine started there takes
        // this folder as its content root.
        fs::copy(Engine::Testing::ContentPath(), content, fs::copy_options::recursive);
        EngineTest::SetUp();
    }
    Engine::RuntimeSettings settings() const override {
        Engine::RuntimeSettings s;
        s.contentRoot = content;  // the bot rig, animation and templates are read as resources
        return s;
    }
    // Damages one file of the copy. Without a text to look for, the file is written from scratch,
    // which also creates files that the content does not have, such as levels/99.json.
    void Break(const Breakage& b) {
        const fs::path path = fs::path(content) / b.file;
        std::string text = b.to;
        if (b.from) {
            std::stringstream original;
            original << std::ifstream(path).rdbuf();
            text = original.str();
            const std::size_t at = text.find(b.from);
            // Guards the table against edits of the content: if the text has gone, the row fails
            // here and does not pass for a breakage. The assertion leaves only this helper, and
            // the calling test goes on.
            ASSERT_NE(at, std::string::npos) << b.from;
            text.replace(at, std::string(b.from).size(), b.to);
        }
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the check reads it.
        std::ofstream(path, std::ios::trunc) << text;
    }

    // Must stay declared before content, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    const Engine::Testing::TempFolder folder{"rooftop-content-check"};  // this test's own, removed after it
    const std::string content = folder.File("content");
};

TEST_F(ContentCheckTableTest, TheGamesContentPasses) {
    const std::vector<std::string> faults = CheckGameContent(content);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_P(ContentCheckTableTest, EachBrokenFileIsNamedWithWhereAndWhatWasExpected) {
    const Breakage& b = GetParam();
    Break(b);
    const std::vector<std::string> faults = CheckGameContent(content);
    // For the row record_field this ends in "/records/guns.json: GunConfig.Rifle.GunTemplte:
    // unknown field".
    const std::string wanted = content + "/" + b.file + ": " + b.expected;
    bool found = false;
    for (const std::string& line : faults) {
        // One matching line is enough, since a single breakage may lead to further faults. The
        // form is checked on every line, though: no line break inside it, and the word "expected"
        // somewhere.
        found = found || line.find(wanted) != std::string::npos;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("expected"), std::string::npos) << line;
    }
    EXPECT_TRUE(found) << "no line holds \"" << wanted << "\"; first: " << (faults.empty() ? "(none)" : faults.front());
}

// After the brace in column 1 an object key has to follow, so the bracket in column 2 is where
// parsing stops. In the comment row a space comes first, which moves the fault to column 3.
constexpr const char* kSyntax = "line 1, column 2: invalid JSON: ";  // what every reader says of "{["

// Runs the parameterised test once for each row and names it after the row. An expected text may
// stop early, as "buildings[0].size" does, because it is searched for within the line. The values
// are chosen to be well-formed JSON that breaks a rule of the reader: a frame rate of 45 is a
// number, but neither 30 nor 60.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentCheckTableTest,
    ::testing::Values(
        Breakage{"record_syntax", "records/guns.json", nullptr, "{[", kSyntax},
        Breakage{"record_comment", "records/guns.json", "{", "{ // no comments\n",
                 "line 1, column 3: invalid JSON: syntax error while parsing object key - invalid literal"},
        Breakage{"record_field", "records/guns.json", "\"GunTemplate\"", "\"GunTemplte\"",
                 "GunConfig.Rifle.GunTemplte: unknown field"},
        Breakage{"level_syntax", "levels/01.json", nullptr, "{[", kSyntax},
        Breakage{"level_field", "levels/01.json", "\"size\": [16, 20, 16]", "\"size\": [16, 0, 16]",
                 "buildings[0].size"},
        Breakage{"level_unnamed", "levels/99.json", nullptr, "{}", "expected a level file that a LevelConfig names"},
        Breakage{"flight_syntax", "flights/intro.json", nullptr, "{[", kSyntax},
        Breakage{"rig_syntax", "bots/rig.json", nullptr, "{[", kSyntax},
        Breakage{"rig_field", "bots/rig.json", "\"Layer\": 10", "\"Layer\": 99", "Zombie.Layer: expected a layer"},
        Breakage{"limbs_syntax", "bots/limbs.json", nullptr, "{[", kSyntax},
        Breakage{"limbs_field", "bots/limbs.json", "\"Cloth\": \"Trousers\"", "\"Cloth\": \"Fur\"",
                 "Limbs[0].Cloth: expected one of"},
        Breakage{"looks_syntax", "combat/looks.json", nullptr, "{[", kSyntax},
        Breakage{"looks_field", "combat/looks.json", "\"Count\": 24", "\"Count\": 0",
                 "Effects.HitBurst.Count: expected"},
        Breakage{"screen_syntax", "screens/dev.json", nullptr, "{[", kSyntax},
        Breakage{"graphics_syntax", "graphicsSettings.json", nullptr, "{[", kSyntax},
        Breakage{"graphics_field", "graphicsSettings.json", "\"GeneralTargetFps\":30", "\"GeneralTargetFps\":45",
                 "SettingLevels.Low.GeneralTargetFps: expected 30 or 60"},
        Breakage{"window_syntax", "Gui/Modal.json", nullptr, "{[", kSyntax},
        Breakage{"window_field", "Gui/Modal.json", "\"class\": \"Modal\"", "\"class\": \"Modl\"",
                 "components[0].class"},
        Breakage{"colours_field", "Gui/Colors.json", "\"color\": [0.98, 0.78, 0.18, 1]", "\"color\": 5",
                 "colors[0].color"},
        Breakage{"clips_syntax", "animation/humanoid.json", nullptr, "{[", kSyntax},
        Breakage{"controller_field", "animation/zombie_controller.json", "\"type\": \"Int\"", "\"type\": \"Integer\"",
                 "parameters[0].type"},
        Breakage{"recipe_field", "audio/Gun_Fire.json", "\"seed\": 11", "\"seed\": \"eleven\"", "seed"},
        Breakage{"unknown_file", "levels/notes.txt", nullptr, "x",
                 "expected a file that a reader of the content takes"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rooftop::App
