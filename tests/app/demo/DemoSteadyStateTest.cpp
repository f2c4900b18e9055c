// The demo once warm: no heap allocations in a frame (headless), and no growth of the process's
// memory (drawn off-screen through OpenGL).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DemoTestSupport.h"
#include "engine/debug/ProcessMemory.h"
#include "engine/render/Renderer.h"

namespace Rooftop::Demo::Testing {
namespace {

using namespace Engine;

class DemoSteadyStateTest : public DemoTest {};

TEST_F(DemoSteadyStateTest, AWarmFrameOfTheHeadlessDemoAllocatesNothing) {
    Frames(240);  // every figure has started, picked destinations, and the trail is full
    std::vector<std::int64_t> allocatingFrames;
    for (int i = 0; i < 480; ++i) {
        Frames(1);
        if (runtime->timings().allocations > 0) {
            allocatingFrames.push_back(runtime->time().frameCount);
            ADD_FAILURE() << "frame " << runtime->time().frameCount << " made " << runtime->timings().allocations
                          << " heap allocations";
            if (allocatingFrames.size() >= 5) break;
        }
    }
    EXPECT_TRUE(allocatingFrames.empty());
}

// The demo drawn through OpenGL off-screen (no display): each frame re-specifies its stream
// buffers, which the driver can free only once the frame's commands have run.
TEST(DemoOffscreen, MemoryStaysFlatOverManyFrames) {
#if defined(ROOFTOP_SANITIZED)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: resident size says nothing here";
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Runtime runtime;
    Engine::WindowSettings window;
    window.vsync = false;
    if (!runtime.Service<Engine::Renderer>().OpenWindow(window)) GTEST_SKIP() << "no off-screen OpenGL context here";
    ASSERT_TRUE(BuildDemoScene({}).director);
    runtime.RunFrames(60, kFrame);
    const std::size_t warm = Engine::ProcessMemory::ResidentBytes();
    ASSERT_GT(warm, 0u);
    runtime.RunFrames(240, kFrame);
    const std::size_t later = Engine::ProcessMemory::ResidentBytes();
    // Before the fix it grew about 0.6 MiB a frame; a flat run moves by a page or two.
    constexpr std::size_t kSlack = 8u << 20;
    EXPECT_LT(later, warm + kSlack) << "resident " << warm / 1024 << " KiB after 60 frames, " << later / 1024
                                    << " KiB after 300";
}

}  // namespace
}  // namespace Rooftop::Demo::Testing
