// The photograph tool: its photo camera, the collection walk and the files it writes.
#include <filesystem>

#include "GraphicsTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "graphics/RenderToTexture.h"

namespace Brimlow::GameGraphics {
namespace {

using Engine::GameObject;
using Engine::Testing::LogCapture;

// Gives each test one photograph tool aimed at the main camera, with the content folder as its
// output and a collection of three boxes. A test then changes single fields before it calls the
// tool.
class RenderToTextureTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        source = MakeMainCamera();
        tool = GameObject::Create("Photographer")->AddComponent<RenderToTexture>();
        tool->_targetCamera = source;
        tool->_filePath = contentDir.string();
        collection = GameObject::Create("Collection")->transform();
        // The order of these names is the child order that Shown(i) reads: Barrel is 0, Crate 1
        // and Gun 2. The names also become the file names, as in Barrel.png.
        for (const char* name : {"Barrel", "Crate", "Gun"}) {
            GameObject* item = GameObject::Create(name, collection);
            item->AddComponent<Engine::MeshRenderer>()->Set(Engine::PrimitiveType::Box, Engine::Material::Create());
        }
        tool->_collection = collection;
    }
    // Answers false where no window can be made, so that a test can skip instead of failing.
    // Vertical sync is off so that stepped frames do not wait for the display.
    bool OpenWindow() {
        Engine::WindowSettings window;
        window.logicalWidth = 180;
        window.logicalHeight = 320;
        window.vsync = false;
        return runtime->Service<Engine::Renderer>().OpenWindow(window);
    }
    bool Shown(int i) const { return collection->GetChild(i)->gameObject()->activeSelf(); }

    Engine::Camera* source = nullptr;
    RenderToTexture* tool = nullptr;
    Engine::Transform* collection = nullptr;
};

TEST_F(RenderToTextureTest, ThePhotoCameraIsAClonedCameraDrawingIntoItsOwnTexture) {
    tool->CreatePhotoCam();
    Engine::Camera* photo = tool->photoCam();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->transform()->parent(), tool->transform());
    // The source is the main camera, so a copy of it must not take over that role.
    EXPECT_EQ(Engine::Camera::main(), source) << "the clone is never the main camera";
    ASSERT_TRUE(tool->renderTexture());
    EXPECT_EQ(photo->targetTexture(), tool->renderTexture());
    EXPECT_EQ(tool->renderTexture()->width(), 256);
    EXPECT_EQ(tool->renderTexture()->depth(), 16);
    // An alpha of 0 leaves the picture transparent wherever the item does not cover it.
    EXPECT_EQ(photo->backgroundColor.a, 0.0f);
    tool->CreatePhotoCam();  // again: the old camera and texture go
    // The children are counted after a frame, so that a removal completed only at the end of a
    // frame is already done.
    Frames(1);
    EXPECT_EQ(tool->transform()->childCount(), 1);
}

TEST_F(RenderToTextureTest, TheCollectionIsShownOneItemAtATimeAndPhotographed) {
    if (!OpenWindow()) GTEST_SKIP() << "no OpenGL window here";
    tool->TakeCollectionShots();
    // The first item is shown inside the call itself, before any frame has run.
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // One frame beyond the wait is enough for the first photo; the other two items may still be
    // pending.
    Frames(RenderToTexture::WaitTicks + 1);
    EXPECT_TRUE(std::filesystem::exists(contentDir / "Barrel.png"));
    // A generous upper bound for the whole walk, not its exact length.
    Frames(200);
    for (const char* name : {"Barrel", "Crate", "Gun"})
        EXPECT_TRUE(std::filesystem::exists(contentDir / (std::string(name) + ".png"))) << name;
    // The walk also hides the last item once its photo is taken, so the collection ends with
    // nothing shown.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
}

TEST_F(RenderToTextureTest, ExistingFilesAreKeptWhenAskedByNumberingTheNewOne) {
    tool->_overrideExistingFiles = false;
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // PhotoPath looks for it.
    std::ofstream(contentDir / "Prop(1).png") << "keep";
    // The number is appended to the whole name, even when that already ends in one. The free name
    // Prop(2) below stays as it is.
    EXPECT_EQ(tool->PhotoPath("Prop(1)"), (contentDir / "Prop(1) (1).png").string());
    EXPECT_EQ(tool->PhotoPath("Prop(2)"), (contentDir / "Prop(2).png").string());
}

TEST_F(RenderToTextureTest, APhotoNameThatLeavesTheFolderIsRefused) {
    LogCapture log;
    tool->TakePhoto("../outside");
    tool->TakePhoto("");
    // One error for each refused name. The name is checked before the camera is made, which is why
    // no photo camera exists afterwards.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
    EXPECT_EQ(tool->photoCam(), nullptr) << "nothing was set up for it";
}

TEST_F(RenderToTextureTest, WithoutACollectionTheWalkSaysSoAndStops) {
    tool->_collection = nullptr;
    LogCapture log;
    tool->TakeCollectionShots();
    EXPECT_TRUE(log.Contains("Collection object not set."));
}

TEST_F(RenderToTextureTest, AHeadlessWalkVisitsEveryItemUnderItsCountedNameAndEndsWithItsLine) {
    tool->_nameFilesAccordingToObjectsNames = false;
    tool->_customCollectionShotNameWithIterator = "Prop";
    LogCapture log;
    // No window is opened here, so no photo can be taken, yet the walk must still go through all
    // three items. Counting starts at 1, so child 0 becomes Prop(1).png.
    tool->TakeCollectionShots();
    Frames(200);
    EXPECT_TRUE(log.Contains("[RenderToTexture]: Starting to take shots of collection items."));
    for (const char* name : {"Prop(1).png", "Prop(2).png", "Prop(3).png"})
        EXPECT_TRUE(log.Contains(std::string(name) + " needs a window")) << "each photo that cannot be taken says why";
    EXPECT_TRUE(log.Contains("[RenderToTexture]: All collection items were shot."));
}

}  // namespace
}  // namespace Brimlow::GameGraphics
