// Draws through OpenGL on an off-screen window (tests run with SDL_VIDEODRIVER=offscreen) and
// checks the captured pictures. Skipped where no GL 3.3 context can be made.
#include <cstdio>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

using namespace Testing;

class GlRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WindowSettings settings;
        settings.logicalWidth = 180;  // small: the test is about correctness, not speed
        settings.logicalHeight = 320;
        settings.vsync = false;
        renderer = &runtime->Service<Renderer>();
        if (!renderer->OpenWindow(settings)) GTEST_SKIP() << "no OpenGL 3.3 window can be opened here";
        dir = std::filesystem::path(ROOFTOP_BINARY_DIR) / "test-output" / "render";
        std::filesystem::create_directories(dir);
    }

    // Renders `frames` frames and captures the last one.
    Picture Capture(const std::string& name, int frames = 1) {
        std::string path = (dir / name).string();
        std::filesystem::remove(path);
        bool ok = false;
        renderer->RequestCapture(path, Time::frameCount() + frames, [&](bool result) { ok = result; });
        Frames(frames);
        EXPECT_TRUE(ok) << path;
        return ReadPng(path);
    }

    static bool Near(const unsigned char* px, int r, int g, int b, int tolerance = 8) {
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance &&
               std::abs(px[2] - b) <= tolerance;
    }

    Renderer* renderer = nullptr;
    std::filesystem::path dir;
};

TEST_F(GlRenderTest, ColouredBoxInFrontOfTheCameraFillsTheCentre) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    MakeShape(PrimitiveType::Box, {0, 0, 0}, Material::Create("Rooftop/Unlit", Color(1.0f, 0.0f, 0.0f)));

    Picture p = Capture("box.png");
    ASSERT_EQ(p.width, Screen::width());
    ASSERT_EQ(p.height, Screen::height());
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2), 255, 0, 0)) << "the box is red in the middle";
    EXPECT_TRUE(Near(p.At(2, 2), 0, 0, 255)) << "the corners show the clear colour";
}

TEST_F(GlRenderTest, LitBoxIsShadedAndThePictureIsNotBlank) {
    Camera* camera = MakeCamera({3, 3, -5}, {0, 0, 0});
    (void)camera;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    MakeShape(PrimitiveType::Box, {0, 0, 0}, Material::Create("Rooftop/Lit", Color(0.2f, 0.8f, 0.3f)));

    Picture p = Capture("lit.png");
    ASSERT_GT(p.width, 0);
    const unsigned char* centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre[1], centre[0] + 40) << "green dominates on the box";
    EXPECT_GT(centre[1], centre[2] + 40);
    int distinct = 0;
    const unsigned char* first = p.At(0, 0);
    for (int y = 0; y < p.height; y += 7) {
        for (int x = 0; x < p.width; x += 7) distinct += !Near(p.At(x, y), first[0], first[1], first[2], 2);
    }
    EXPECT_GT(distinct, 50) << "more than one colour in the picture";
}

}  // namespace
}  // namespace Engine
