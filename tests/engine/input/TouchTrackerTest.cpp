// Touches from pointer events: a finger id reused at once is a new touch every time, and the
// fingers on the screen are bounded.

#include "engine/input/ScriptedInput.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

class TouchTrackerTest : public EngineTest {
protected:
    // The input system gets a pointer to the fixture's own script, so events a test schedules
    // later are played back as its frames run.
    void SetUp() override {
        EngineTest::SetUp();
        Input::System().AddSource(&script);
    }
    // Began and Ended touches seen over `frames` frames.
    std::pair<int, int> BeganAndEnded(int frames) {
        int began = 0, ended = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            for (const Touch& t : Input::touches()) {
                began += t.phase == TouchPhase::Began;
                ended += t.phase == TouchPhase::Ended;
            }
        }
        return {began, ended};
    }
    ScriptedInput script;
};

struct ReusedIdCase {
    const char* name;
    int holdFrames;  // frames between a tap's press and its lift
    int gapFrames;   // frames between one tap's press and the next one's
};

class ReusedFingerIdTest : public TouchTrackerTest, public ::testing::WithParamInterface<ReusedIdCase> {};

TEST_P(ReusedFingerIdTest, EveryTapIsBeganAndEnded) {
    const ReusedIdCase& c = GetParam();
    constexpr int kTaps = 12;
    // All taps use finger id 7. With a gap of 2 and a hold of 2, taps press at frames 1, 3, 5 and
    // lift at 3, 5, 7, so a lift and the next press share a frame.
    for (int k = 0; k < kTaps; ++k) script.Tap(1 + k * c.gapFrames, {50.0f + k, 50.0f}, c.holdFrames, 7);
    // The extra 4 frames let the last lift be seen: with a gap of 1 the twelfth tap presses in
    // frame 12, and its Ended comes a frame later.
    EXPECT_EQ(BeganAndEnded(kTaps * c.gapFrames + 4), std::make_pair(kTaps, kTaps));
}

INSTANTIATE_TEST_SUITE_P(Schedules, ReusedFingerIdTest,
                         ::testing::Values(ReusedIdCase{"TapWithinAFrameEveryFrame", 0, 1},
                                           ReusedIdCase{"PressedAgainInTheFrameOfTheLift", 1, 1},
                                           ReusedIdCase{"PressedAgainTheFrameAfterTheLift", 1, 2},
                                           ReusedIdCase{"TwoFrameHoldsBackToBack", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTrackerTest, ANewTouchOnAFingerIdThatJustEndedTakesAnotherSlot) {
    script.Tap(1, {10, 10}, 0, 3);
    script.Tap(2, {20, 20}, 0, 3);
    // After two frames the first tap shows its Ended while the second shows its Began: a tap
    // within one frame has its end put off to the next.
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(20, 20));
}

TEST_F(TouchTrackerTest, ThousandsOfFingersInOneFrameKeepTheLimitAndReportItOnce) {
    for (int p = 0; p < 8000; ++p) {
        script.At(1, InputEvent::Pointer(InputEventType::PointerDown, p, Vector2(static_cast<float>(p % 1000), 5.0f)));
    }
    Testing::LogCapture log;
    Frames(1);
    ASSERT_EQ(Input::touchCount(), TouchTracker::kMaxTouches);
    // The first fingers pressed hold the slots: ids are given in order from 0, so the last slot
    // still has its own index as id and later presses replaced nobody.
    EXPECT_EQ(Input::GetTouch(TouchTracker::kMaxTouches - 1).fingerId, TouchTracker::kMaxTouches - 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("more than 32 fingers"));
}

TEST_F(TouchTrackerTest, ASlotFreedByALiftServesTheNextPressBeyondTheLimit) {
    for (int p = 0; p < TouchTracker::kMaxTouches; ++p) {
        script.At(1, InputEvent::Pointer(InputEventType::PointerDown, p, Vector2(1.0f)));
    }
    script.At(2, InputEvent::Pointer(InputEventType::PointerUp, 5, Vector2(1.0f)));
    // Frame 3 stays empty so that the touch lifted in frame 2 has left its slot before the new
    // press asks for one.
    script.At(4, InputEvent::Pointer(InputEventType::PointerDown, 999, Vector2(9.0f)));
    Frames(4);
    ASSERT_EQ(Input::touchCount(), TouchTracker::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(5).position, Vector2(9.0f));
}

}  // namespace
}  // namespace Engine
