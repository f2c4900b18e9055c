// The showcase as a user runs it: `rooftop --gui-demo --screenshot FILE --at-frame N`, off-screen.
// The picture shows the settings dialog over the shop dialog, and the modal blocker between them
// dimming the shop and the main window, where the templates put them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

namespace Rooftop::GuiDemo {
namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    const unsigned char* AtFromTop(int x, int y) const { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; }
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
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], want[c], 6) << what << " at (" << x << ", " << y << ") channel " << c;
}

TEST(GuiDemoScreenshot, TwoStackedDialogsAndTheBlockerBetweenThem) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "rooftop-gui-demo-screenshot.png";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "rooftop-gui-demo-data";
    std::filesystem::remove(file);
    std::ostringstream command;
    command << "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} " << ROOFTOP_BINARY_DIR << "/rooftop --gui-demo --seed 3"
            << " --data-dir " << data.string() << " --screenshot " << file.string() << " --at-frame 60 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();

    Picture picture;
    int channels = 0;
    picture.pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    ASSERT_NE(picture.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);

    // Settings panel (centre offset (110, -220), 640 x 520): above the blocker, undimmed.
    ExpectColour(picture, 955, 1420, {0.16f, 0.5f, 0.46f}, "settings panel");
    // Shop panel (centre offset (0, 100), 860 x 760), left margin beside its goods: dimmed.
    ExpectColour(picture, 130, 1000, Dimmed({0.62f, 0.36f, 0.12f}), "shop panel under the blocker");
    // The main window's background beside the header: dimmed.
    ExpectColour(picture, 15, 300, Dimmed({0.09f, 0.11f, 0.18f}), "main window under the blocker");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Rooftop::GuiDemo
