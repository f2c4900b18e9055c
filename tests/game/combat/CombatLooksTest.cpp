// The combat templates' tuning as content: the shipped file reads clean and gives the templates
// its values, and each kind of bad value is refused naming the file and the field, the field
// keeping its default.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/effects/ParticleSystem.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/templates/CombatLooks.h"
#include "game/combat/templates/CombatTemplates.h"
#include "support/ContentPath.h"

namespace Rooftop::Combat::Testing {
namespace {

// LoadText replaces `looks` on each call and returns the faults, so a test can check both what was
// reported and what was kept.
class CombatLooksTest : public CombatTest {
protected:
    // A content folder in the build tree holding only combat/looks.json with `text`.
    std::vector<std::string> LoadText(const std::string& text) {
        // The folder carries the running test's name, so tests running side by side do not delete
        // each other's files.
        const std::filesystem::path root = std::filesystem::path(ROOFTOP_BINARY_DIR) / "test-output" / "combat-looks" /
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted run may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "combat");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the loader reads it.
        std::ofstream(root / "combat" / "looks.json") << text;
        Engine::Resources::Registry().SetContentRoot(root.string());
        std::vector<std::string> faults;
        looks = LoadCombatLooks(faults);
        std::filesystem::remove_all(root);
        return faults;
    }
    CombatLooks looks;
};

TEST_F(CombatLooksTest, TheShippedLooksReadCleanAndReachTheTemplates) {
    Engine::Resources::Registry().SetContentRoot(Engine::Testing::ContentPath());
    std::vector<std::string> faults;
    looks = LoadCombatLooks(faults);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // These numbers come from the shipped combat/looks.json and have to be changed together with
    // it.
    EXPECT_EQ(looks.barrelBurst.count, 64);
    EXPECT_FLOAT_EQ(looks.barrelHeight, 1.2f);
    // The templates are built from them.
    Engine::GameObject* burst = Engine::Resources::Load(CombatTemplatePaths::BarrelBurst);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetComponent<Engine::ParticleSystem>()->emission.bursts.at(0).count, looks.barrelBurst.count);
}

// Each text holds a single fault: a component out of range (indices count from 0, so the third is
// [2]), a wrong type, a range whose minimum exceeds its maximum, an unknown name, a list that is
// too short. The last text is cut off and cannot be parsed, so its fault gives a line instead of a
// field.
TEST_F(CombatLooksTest, EachKindOfBadValueNamesTheFileAndTheFieldAndKeepsTheDefault) {
    const CombatLooks defaults;
    struct Case {
        const char* text;
        const char* field;  // the JSON path the fault names
    };
    const Case cases[] = {
        {R"({"Barrel": {"Color": [1, 0, 2]}})", "Barrel.Color[2]"},
        {R"({"Barrel": {"Color": "red"}})", "Barrel.Color"},
        {R"({"Barrel": {"Radius": -1}})", "Barrel.Radius"},
        {R"({"Barrel": {"Radius": 0.5, "Height": 0.6}})", "Barrel.Height"},
        {R"({"Effects": {"HitBurst": {"Speed": [6, 2]}}})", "Effects.HitBurst.Speed"},
        {R"({"Effects": {"HitBurst": {"Count": 0}}})", "Effects.HitBurst.Count"},
        {R"({"Effects": {"Sparkle": {}}})", "Effects.Sparkle"},
        {R"({"Flash": {"Time": 0}})", "Flash.Time"},
        {R"({"Gun": {"Metal": [0.1, 0.2]}})", "Gun.Metal"},
        {R"({"Barrel": )", "line 1"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = LoadText(c.text);
        // This has to stop the test on failure, because the next checks read faults[0].
        ASSERT_EQ(faults.size(), 1u) << c.text;
        EXPECT_NE(faults[0].find("combat/looks.json: "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.field), std::string::npos) << faults[0];
    }
    // Three bad values in one file: each field must fall back by itself. For the speed range [6,
    // 2] that means the default minimum, not the 6 that was read before the range was refused.
    LoadText(R"({"Barrel": {"Color": [1, 0, 2], "Radius": -1}, "Effects": {"HitBurst": {"Speed": [6, 2]}}})");
    EXPECT_EQ(looks.barrelColor, defaults.barrelColor);
    EXPECT_FLOAT_EQ(looks.barrelRadius, defaults.barrelRadius);
    EXPECT_FLOAT_EQ(looks.hitBurst.speed.min, defaults.hitBurst.speed.min);
}

// The folder name differs from the one LoadText uses, so nothing here creates it. A missing file
// yields one fault in total, not one for each look left unset.
TEST_F(CombatLooksTest, AMissingFileIsOneFaultAndEveryLookKeepsItsDefault) {
    Engine::Resources::Registry().SetContentRoot(
        (std::filesystem::path(ROOFTOP_BINARY_DIR) / "test-output" / "combat-looks-none").string());
    std::vector<std::string> faults;
    looks = LoadCombatLooks(faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("combat/looks.json"), std::string::npos);
    EXPECT_EQ(looks.confetti.count, CombatLooks{}.confetti.count);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
