/*
 * Drives the debug overlay service through simulated frames and reads back its console lines,
 * frame rate, timings and visibility. Log calls reach its console without any wiring here, each
 * with its type and the frame it came on. Three cases run without a window, where showing the
 * overlay must be harmless; the last opens a real window and is skipped where none can be had.
 */
#include "engine/debug/DebugOverlay.h"

#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace Testing;

class DebugOverlayTest : public EngineTest {
protected:
    DebugOverlay& overlay() { return runtime->Service<DebugOverlay>(); }
};

TEST_F(DebugOverlayTest, ConsoleKeepsTheNewestLinesWithTheirKindAndFrame) {
    DebugOverlay& o = overlay();
    // Two frames first, so that the recorded frame number is a real one and not the initial 0.
    Frames(2);
    Debug::LogWarning("roof 3 has no spawn points");
    ASSERT_FALSE(o.consoleLines().empty());
    EXPECT_EQ(o.consoleLines().back().text, "roof 3 has no spawn points");
    EXPECT_EQ(o.consoleLines().back().type, LogType::Warning);
    EXPECT_EQ(o.consoleLines().back().frame, 2);

    // Echoing is off only while the flood is logged, to keep it out of the test output.
    Debug::SetEchoToStderr(false);
    for (int i = 0; i < 250; ++i) Debug::Log("line " + std::to_string(i));
    Debug::SetEchoToStderr(true);
    // The oldest lines go first: of 250 lines, 0 to 49 are dropped along with the earlier warning,
    // which leaves 200.
    ASSERT_EQ(o.consoleLines().size(), DebugOverlay::kConsoleCapacity);
    EXPECT_EQ(o.consoleLines().front().text, "line 50");
    EXPECT_EQ(o.consoleLines().back().text, "line 249");
    o.ClearConsole();
    EXPECT_TRUE(o.consoleLines().empty());
}

TEST_F(DebugOverlayTest, FrameRateAndTimingsFollowTheFrames) {
    DebugOverlay& o = overlay();
    // Before the first frame there is no duration to divide by, so the rate is 0.
    EXPECT_EQ(o.framesPerSecond(), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(o.framesPerSecond(), 64.0f);
    // Enough slower frames to push out the first ten. An average over all 110 would come out above
    // 32.
    Frames(100, 1.0 / 32.0);
    EXPECT_FLOAT_EQ(o.framesPerSecond(), 32.0f) << "over the recent frames only";
    EXPECT_GE(o.lastTimings().frame, o.lastTimings().render);
    EXPECT_GE(o.averageTimings().frame, 0.0);
}

TEST_F(DebugOverlayTest, ShownAndHiddenByCodeAndHeadlessItDrawsNothing) {
    DebugOverlay& o = overlay();
    EXPECT_FALSE(o.visible());
    o.Toggle();
    EXPECT_TRUE(o.visible());
    LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(runtime->Service<Renderer>().stats().drawCalls, 0) << "the overlay adds no scene draws";
    o.SetVisible(false);
    EXPECT_FALSE(o.visible());
}

TEST_F(DebugOverlayTest, DrawsOnAWindowWithoutErrors) {
    WindowSettings settings;
    settings.logicalWidth = 360;
    settings.logicalHeight = 640;
    settings.vsync = false;
    if (!runtime->Service<Renderer>().OpenWindow(settings)) GTEST_SKIP() << "no OpenGL window here";
    DebugOverlay& o = overlay();
    o.SetVisible(true);
    Debug::Log("hello from the test");
    // Capturing starts after the window is open, so only errors from the three drawn frames count.
    LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace Engine
