// The demo as a user runs it: `rooftop --demo --screenshot FILE --at-frame N`, off-screen when
// there is no display. The picture must not be blank and must show the title panel's and the
// button's colours where the layout puts them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "app/demo/DemoPalette.h"

namespace Rooftop::Demo {
namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    // Pixel at (x, y) with y from the bottom, as the layout measures it.
    const unsigned char* At(int x, int yFromBottom) const {
        return pixels + (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    }
};

void ExpectColour(const Picture& p, int x, int y, Engine::Color expected, const char* what) {
    const unsigned char* px = p.At(x, y);
    const int want[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                         static_cast<int>(expected.b * 255 + 0.5f)};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(px[c], want[c], 6) << what << " at (" << x << ", " << y << ") channel " << c;
    }
}

TEST(DemoScreenshot, TheRenderedDemoShowsThePanelAndTheButtonWhereTheLayoutPutsThem) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "rooftop-demo-screenshot.png";
    const std::string path = file.string();
    std::filesystem::remove(path);
    std::ostringstream command;  // (a stream: g++ 12 warns falsely on chains of string +)
    command << "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} " << ROOFTOP_BINARY_DIR << "/rooftop --demo --seed 3"
            << " --screenshot " << path << " --at-frame 60 > /dev/null";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();

    Picture picture;
    int channels = 0;
    picture.pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    ASSERT_NE(picture.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);

    // Not blank: many distinct colours across the frame.
    int distinct = 0;
    const unsigned char* first = picture.At(0, 0);
    for (int y = 0; y < picture.height; y += 37) {
        for (int x = 0; x < picture.width; x += 41) {
            const unsigned char* px = picture.At(x, y);
            distinct += px[0] != first[0] || px[1] != first[1] || px[2] != first[2];
        }
    }
    EXPECT_GT(distinct, 500);

    // Title panel {40, 1740, 1000, 140} and button {40, 200, 480, 160}, sampled inside their left edges.
    ExpectColour(picture, 60, 1810, Palette::kLabelPanel, "title panel");
    ExpectColour(picture, 60, 280, Palette::kButton, "button");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Rooftop::Demo
