// The showcase as a user runs it: `rooftop --gui-demo --screenshot FILE --at-frame N`, off-screen.
// The first picture shows the settings dialog over the shop dialog, and the modal blocker between
// them dimming the shop and the main window, where the templates put them; the second the
// carousel page (`--gui-start carousels`) over everything.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "support/TempFolder.h"

namespace Rooftop::GuiDemo {
namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    const unsigned char* AtFromTop(int x, int y) const {
        return pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

struct Rgb {
    float r, g, b;
};

// `colour` seen through the blocker (its colour at its alpha), as 0..255.
Rgb Dimmed(Rgb colour) {
    const Rgb blocker{0.02f, 0.03f, 0.06f};
    const float a = 0.55f;
    return {colour.r * (1 - a) + blocker.r * a, colour.g * (1 - a) + blocker.g * a, colour.b * (1 - a) + blocker.b * a};
}

void ExpectColour(const Picture& p, int x, int y, Rgb expected, const char* what) {
    const unsigned char* px = p.AtFromTop(x, y);
    const float want[3] = {expected.r * 255, expected.g * 255, expected.b * 255};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(px[c], want[c], 6) << what << " at (" << x << ", " << y << ") channel " << c;
}

// Runs the showcase with `flags` and loads its picture of frame 60 (portrait, 1080 x 1920).
// Each shot has a picture and a data folder of its own: ctest runs them side by side.
void Shoot(const char* flags, Picture& picture) {
    const Engine::Testing::TempFolder folder("rooftop-gui-demo");
    const std::string file = folder.File("shot.png");
    std::ostringstream command;
    command << "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} " << ROOFTOP_BINARY_DIR << "/rooftop --gui-demo " << flags
            << " --seed 3"
            << " --data-dir " << folder.File("data") << " --screenshot " << file << " --at-frame 60 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();
    int channels = 0;
    picture.pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    ASSERT_NE(picture.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);
}

TEST(GuiDemoScreenshot, TwoStackedDialogsAndTheBlockerBetweenThem) {
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(Shoot("", picture));

    // Settings panel (centre offset (110, -220), 640 x 520): above the blocker, undimmed.
    ExpectColour(picture, 955, 1420, {0.16f, 0.5f, 0.46f}, "settings panel");
    // Shop panel (centre offset (0, 100), 860 x 760), left margin beside its goods: dimmed.
    ExpectColour(picture, 130, 1000, Dimmed({0.62f, 0.36f, 0.12f}), "shop panel under the blocker");
    // The main window's background beside the header: dimmed.
    ExpectColour(picture, 15, 300, Dimmed({0.09f, 0.11f, 0.18f}), "main window under the blocker");
}

TEST(GuiDemoScreenshot, TheCarouselPageOverEverything) {
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(Shoot("--gui-start carousels", picture));
    // The page's own background between the header's buttons, where the main window would show.
    ExpectColour(picture, 540, 240, {0.05f, 0.06f, 0.09f}, "page background");
    // The long list's first item (record 0, 96 units from the top of its view at y 274), left of its label.
    ExpectColour(picture, 60, 320, {0.25f, 0.45f, 0.85f}, "record 0 of the long list");
    // The grid's first cell (record 0 too), right half.
    ExpectColour(picture, 600, 300, {0.25f, 0.45f, 0.85f}, "record 0 of the grid");
}

}  // namespace
}  // namespace Rooftop::GuiDemo
