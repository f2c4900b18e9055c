// Pictures of the running game, off-screen on the 1080 x 1920 portrait screen: the title and a
// frame of play are not blank, and show their interface where the screens' layout puts it
// (content/screens: the coin panel at the top right, the play button low in the middle; in play
// the top bar with the level's progress bar and the coins, the roof mid-screen under the sky). The PNGs stay in
// <build>/e2e/ for a person to look at. The colours are those of the Low quality level (no colour
// treatment), pinned with --quality: left to the device score, the level would follow the
// machine's speed at the time.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RooftopRun.h"

namespace Rooftop::EndToEnd {
namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    explicit Picture(const std::string& path) {
        int channels = 0;
        pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    }
    ~Picture() { stbi_image_free(pixels); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // x from the left, y from the top, in pixels.
    const unsigned char* At(int x, int y) const { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; }
    // Brightest minus darkest over a coarse grid: a blank picture has none.
    int Contrast() const {
        int low = 255 * 3, high = 0;
        for (int y = 0; y < height; y += 40) {
            for (int x = 0; x < width; x += 40) {
                const unsigned char* p = At(x, y);
                const int v = p[0] + p[1] + p[2];
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        return high - low;
    }
};

void ExpectColour(const Picture& p, int x, int y, const char* hex, const char* what) {
    const unsigned char* px = p.At(x, y);
    for (int c = 0; c < 3; ++c) {
        const int wanted = static_cast<int>(std::strtol(std::string(hex + 1 + 2 * c, 2).c_str(), nullptr, 16));
        EXPECT_NEAR(px[c], wanted, 16) << what << " at " << x << ", " << y;
    }
}

// Brightness (0..765) at a point, and the mean brightness step between horizontal neighbours
// over a band of rows: sharper edges and more detail give larger steps.
int Brightness(const Picture& p, int x, int y) {
    const unsigned char* px = p.At(x, y);
    return px[0] + px[1] + px[2];
}
double Detail(const Picture& p, int top, int bottom) {
    double sum = 0.0;
    long n = 0;
    for (int y = top; y < bottom; y += 2) {
        for (int x = 1; x < p.width; ++x, ++n) sum += std::abs(Brightness(p, x, y) - Brightness(p, x - 1, y));
    }
    return sum / static_cast<double>(n);
}

TEST(Screenshot, TheTitleShowsTheCoinsAtTheTopAndThePlayButtonLowInTheMiddle) {
    const std::string folder = FreshFolder("screenshot-title");
    const RunResult run =
        RunRooftop(folder, "--headless --seed 2 --quality 0 --data-dir data --screenshot title.png --at-frame 20");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Picture picture(folder + "/title.png");
    ASSERT_NE(picture.pixels, nullptr);
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);
    EXPECT_GT(picture.Contrast(), 300);
    ExpectColour(picture, 800, 90, "#ffd23f", "the coin icon");
    ExpectColour(picture, 540, 1600, "#3bb54a", "the play button");
    ExpectColour(picture, 540, 430, "#ffd23f", "the title");
}

TEST(Screenshot, AFrameOfPlayShowsTheTopBarOverTheRoof) {
    const std::string folder = FreshFolder("screenshot-play");
    const RunResult run = RunRooftop(
        folder, "--headless --autoplay --seed 2 --quality 0 --data-dir data --screenshot play.png --at-frame 200");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Picture picture(folder + "/play.png");
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_GT(picture.Contrast(), 300);
    ExpectColour(picture, 800, 90, "#ffd23f", "the coin icon");
    ExpectColour(picture, 1015, 90, "#ffffff", "the coin count (1: it counts the first kill)");
    ExpectColour(picture, 250, 165, "#ffd23f", "the progress bar's fill");
    // The stop frames the roof in the middle of the screen, with the city below beyond it: its
    // facades' windows and its streets give the band above the roof detail a plain sky has not.
    ExpectColour(picture, 540, 1300, "#a79782", "the roof");
    EXPECT_GT(Detail(picture, 300, 650), 1.5);
    // The helicopter's door pillar stands dark at the left edge of the view.
    EXPECT_LT(Brightness(picture, 40, 1000), 150);
}

TEST(Screenshot, TheQualityLevelChangesThePlayPictureButNotTheInterface) {
    const std::string folder = FreshFolder("screenshot-quality");
    std::vector<std::string> hashes;
    for (const char* level : {"0", "3"}) {
        const RunResult run =
            RunRooftop(folder, std::string("--headless --autoplay --seed 2 --data-dir data-") + level + " --quality " +
                                   level + " --screenshot q" + level + ".png --at-frame 200");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        hashes.push_back(run.After("state hash: "));
    }
    // The play is the same: the pilot's touches aim at the same places through a reduced view.
    EXPECT_FALSE(hashes[0].empty());
    EXPECT_EQ(hashes[0], hashes[1]);
    Picture low(folder + "/q0.png"), ultra(folder + "/q3.png");
    ASSERT_NE(low.pixels, nullptr);
    ASSERT_NE(ultra.pixels, nullptr);
    ASSERT_EQ(ultra.width, 1080);
    // The interface is drawn over the 3D view at full size on every level.
    for (int x : {800, 1015}) EXPECT_NEAR(Brightness(low, x, 90), Brightness(ultra, x, 90), 6) << x;  // icon, count
    // Ultra's colour treatment darkens the edges of the view (a full vignette), Low's is light.
    EXPECT_LT(Brightness(ultra, 1060, 500) + 40, Brightness(low, 1060, 500));
    // Low draws the view at half resolution: softer, with less detail between neighbours.
    EXPECT_GT(Detail(ultra, 400, 1500), Detail(low, 400, 1500) * 1.1);
}

}  // namespace
}  // namespace Rooftop::EndToEnd
