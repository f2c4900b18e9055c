// Draws through OpenGL on an off-screen window (tests run with SDL_VIDEODRIVER=offscreen) and
// checks the captured pictures. Skipped where no GL 3.3 context can be made.
#include <cstdio>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

using namespace Testing;

// Each test builds a small scene, has Capture draw it and read it back from a PNG, then samples a
// few pixels. Picture rows count from the top, while screen points and interface quads count y
// from the bottom, so the tests flip y where they go from one to the other.
class GlRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WindowSettings settings;
        settings.logicalWidth = 180;  // small: the test is about correctness, not speed
        settings.logicalHeight = 320;
        settings.vsync = false;
        renderer = &runtime->Service<Renderer>();
        // The skip returns from SetUp at once, leaving dir empty, and the test body does not run.
        if (!renderer->OpenWindow(settings)) GTEST_SKIP() << "no OpenGL 3.3 window can be opened here";
        dir = std::filesystem::path(ROOFTOP_BINARY_DIR) / "test-output" / "render";
        std::filesystem::create_directories(dir);
    }

    // Renders `frames` frames and captures the last one.
    Picture Capture(const std::string& name, int frames = 1) {
        std::string path = (dir / name).string();
        // A picture left by an earlier run must not pass for this one if writing fails.
        std::filesystem::remove(path);
        bool ok = false;
        // The frame number is absolute, hence the current count plus `frames`. The callback writes
        // to a local, so it has to be called within the Frames call below, before this method
        // returns.
        renderer->RequestCapture(path, Time::frameCount() + frames, [&](bool result) { ok = result; });
        Frames(frames);
        // Not fatal: the picture is read even after a failure, so tests check its size before they
        // look at pixels.
        EXPECT_TRUE(ok) << path;
        return ReadPng(path);
    }

    static bool Near(const unsigned char* px, int r, int g, int b, int tolerance = 8) {
        // The tolerance holds for each channel by itself and includes its limit: with 8, a red of
        // 247 passes for 255 and 246 does not.
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
    }

    // Set in SetUp to a service of the runtime; the fixture does not own it.
    Renderer* renderer = nullptr;
    std::filesystem::path dir;
};

TEST_F(GlRenderTest, ColouredBoxInFrontOfTheCameraFillsTheCentre) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Unlit, so the box shows its exact colour without a light in the scene.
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
    // Shading changes how bright the box is, so the channels are compared with each other and not
    // with fixed values.
    EXPECT_GT(centre[1], centre[0] + 40) << "green dominates on the box";
    EXPECT_GT(centre[1], centre[2] + 40);
    // Counts samples that differ from the top left pixel, not separate colours. A step of 7 gives
    // 26 × 46 = 1196 samples on a 180 by 320 picture; a blank one would count 0.
    int distinct = 0;
    const unsigned char* first = p.At(0, 0);
    for (int y = 0; y < p.height; y += 7) {
        for (int x = 0; x < p.width; x += 7) distinct += !Near(p.At(x, y), first[0], first[1], first[2], 2);
    }
    EXPECT_GT(distinct, 50) << "more than one colour in the picture";
}

TEST_F(GlRenderTest, MultisampledRenderTextureIsBlittedToTheScreen) {
    Camera* main = MakeCamera({0, 0, -5}, {0, 0, 0});
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = Color::Black();
    PixelSize half = RenderTexture::DownsampledSize(Screen::width(), Screen::height(), 2);
    auto rt = std::make_shared<RenderTexture>(half.width, half.height, 24, 4);
    main->SetTargetTexture(rt);
    Camera* effects = MakeCamera({0, 0, -5}, {0, 0, 0}, "Untagged");
    // The higher depth puts this camera after the main one, so the texture is already filled when
    // the callback copies it.
    effects->depth = 1;
    // This camera only carries the callback: it clears nothing, which would wipe the copy, and its
    // empty mask draws nothing over it.
    effects->clearFlags = CameraClearFlags::Nothing;
    effects->cullingMask = LayerMask{};
    // A null target is the screen. The lambda refers to the local rt, which outlives the frame
    // drawn inside Capture.
    effects->AddPreRenderCallback([&](Camera&) { renderer->Blit(*rt, nullptr); });
    MakeShape(PrimitiveType::Sphere, {0, 0, 0}, Material::Create("Rooftop/Unlit", Color(1.0f, 1.0f, 0.0f)));

    Picture p = Capture("render-texture.png");
    ASSERT_GT(p.width, 0);
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2), 255, 255, 0)) << "the sphere through the texture";
    EXPECT_TRUE(Near(p.At(1, 1), 0, 0, 0)) << "the texture's clear colour";
}

TEST_F(GlRenderTest, AnImageEffectBlitGreysAndDarkensTheCornersOfItsCopy) {
    Camera* main = MakeCamera({0, 0, -5}, {0, 0, 0});
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto rt = std::make_shared<RenderTexture>(Screen::width() / 2, Screen::height() / 2);
    main->SetTargetTexture(rt);
    Camera* effects = MakeCamera({0, 0, -5}, {0, 0, 0}, "Untagged");
    effects->depth = 1;
    effects->clearFlags = CameraClearFlags::Nothing;
    effects->cullingMask = LayerMask{};
    BlitEffect grade;
    grade.saturation = 0.0f;
    grade.vignette = 1.0f;
    effects->AddPreRenderCallback([&](Camera&) { renderer->Blit(*rt, nullptr, grade); });

    Picture p = Capture("image-effect.png");
    ASSERT_GT(p.width, 0);
    // With no saturation each channel becomes the brightness of red, 0.299 × 255 = 76. The
    // vignette leaves the centre alone but must take the corner from that 76 to below 30.
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2), 76, 76, 76)) << "red made grey at the centre";
    EXPECT_LT(p.At(1, 1)[0], 30) << "the corner darkened";
}

// A facade wall, 30 units wide and 12 high (four storeys), fills the view: its pixels are the
// wall's colour and darker glass in rows and columns, and with every window lit, warm light.
TEST_F(GlRenderTest, AFacadeDrawsRowsOfWindowsAndLightsTheLitShare) {
    Camera* camera = MakeCamera({0, 6, -9}, {0, 6, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    auto facade = Material::Create("Rooftop/Facade", Color(0.8f, 0.8f, 0.8f));
    facade->SetFloat("_Emission", 1.0f);  // unlit, so the colours are exact
    // The second number is the share of lit windows: 0 here, 1 for the later picture. Both
    // pictures use the same wall and material, so the change must show without making either
    // again.
    facade->SetVector("_Windows", {3.0f, 0.0f, 0.0f, 0.0f});
    MeshRenderer* wall = MakeShape(PrimitiveType::Box, {0, 6, 0}, facade);
    wall->transform()->SetLocalScale({30.0f, 12.0f, 1.0f});

    auto count = [](const Picture& p, auto&& test) {
        int n = 0;
        for (int y = 0; y < p.height; y += 2) {
            // Every second pixel both ways, a quarter of the picture: a count of 200 stands for
            // about 800 pixels.
            for (int x = 0; x < p.width; x += 2) n += test(p.At(x, y)) ? 1 : 0;
        }
        return n;
    };
    // 0.8 × 255 = 204; with full emission no shading alters it.
    auto wallColour = [](const unsigned char* px) { return Near(px, 204, 204, 204); };
    // The blue clear colour would pass this test as well (0 < 150 and 255 > 0), so the wall has to
    // fill the view for the count to mean windows, above all for the 0 expected when all are lit.
    auto glass = [](const unsigned char* px) { return px[0] < 150 && px[2] > px[0]; };
    // The red limit lies above the wall's 204, and the blue limit keeps out plain white.
    auto warm = [](const unsigned char* px) { return px[0] > 230 && px[2] < 160; };
    Picture dark = Capture("facade-dark.png");
    ASSERT_GT(dark.width, 0);
    EXPECT_GT(count(dark, wallColour), 200);
    EXPECT_GT(count(dark, glass), 200) << "the windows";
    EXPECT_EQ(count(dark, warm), 0) << "none lit";
    facade->SetVector("_Windows", {3.0f, 1.0f, 0.0f, 0.0f});
    Picture lit = Capture("facade-lit.png");
    EXPECT_GT(count(lit, warm), 200) << "every window lit";
    EXPECT_EQ(count(lit, glass), 0);
}

// Fog follows the distance of each pixel, not of the vertices: under a camera just above the
// middle of a quad far larger than the fog's reach, the ground below is clear and the horizon
// fogged.
TEST_F(GlRenderTest, FogOnAHugeGroundIsClearUnderTheCamera) {
    Camera* camera = MakeCamera({0, 2, 0}, {0, 2, 1});  // level: the horizon across the middle
    camera->clearFlags = CameraClearFlags::SolidColor;
    // The sky is black, so white near the horizon can only be fog on the ground.
    camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(1.0f, 1.0f, 1.0f));
    // Linear fog from 10 to 60: none up to 10 units, half at 35, full from 60 on.
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(60.0f);
    MeshRenderer* ground =
        MakeShape(PrimitiveType::Plane, {0, 0, 0}, Material::Create("Rooftop/Unlit", Color(0.0f, 1.0f, 0.0f)));
    ground->transform()->SetLocalScale({200.0f, 1.0f, 200.0f});  // 2,000 units a side
    Picture p = Capture("fog-ground.png");
    ASSERT_GT(p.width, 0);
    // Height − 2 is near the bottom of the picture, where the ground is closest; the next check
    // looks 2 rows below the middle, just under the horizon.
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height - 2), 0, 255, 0, 12)) << "the ground just ahead, unfogged";
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2 + 2), 255, 255, 255, 24)) << "the horizon, fogged";
}

TEST_F(GlRenderTest, ARenderTexturesPictureIsWrittenAtItsOwnSize) {
    Camera* photo = MakeCamera({0, 0, -5}, {0, 0, 0}, "Untagged");
    photo->clearFlags = CameraClearFlags::SolidColor;
    photo->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    auto rt = std::make_shared<RenderTexture>(64, 48, 16, 4);
    // The texture has to exist before the request below: capturing one that was never created is
    // refused at once.
    rt->Create();
    photo->SetTargetTexture(rt);
    MakeShape(PrimitiveType::Sphere, {0, 0, 0}, Material::Create("Rooftop/Unlit", Color(0.0f, 1.0f, 0.0f)));
    const std::string path = (dir / "photo.png").string();
    std::filesystem::remove(path);
    bool ok = false;
    // This form captures the texture and not the window, so the picture must be 64 by 48 whatever
    // the screen's size.
    renderer->RequestCapture(*rt, path, Time::frameCount() + 1, [&](bool result) { ok = result; });
    Frames(1);
    ASSERT_TRUE(ok);
    Picture p = ReadPng(path);
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 48);
    EXPECT_TRUE(Near(p.At(32, 24), 0, 255, 0)) << "the sphere, resolved from four samples";
    EXPECT_TRUE(Near(p.At(1, 1), 0, 0, 255));
}

TEST_F(GlRenderTest, CapturingATextureThatWasNeverCreatedFailsAtOnce) {
    RenderTexture rt(8, 8);
    // Two flags, because ok alone could not tell a refusal from a callback that never came. It
    // starts true, so false must come from the answer.
    bool answered = false, ok = true;
    renderer->RequestCapture(rt, (dir / "never.png").string(), Time::frameCount() + 1, [&](bool r) {
        answered = true;
        ok = r;
    });
    // No frame has run: the refusal arrives inside RequestCapture, not at the requested frame.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
}

TEST_F(GlRenderTest, WarmingUpShadersLeavesThePictureAlone) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    Frames(1);
    // Each family must report success, and whatever warming up does may not show: the scene is
    // empty, so the middle must still be the clear colour.
    for (ShaderProgram family : {ShaderProgram::Mesh, ShaderProgram::Particle, ShaderProgram::Strip, ShaderProgram::Ui})
        EXPECT_TRUE(renderer->backend().WarmUp(family));
    Picture p = Capture("warm-up.png");
    ASSERT_GT(p.width, 0);
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2), 0, 0, 255));
}

TEST_F(GlRenderTest, InterfaceQuadsDrawOverTheSceneInScreenPixels) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    MakeShape(PrimitiveType::Box, {0, 0, 0}, Material::Create("Rooftop/Unlit", Color(1, 0, 0)));
    const std::uint8_t green[4] = {0, 255, 0, 255};
    TextureId texture = renderer->CreateTexture(1, 1, TextureFormat::RGBA8, green);
    const std::uint8_t coverage[4] = {0, 0, 255, 255};  // left half empty, right half covered
    TextureId glyph = renderer->CreateTexture(4, 1, TextureFormat::Alpha8, coverage);
    UiDrawList& ui = renderer->uiDrawList();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    ui.AddQuad({w / 2 - 10, h / 2 - 10, 20, 20}, {0, 0, 1, 1}, Color::White(), texture);  // over the box
    // The four texels stretch over 40 pixels, 10 each: x 0 to 20 is empty and 20 to 40 covered.
    // The samples at 5 and 35 lie in the outer texels, well away from the change between them.
    ui.AddQuad({0, 0, 40, 20}, {0, 0, 1, 1}, Color(1, 1, 1, 1), glyph);                   // bottom left
    // Holds for the quads added after it, so it has to follow the first two; set earlier, it would
    // turn the green quad grey.
    ui.SetDesaturate(1.0f);
    ui.AddQuad({0, h - 20, 20, 20}, {0, 0, 1, 1}, Color(1, 0, 0, 1));  // top left, grey

    Picture p = Capture("interface.png");
    ASSERT_GT(p.width, 0);
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height / 2), 0, 255, 0)) << "the textured quad covers the box";
    // The quad lies 0 to 20 up from the bottom, so its middle, y = 10, is row height − 10 in the
    // picture.
    EXPECT_TRUE(Near(p.At(35, p.height - 10), 255, 255, 255)) << "covered part of the glyph: white";
    EXPECT_TRUE(Near(p.At(5, p.height - 10), 0, 0, 255)) << "uncovered part: the scene shows";
    // The quad added at h − 20 is at the top of the screen, so it lands in the picture's first
    // rows. 0.299 × 255 = 76 in all three channels.
    EXPECT_TRUE(Near(p.At(10, 10), 76, 76, 76)) << "desaturated red is grey (top rows come first in a PNG)";
}

TEST_F(GlRenderTest, LinesAndParticlesShowUp) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color(0, 1, 0);
    // Both ends lie far outside the view, so the line crosses the whole picture and the middle
    // column is sure to meet it.
    line->SetPositions({{-20, -3, 0}, {20, -3, 0}});
    GameObject* fx = GameObject::Create("Spark");
    // Kept inactive until it is set up: the single burst is due at time 0, so its settings must be
    // in place when the system starts.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 3.0f;
    ps->main.startColor = ColorRange(Color(1, 0, 0));
    // Without an emitter shape and with no speed, the one particle stays at the origin, which the
    // camera shows at the centre of the picture.
    ps->shape.enabled = false;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {ParticleBurst{0.0f, 1}};
    fx->SetActive(true);

    Picture p = Capture("lines-particles.png", 2);
    ASSERT_GT(p.width, 0);
    const unsigned char* centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre[0], 200) << "the particle's middle is nearly opaque red";
    EXPECT_LT(centre[1], 40);
    const int lineRow = static_cast<int>(camera->WorldToScreenPoint({0, -3, 0}).y);
    // The screen point counts up from the bottom and the rows down from the top: in a picture 320
    // high, y = 100 is row 319 − 100 = 219.
    EXPECT_TRUE(Near(p.At(p.width / 2, p.height - 1 - lineRow), 0, 255, 0)) << "the line";
}

TEST_F(GlRenderTest, CaptureToAPathThatCannotBeWrittenFailsWithTheName) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    LogCapture log;
    // Starts true, so that the false checked below can only have come from the callback.
    bool result = true;
    renderer->RequestCapture("/nonexistent-folder/shot.png", 1, [&](bool ok) { result = ok; });
    Frames(1);
    EXPECT_FALSE(result);
    // The log has to carry the full path, so that whoever reads it can tell which picture failed.
    EXPECT_TRUE(log.Contains("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace Engine
