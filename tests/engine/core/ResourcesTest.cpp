/*
 * Loads text and object templates by path from a fixture content folder. It covers lookup with the
 * extension left off, refusal of paths that could escape the folder, and the difference between an
 * inactive registered template and the active copy made from it.
 */
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

class ResourcesTest : public Testing::EngineTest {
protected:
    RuntimeSettings settings() const override {
        RuntimeSettings s;
        s.contentRoot = Testing::FixturePath("content");
        return s;
    }
};

TEST_F(ResourcesTest, TextResourcesAreFoundWithOrWithoutTheirExtension) {
    auto json = Resources::LoadText("graphicsSettings");
    ASSERT_TRUE(json.has_value());
    EXPECT_NE(json->find("hello"), std::string::npos);
    EXPECT_TRUE(Resources::LoadText("Gui/notes").has_value());
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
    Testing::LogCapture log;
    // Covers a leading parent step, an absolute path, a parent step hidden behind a valid folder,
    // and a backslash separator.
    for (const char* path : {"../CMakeLists.txt", "/etc/passwd", "Gui/../../x", "Gui\\notes"}) {
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
    }
    // A refusal logs one error, so four paths give exactly four.
    EXPECT_EQ(log.Count(LogType::Error), 4);
}

TEST_F(ResourcesTest, TemplatesAreLoadedByPathAndStayInactive) {
    GameObject* modal = Resources::Registry().CreateTemplate("Gui/Modal");
    EXPECT_EQ(modal->name(), "Modal");
    EXPECT_EQ(Resources::Load("Gui/Modal"), modal);
    EXPECT_FALSE(modal->activeInHierarchy());
    EXPECT_EQ(Resources::Load("Gui/Missing"), nullptr);
    GameObject* copy = Instantiate(Resources::Load("Gui/Modal"));
    EXPECT_TRUE(copy->activeInHierarchy());
    // The template has a Transform too, so a count of 1 means that the search saw the copy alone.
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), 1u) << "the template is not part of the scene";
}

}  // namespace
}  // namespace Engine
