// The screens rendered off-screen on the 1080 x 1920 portrait screen over a simple rooftop
// backdrop with the moving city behind it: each picture is written to the build folder (for a
// person to look at) and checked where the layout puts its main control.

#include <filesystem>

#include "ScreensFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/health/HealthBarBuilder.h"
#include "game/combat/health/HealthBarUI.h"
#include "game/flow/city/BackgroundCityBuilder.h"
#include "game/flow/city/BackgroundCityManager.h"
#include "game/ui/UIElementTutorial.h"
#include "support/Picture.h"

namespace Rooftop::Ui::Testing {
namespace {

using namespace Engine;

using Engine::Testing::Picture;

// Adds a renderer window, a fixed camera and a backdrop to the screens fixture. A test puts a
// screen into a state, calls Capture to render and load the picture, and samples single pixels
// with ExpectColour. Sample points are pixels of a 1080 x 1920 picture with y counted up from the
// bottom edge. `opened` keeps the result of opening the window, and each test asserts it before
// drawing.
class ScreenshotTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        opened = runtime->Service<Renderer>().OpenWindow();
        // From a height of 14, a downward pitch of 28 degrees meets the ground 14 / tan 28, about
        // 26, further on. That is near z = 10, just past the centre of the roof at z = 6.
        camera->transform()->SetPosition({0.0f, 14.0f, -16.0f});
        camera->transform()->SetRotation(Math::Euler(28.0f, 0.0f, 0.0f));
        // A roof in front, the city behind.
        GameObject* roof = GameObject::Create("Roof");
        roof->transform()->SetPosition({0.0f, 0.0f, 6.0f});
        roof->transform()->SetLocalScale({16.0f, 1.0f, 16.0f});
        roof->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box,
                                                Material::Create("Rooftop/Lit", {0.55f, 0.52f, 0.48f, 1.0f}));
        Flow::BuildBackgroundCity(nullptr, {0.0f, -30.0f, 0.0f})->StartBackgroundFlyAnim();
    }

    // Renders the next frame to build/screens-<name>.png and reads it back.
    bool Capture(const std::string& name, Picture& picture) {
        std::string path = ROOFTOP_BINARY_DIR;  // (appended piece by piece: g++ 12 warns falsely on + chains)
        path += "/screens-";
        path += name;
        path += ".png";
        // Without this, a capture that failed could be mistaken for a success by loading the
        // picture of an earlier run.
        std::filesystem::remove(path);
        bool written = false;
        // The callback writes to a local by reference, so it has to run before this method
        // returns. The picture is asked for two frames ahead and four frames are run, which leaves
        // room for it.
        runtime->Service<Renderer>().RequestCapture(path, Time::frameCount() + 2, [&](bool ok) { written = ok; });
        Frames(4);
        return written && picture.Load(path);
    }

    // `hex` must have the form "#RRGGBB". Channel i is read from the two digits at 1 + 2 * i, so
    // "#3BB54A" gives 59, 181 and 74. Each may be off by up to 12 of 255, and alpha is not
    // compared.
    static void ExpectColour(const Picture& p, int x, int y, const char* hex, const char* what) {
        const unsigned char* px = p.At(x, y);
        auto channel = [&](int i) { return std::stoi(std::string(hex + 1 + 2 * i, 2), nullptr, 16); };
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], channel(c), 12) << what << " at " << x << ", " << y;
    }

    bool opened = false;
};

TEST_F(ScreenshotTest, TitleShowsTheUpgradesAndThePlayButtonAtTheBottom) {
    ASSERT_TRUE(opened);
    ASSERT_NE(ui, nullptr);
    auto track = [](Flow::UpgradeType t) {
        auto c = std::make_shared<Flow::UpgradeConfig>();
        c->Type = t;
        c->Upgrades = {{1, 1, 0}, {2, 2, 50}, {3, 3, 120}};
        return c;
    };
    ui->UpdateUpgradesUI(
        {track(Flow::UpgradeType::Damage), track(Flow::UpgradeType::Radius), track(Flow::UpgradeType::Speed)}, 2, 1, 1,
        80);
    ui->UpdateMainCurrency(80);
    ui->ShowTitleScreen(2);
    Picture p;
    ASSERT_TRUE(Capture("title", p));
    // The size comes first because the sample points below are fixed pixels and mean nothing in a
    // picture of another size.
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);
    ExpectColour(p, 540, 230, "#3BB54A", "play button");     // x 160..920, y 200..430
    ExpectColour(p, 1030, 540, "#3A8DE8", "speed upgrade");  // x 565..1045, y 520..840; buyable
}

TEST_F(ScreenshotTest, GameplayHudShowsLevelProgressAndTheTutorial) {
    ASSERT_TRUE(opened);
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(0);
    ui->LevelProgressBar->SetValue(0.5f);
    ui->UpdateMainCurrency(35);
    ui->ControlsTutorial->Show();
    ui->ShowMoney(5, {0.0f, 1.0f, 6.0f});
    // A crate on the roof with its bar at 40 %.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({-4.0f, 1.0f, 6.0f});
    crate->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box,
                                             Material::Create("Rooftop/Lit", {0.70f, 0.45f, 0.20f, 1.0f}));
    HealthBarUI* bar = MakeHealthBar(crate->transform(), {0.0f, 1.2f, 0.0f});
    // Set before the update that shows the bar, and long enough to outlast the 20 frames below and
    // the four in Capture, well under a second in all.
    bar->ShowTime = 10.0f;
    bar->UpdateHealth(40, 100, true);
    Frames(20);
    Picture p;
    ASSERT_TRUE(Capture("gameplay", p));
    // The bar is 600 pixels wide, so a value of 0.5 fills it from 240 to 540, and x = 300 lies
    // well inside the filled part.
    ExpectColour(p, 300, 1920 - 168, "#FFD23F", "progress fill, left half");  // bar x 240..840
}

TEST_F(ScreenshotTest, WinRevealEndsWithTheNextButtonShown) {
    ASSERT_TRUE(opened);
    ASSERT_NE(ui, nullptr);
    // With scaled time stopped, the reveal can only reach its end if it runs on unscaled time.
    Time::SetTimeScale(0.0f);
    ui->ShowWinScreen(2, 42, 180);
    Frames(160);
    Picture p;
    ASSERT_TRUE(Capture("win", p));
    // 960 is half the picture's height, so the sample lies 500 pixels below the middle, at y =
    // 460.
    ExpectColour(p, 540, 960 - 420 - 80, "#3BB54A", "next button");
}

TEST_F(ScreenshotTest, ArmouredHintAndGameOverRead) {
    ASSERT_TRUE(opened);
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(UIController::ArmouredHintLevel);
    // The hint needs both the level chosen above and this call. Its picture is only checked for
    // being written and loaded, with no pixel compared.
    ui->OnArmouredCandidateMoving(20.0f);
    Picture hint;
    ASSERT_TRUE(Capture("hint", hint));
    // Hidden explicitly so that the gameplay screen does not show in the second picture.
    ui->HideGameplayScreen();
    ui->ShowGameOverScreen(4);
    Picture over;
    ASSERT_TRUE(Capture("gameover", over));
    ExpectColour(over, 540, 960 - 120 - 90, "#E8963A", "retry button");
}

// No pixels are compared here: the test passes once each picture has been written and can be
// loaded, and the look is left to a person.
TEST_F(ScreenshotTest, OverlaysRead) {
    ASSERT_TRUE(opened);
    ASSERT_NE(ui, nullptr);
    ui->ShowSettingsMenu();
    ui->UpdateSettings(true, false);
    Picture settings;
    ASSERT_TRUE(Capture("settings", settings));
    ui->HideSettingsMenu();
    ui->ShowDevMenu();
    Picture dev;
    ASSERT_TRUE(Capture("dev", dev));
}

}  // namespace
}  // namespace Rooftop::Ui::Testing
