// The developer capture tool and the safe-area fitter.
#include <filesystem>

#include "GraphicsTestSupport.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "graphics/SafeAreaFitter.h"
#include "graphics/Screenshot.h"

namespace Brimlow::GameGraphics {
namespace {

using Engine::GameObject;
using Engine::Testing::LogCapture;

// Plays scripted key presses to the capture tool and checks its pause, its file names and its log
// messages; a second fixture checks the anchors of the safe-area fitter. The tool's folder is the
// test's content folder, which TearDown deletes together with the pictures in it. Presses go
// through Key, which also runs the frames in which the tool reacts, so the tests can check right
// after it.
class ScreenshotTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The source is handed over by address; as a fixture member it lives through the whole
        // test, including TearDown.
        Engine::Input::System().AddSource(&script);
        tool = GameObject::Create("Tools")->AddComponent<Screenshot>();
        tool->folder = contentDir.string();
    }
    // The press is scripted for the next frame, and two frames are run so that it has been handled
    // on return.
    void Key(Engine::KeyCode key) {
        script.Key(runtime->time().frameCount + 1, key);
        Frames(2);
    }
    Engine::ScriptedInput script;
    Screenshot* tool = nullptr;
};

TEST_F(ScreenshotTest, SpacePausesAndResumesTheGame) {
    Key(Engine::KeyCode::Space);
    EXPECT_TRUE(tool->paused);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Key(Engine::KeyCode::Space);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(ScreenshotTest, TheFirstFileIsNumberTwoAndNamesTheScreenSize) {
    const std::string name = tool->NextFileName();
    // rfind with position 0 looks only at the start of the name, so this is a "starts with" check.
    EXPECT_EQ(name.rfind("Screen2_1080x1920_", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
}

TEST_F(ScreenshotTest, ReturnWritesThePictureThroughTheEnginesCapture) {
    Engine::Renderer& renderer = runtime->Service<Engine::Renderer>();
    Engine::WindowSettings window;
    window.logicalWidth = 180;
    window.logicalHeight = 320;
    window.vsync = false;
    // Machines without a usable display skip the test instead of failing it.
    if (!renderer.OpenWindow(window)) GTEST_SKIP() << "no OpenGL window here";
    MakeMainCamera();
    // Has to exist before the key press to catch the message logged during it.
    LogCapture log;
    Key(Engine::KeyCode::Return);
    // The same number as in the file name searched for below.
    EXPECT_EQ(tool->counter, 2);
    std::string written;  // the seconds in the name are the clock's: find the file by its number
    for (const auto& entry : std::filesystem::directory_iterator(contentDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Screen2_", 0) == 0) written = name;
    }
    ASSERT_FALSE(written.empty());
    EXPECT_GT(std::filesystem::file_size(contentDir / written), 0u);
    EXPECT_TRUE(log.Contains("Screenshot " + written + " saved.")) << written;
}

TEST_F(ScreenshotTest, ACaptureThatCannotBeWrittenIsAnErrorNotASuccess) {
    tool->folder = "/nonexistent-folder/for/sure";
    LogCapture log;
    Key(Engine::KeyCode::Return);
    // Both halves matter: the error has to appear and the success message must not.
    EXPECT_FALSE(log.Contains("saved."));
    EXPECT_TRUE(log.Contains("was not written"));
}

class SafeAreaFitterTest : public Testing::GraphicsTest {};

TEST_F(SafeAreaFitterTest, TheRectangleFollowsTheSafeAreaOnTheAxesItFits) {
    auto* rt = static_cast<Engine::RectTransform*>(GameObject::CreateWith<Engine::RectTransform>("Panel")->transform());
    auto* fitter = rt->gameObject()->AddComponent<SafeAreaFitter>();
    Engine::Screen::SetSafeArea({54.0f, 96.0f, 972.0f, 1728.0f});
    Frames(1);
    // The anchors are the safe area's edges as fractions of the 1080 x 1920 screen: 54 / 1080 and
    // 96 / 1920 are 0.05, (54 + 972) / 1080 and (96 + 1728) / 1920 are 0.95.
    EXPECT_EQ(rt->anchorMin(), Engine::Vector2(0.05f, 0.05f));
    EXPECT_EQ(rt->anchorMax(), Engine::Vector2(0.95f, 0.95f));
    fitter->fitHorizontaly = false;
    Engine::Screen::SetSafeArea({0.0f, 192.0f, 1080.0f, 1536.0f});  // the notch grew
    Frames(1);
    // Vertically 192 / 1920 = 0.1 and (192 + 1536) / 1920 = 0.9; horizontally the rectangle spans
    // the full width.
    EXPECT_EQ(rt->anchorMin(), Engine::Vector2(0.0f, 0.1f));
    EXPECT_EQ(rt->anchorMax(), Engine::Vector2(1.0f, 0.9f));
}

}  // namespace
}  // namespace Brimlow::GameGraphics
