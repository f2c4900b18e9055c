// The demo as a user runs it: `rooftop --demo --screenshot FILE --at-frame N`, off-screen when
// there is no display. The picture must not be blank and must show the title panel's and the
// button's colours where the layout puts them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "app/demo/DemoPalette.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace Rooftop::Demo {
namespace {

using Engine::Testing::Picture;

void ExpectColour(const Picture& p, int x, int y, Engine::Color expected, const char* what) {
    const unsigned char* px = p.At(x, y);
    const int want[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                         static_cast<int>(expected.b * 255 + 0.5f)};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(px[c], want[c], 6) << what << " at (" << x << ", " << y << ") channel " << c;
    }
}

TEST(DemoScreenshot, TheRenderedDemoShowsThePanelAndTheButtonWhereTheLayoutPutsThem) {
    // The picture and the program's data folder (never the user's) in a folder of the test's own.
    const Engine::Testing::TempFolder folder("rooftop-demo-screenshot");
    const std::string path = folder.File("demo.png");
    std::ostringstream command;  // (a stream: g++ 12 warns falsely on chains of string +)
    command << "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} " << ROOFTOP_BINARY_DIR << "/rooftop --demo --seed 3"
            << " --data-dir " << folder.File("data") << " --screenshot " << path << " --at-frame 60 > /dev/null";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();

    Picture picture;
    ASSERT_TRUE(picture.Load(path)) << stbi_failure_reason();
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
}

}  // namespace
}  // namespace Rooftop::Demo
