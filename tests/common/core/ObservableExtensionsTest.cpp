/*
 * Checks three helpers for event streams and waiting: a click stream that drops repeated presses,
 * a subscription that runs a scenario object for each value, and an awaiter for a time span. All
 * run on the engine's simulated clock, which moves 1/64 s a frame, so the limits are tested to the
 * exact frame.
 */
#include "common/core/ObservableExtensions.h"

#include <gtest/gtest.h>

#include "engine/rx/Subject.h"
#include "engine/tasks/Task.h"
#include "support/EngineTest.h"

namespace Quillon::Common::Extensions {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;

using ObservableExtensionsTest = EngineTest;

TEST_F(ObservableExtensionsTest, RepeatedClicksWithinHalfASecondAreDropped) {
    auto* button = GameObject::CreateWith<Engine::RectTransform>("Button")->AddComponent<Engine::Button>();
    int clicks = 0;
    Engine::Rx::Disposable sub =
        IObservableExtensions::OnThrottledClickAsObservable(button).Subscribe([&](Engine::Rx::Unit) { ++clicks; });
    button->Press();
    button->Press();
    // 31 frames make 31/64 = 0.484 s and one more makes 0.5 s, which is already enough. The
    // dropped presses do not restart the wait, or the press at 0.5 s would be lost too.
    Frames(31);  // 0.48 s
    button->Press();
    EXPECT_EQ(clicks, 1);
    Frames(1);  // 0.5 s
    button->Press();
    EXPECT_EQ(clicks, 2);
    sub.Dispose();
    Frames(64);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ObservableExtensionsTest, AScenarioRunsForEveryValue) {
    struct Adding : Scenario<int> {
        int total = 0;
        void Run(const int& args) override { total += args; }
    };
    auto scenario = std::make_shared<Adding>();
    Engine::Rx::Subject<int> source;
    Engine::Rx::Disposable sub =
        IObservableExtensions::SubscribeScenario<Engine::Rx::Subject<int>, int>(source, scenario);
    source.OnNext(2);
    source.OnNext(3);
    EXPECT_EQ(scenario->total, 5);
}

// `done` is held by reference across the wait, so the caller's variable must outlive the task.
Engine::Tasks::Task<> WaitQuarterSecond(bool& done) {
    co_await TimeSpanExtension::GetAwaiter(std::chrono::milliseconds(250));
    done = true;
}

TEST_F(ObservableExtensionsTest, ATimeSpanIsAwaitedInScaledTime) {
    bool done = false;
    Engine::Tasks::Task<> task = WaitQuarterSecond(done);
    // 15 frames make 0.234 s, short of the 0.25 s; the sixteenth reaches it exactly.
    Frames(15);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Quillon::Common::Extensions
