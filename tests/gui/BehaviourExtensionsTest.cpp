/*
 * Starts timers on a behaviour, steps frames by hand and counts how often the callbacks fire. Of
 * the two flags in the longest start call, the first makes the timer repeat and the second makes
 * it follow real time instead of scaled time. A default frame lasts 1/64 s, so a delay of 0.25 s
 * is 16 frames, and the expected counts follow from that. The last test covers the lookup of a
 * rectangle transform instead.
 */
#include "gui/BehaviourExtensions.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Brimlow::Gui {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;

// Needs no code of its own: it only gives the timers a component to run on.
class Host : public Engine::Behaviour {};

class BehaviourExtensionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    int fired = 0;
    BehaviourTimer::Action Count() {
        return [this] { ++fired; };
    }
};

TEST_F(BehaviourExtensionsTest, AOneShotRealTimeTimerWithNoDelayFiresInsideTheStart) {
    BehaviourTimerPtr timer = BehaviourExtensions::StartBehaviourTimer(host, 0.0f, false, true, Count());
    // The caller still gets a timer object, although the timer has already fired.
    EXPECT_TRUE(timer);
    EXPECT_EQ(fired, 1);
}

TEST_F(BehaviourExtensionsTest, WhilePausedOnlyARealTimeTimerFires) {
    Engine::Time::SetTimeScale(0.0f);
    BehaviourExtensions::StartBehaviourTimer(host, 0.5f, Count());
    // Adds 10 where the scaled timer adds 1, so the total shows which of them fired: 10 is this
    // one alone, 11 would be both.
    BehaviourExtensions::StartBehaviourTimer(host, 0.5f, false, true, [this] { fired += 10; });
    // 31 frames are about 0.484 s, just short of the delay; the two after them bring the total to
    // about 0.516 s.
    Frames(31);
    EXPECT_EQ(fired, 0);
    Frames(2);  // 0.5 s of real time has passed
    EXPECT_EQ(fired, 10);
    // Another second shows that the real-time timer does not repeat and the scaled one is still
    // held back.
    Frames(64);
    EXPECT_EQ(fired, 10);
}

TEST_F(BehaviourExtensionsTest, ARepeatingScaledTimerFiresEveryDelay) {
    BehaviourExtensions::StartBehaviourTimer(host, 0.25f, true, Count());
    Frames(64);  // one second
    // 64 frames divided by 16 frames a cycle.
    EXPECT_EQ(fired, 4);
}

// Delays of 0 or less would otherwise spin inside one frame.
TEST_F(BehaviourExtensionsTest, ARepeatingRealTimeTimerWithoutDelayFiresOncePerFrame) {
    for (float delay : {0.0f, -1.0f}) {
        fired = 0;
        BehaviourTimerPtr timer = BehaviourExtensions::StartBehaviourTimer(host, delay, true, true, Count());
        // With repeat on, even a delay of zero waits for the first frame, unlike the one-shot
        // timer, which fires inside the start.
        EXPECT_EQ(fired, 0) << delay;
        Frames(3);
        EXPECT_EQ(fired, 3) << delay;
        // Without this, the timer of the first pass would keep firing and add to the count of the
        // second.
        BehaviourExtensions::StopBehaviourTimer(host, timer);
    }
}

TEST_F(BehaviourExtensionsTest, RealTimeCyclesDoNotMakeUpForLateFrames) {
    BehaviourExtensions::StartBehaviourTimer(host, 0.25f, true, true, Count());
    Frames(1, 1.0);  // one long frame: the first cycle fires once, the next cycle starts after it
    // The frame is long enough for four cycles of 0.25 s, but only one fires. The next needs a
    // full 16 frames from here: 15 are too few and one more completes it.
    EXPECT_EQ(fired, 1);
    Frames(15);
    EXPECT_EQ(fired, 1);
    Frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(BehaviourExtensionsTest, StopEndsTheTimerAndClearsTheVariable) {
    BehaviourTimerPtr timer = BehaviourExtensions::StartBehaviourTimer(host, 0.25f, true, Count());
    BehaviourExtensions::StopBehaviourTimer(host, timer);
    // The timer is passed by reference, so the stop also empties the caller's variable.
    EXPECT_FALSE(timer);
    Frames(64);
    EXPECT_EQ(fired, 0);
}

TEST_F(BehaviourExtensionsTest, AMissingOrDestroyedComponentStartsNothingAndStopOnlyClears) {
    EXPECT_FALSE(BehaviourExtensions::StartBehaviourTimer(nullptr, 1.0f, Count()));
    // Taken while the component is alive: unlike the raw pointer, the handle can still be asked
    // once the component is destroyed.
    Engine::Ref<Engine::Behaviour> handle(host);
    BehaviourTimerPtr timer = BehaviourExtensions::StartBehaviourTimer(handle, 1.0f, Count());
    Engine::Object::DestroyImmediate(host->gameObject());
    EXPECT_FALSE(BehaviourExtensions::StartBehaviourTimer(handle, 1.0f, Count()));
    BehaviourExtensions::StopBehaviourTimer(handle, timer);
    EXPECT_FALSE(timer);
    // Stopping again with an already empty timer is accepted.
    BehaviourExtensions::StopBehaviourTimer(handle, timer);
    EXPECT_FALSE(timer);
}

TEST_F(BehaviourExtensionsTest, TheTimerRoutineIsNotStartedUntilAsked) {
    BehaviourTimerPtr timer = BehaviourExtensions::TimerBehaviourRoutine(0.0f, false, true, Count());
    // The routine is only built here. Its zero delay would have fired at once had it been started,
    // so a count of 0 after two frames proves that it was not.
    EXPECT_FALSE(timer->handle());
    Frames(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(BehaviourExtensionsTest, RectangleTransformOnlyForUiObjects) {
    EXPECT_EQ(BehaviourExtensions::GetRectangleTransform(host), nullptr);
    auto* panel = GameObject::CreateWith<Engine::RectTransform>("Panel")->AddComponent<Host>();
    EXPECT_EQ(BehaviourExtensions::GetRectangleTransform(panel), panel->transform());
    // Null in gives null out, so a caller need not check the component first.
    EXPECT_EQ(BehaviourExtensions::GetRectangleTransform(nullptr), nullptr);
}

}  // namespace
}  // namespace Brimlow::Gui
