/*
 * Checks how a render texture computes its size, corrects invalid settings, and gains and loses
 * its texture in the renderer as it is created and released.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace Testing;

class RenderTextureTest : public EngineTest {};

TEST_F(RenderTextureTest, DownsampledSizesOfAPortraitScreen) {
    struct Case {
        int factor;
        PixelSize expected;
    };
    // Factor 0 counts as 1, and a factor larger than the screen still leaves one pixel each way.
    const Case cases[] = {{1, {1080, 1920}}, {2, {540, 960}}, {4, {270, 480}}, {0, {1080, 1920}}, {5000, {1, 1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(RenderTexture::DownsampledSize(1080, 1920, c.factor), c.expected) << "factor " << c.factor;
    }
}

TEST_F(RenderTextureTest, CreateAndReleaseInTheRenderer) {
    RenderTexture rt(540, 960, 24, 4);
    EXPECT_FALSE(rt.IsCreated());
    ASSERT_TRUE(rt.Create());
    Renderer& r = runtime->Service<Renderer>();
    EXPECT_TRUE(r.HasTexture(rt.colorTexture()));
    EXPECT_EQ(r.TextureSize(rt.colorTexture()), (PixelSize{540, 960}));
    // The id is kept because the check after Release() needs it.
    TextureId id = rt.colorTexture();
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_FALSE(r.HasTexture(id));
}

TEST_F(RenderTextureTest, SettingsChangeOnlyWhileNotCreatedAndAreKeptValid) {
    // Each bad value is corrected: width -5 becomes 1, depth 17 becomes 16 and 3 samples become 2.
    RenderTexture rt(-5, 100, 17, 3);
    EXPECT_EQ(rt.width(), 1);
    EXPECT_EQ(rt.depth(), 16);
    EXPECT_EQ(rt.antiAliasing(), 2);
    ASSERT_TRUE(rt.Create());
    LogCapture log;
    // Both setters refuse with an error while the texture exists; after Release() the same size is
    // accepted.
    EXPECT_FALSE(rt.SetSize(64, 64));
    EXPECT_FALSE(rt.SetAntiAliasing(8));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    rt.Release();
    EXPECT_TRUE(rt.SetSize(64, 64));
    EXPECT_EQ(rt.width(), 64);
}

}  // namespace
}  // namespace Engine
