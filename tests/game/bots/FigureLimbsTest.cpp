// The figures' limbs as content (content/bots/limbs.json): the shipped file builds every limb of
// the rig, and each kind of bad limb is refused naming the file and the field, with no figures
// made from a broken file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/combat/bots/FigureRig.h"
#include "support/ContentPath.h"
#include "support/EngineTest.h"

namespace Rooftop::Combat::Testing {
namespace {

class FigureLimbsTest : public Engine::Testing::EngineTest {
protected:
    // A content folder in the build tree with the shipped rig and controller and `limbs` as the
    // limbs file; answers the faults of loading the figures' assets from it.
    std::vector<std::string> Load(const std::string& limbs) {
        const std::filesystem::path root = std::filesystem::path(ROOFTOP_BINARY_DIR) / "test-output" / "figure-limbs";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bots");
        std::filesystem::copy(Engine::Testing::ContentPath("animation"), root / "animation");
        std::ofstream(root / "bots" / "limbs.json") << limbs;
        Engine::Resources::Registry().SetContentRoot(root.string());
        std::vector<std::string> faults;
        assets = FigureAssets::Load(&faults);
        std::filesystem::remove_all(root);
        return faults;
    }
    std::shared_ptr<const FigureAssets> assets;
};

TEST_F(FigureLimbsTest, TheShippedLimbsDressEveryBoneOfTheRig) {
    Engine::Resources::Registry().SetContentRoot(Engine::Testing::ContentPath());
    std::vector<std::string> faults;
    assets = FigureAssets::Load(&faults);
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->limbs.size(), 11u);
    EXPECT_EQ(assets->limbMeshes.size(), assets->limbs.size());
    EXPECT_EQ(assets->limbs[2].path, FigureHeadPath);
}

TEST_F(FigureLimbsTest, EachKindOfBadLimbNamesTheFileAndTheFieldAndMakesNoFigures) {
    const std::string limb = R"("Bone": "Hips", "Size": [0.3, 0.2, 0.2], "Centre": [0, 0, 0], "Mass": 3, )";
    struct Case {
        std::string text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"Limbs": [{)" + limb + R"("Shape": "Ball", "Cloth": "Skin"}]})", "Limbs[0].Shape"},
        {R"({"Limbs": [{)" + limb + R"("Shape": "Box", "Cloth": "Fur"}]})", "Limbs[0].Cloth"},
        {R"({"Limbs": [{)" + limb + R"("Shape": "Capsule", "Cloth": "Skin"}]})", "Limbs[0].Size"},
        {R"({"Limbs": [{)" + limb + R"("Shape": "Box", "Cloth": "Skin", "Twist": 400}]})", "Limbs[0].Twist"},
        {R"({"Limbs": [{"Bone": "Hips", "Shape": "Box", "Size": [0.3, 0.2, 0.2], "Centre": [0, 0, 0], "Cloth": "Skin"}]})",
         "Limbs[0].Mass"},
        {R"({"Limbs": []})", "Limbs"},
        {R"({"Limbs": [)", "line 1"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Load(c.text);
        ASSERT_EQ(faults.size(), 1u) << c.text;
        EXPECT_NE(faults[0].find("bots/limbs.json: "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.field), std::string::npos) << faults[0];
        EXPECT_EQ(assets, nullptr) << c.text;
    }
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
