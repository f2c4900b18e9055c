/*
 * Checks the stream operators by feeding a source and comparing what reaches the subscriber with
 * an exact list. The untimed tests push values through a Subject or ReactiveProperty by hand. The
 * timed ones use the EngineTest fixture, where Frames(n) advances the engine by n frames of 1/64
 * s, so a delay in seconds turns into an exact frame number: 0.25 s is 16 frames and 0.5 s is 32.
 * Several tests also check that ObserverCount or the scheduler's PendingCount falls back to zero,
 * which shows that an ended stream leaves nothing behind.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/TimeStreams.h"
#include "support/EngineTest.h"

namespace Engine::Rx {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

// The virtual destructor makes Base polymorphic, which a run-time checked downcast to Derived
// needs.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {
    int id = 0;
};

TEST(OperatorsTest, WhereAndSelectChain) {
    Subject<int> s;
    std::vector<std::string> seen;
    s.Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return std::to_string(v * 10); })
        .Subscribe([&](const std::string& v) { seen.push_back(v); });
    for (int i = 1; i <= 4; ++i) s.OnNext(i);
    EXPECT_EQ(seen, (std::vector<std::string>{"20", "40"}));
}

TEST(OperatorsTest, OfTypeKeepsValuesOfTheWantedClass) {
    Subject<Base*> raw;
    Subject<std::shared_ptr<Base>> shared;
    Base plain;
    Derived derived;
    derived.id = 3;
    std::vector<int> seen;
    raw.OfType<Derived>().Subscribe([&](Derived* d) { seen.push_back(d->id); });
    // The factor of 10 tells the two streams apart in the shared list: 3 came through the raw
    // pointer, 30 through the shared one.
    shared.OfType<Derived>().Subscribe([&](const std::shared_ptr<Derived>& d) { seen.push_back(d->id * 10); });
    raw.OnNext(&plain);
    raw.OnNext(&derived);
    shared.OnNext(std::make_shared<Base>());
    shared.OnNext(std::make_shared<Derived>(derived));
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST(OperatorsTest, FirstTakesOneValueThenLetsGoOfTheSource) {
    Subject<int> s;
    std::vector<int> seen;
    int completions = 0;
    // The empty braces leave out the error handler so that the completion handler can be given as
    // the third argument.
    s.First().Subscribe([&](int v) { seen.push_back(v); }, {}, [&] { ++completions; });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(OperatorsTest, FirstOfAPropertyIsItsCurrentValue) {
    ReactiveProperty<int> p(4);
    std::vector<int> seen;
    // A property emits its current value on subscribing, so First takes the 4 and completes before
    // SetValue(5), which then finds no observer.
    p.First().Subscribe([&](int v) { seen.push_back(v); });
    p.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{4}));
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(OperatorsTest, FirstOfAStreamThatEndsEmptyIsAnError) {
    Subject<int> s;
    bool failed = false;
    s.First().Subscribe([](int) {}, [&](const std::exception_ptr&) { failed = true; });
    // Completing without a value leaves First nothing to deliver, which it reports through the
    // error handler.
    s.OnCompleted();
    EXPECT_TRUE(failed);
}

TEST(OperatorsTest, AnOperatorFunctionThatThrowsEndsTheStreamWithItsError) {
    Subject<int> s;
    std::vector<int> seen;
    bool failed = false;
    s.Where([](int v) {
         // The 1 gets through, the 2 throws and ends the stream through the error handler, and the
         // 3 finds the subscription already removed.
         if (v == 2) throw std::runtime_error("bad value");
         return true;
     }).Subscribe([&](int v) { seen.push_back(v); }, [&](const std::exception_ptr&) { failed = true; });
    s.OnNext(1);
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(failed);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

class TimedOperatorsTest : public EngineTest {};

TEST_F(TimedOperatorsTest, EveryUpdateEmitsTheFrameNumberFromTheNextFrameOn) {
    std::vector<std::int64_t> frames;
    Disposable d = EveryUpdate().Subscribe([&](std::int64_t f) { frames.push_back(f); });
    EXPECT_TRUE(frames.empty());
    Frames(3);
    d.Dispose();
    // Frames 4 and 5 run unheard, and the disposed subscription must leave no entry in the
    // scheduler.
    Frames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(runtime->Service<FrameScheduler>().PendingCount(), 0u);
}

// Subscribes to EveryUpdate from its first Update, recording the frames it hears.
class LateSubscriber : public Behaviour {
public:
    std::int64_t subscribedAt = -1;
    std::vector<std::int64_t> frames;
    Disposable subscription;

protected:
    void Update() override {
        // subscribedAt doubles as the guard: it stays at -1 until the first Update, so later
        // Updates don't subscribe again.
        if (subscribedAt >= 0) return;
        subscribedAt = Time::frameCount();
        subscription = EveryUpdate().Subscribe([this](std::int64_t f) { frames.push_back(f); });
    }
    // The callback captures this and writes to frames, so the subscription must not outlive the
    // component.
    void OnDestroy() override { subscription.Dispose(); }
};

TEST_F(TimedOperatorsTest, EveryUpdateSubscribedFromAnUpdateFirstEmitsOnTheNextFrame) {
    Frames(2);
    auto* subscriber = GameObject::Create("Subscriber")->AddComponent<LateSubscriber>();
    Frames(3);
    // Two frames have already run, so the first Update falls in frame 3. That frame is not
    // emitted; of frames 3 to 5 the subscriber hears 4 and 5.
    ASSERT_EQ(subscriber->subscribedAt, 3);
    EXPECT_EQ(subscriber->frames, (std::vector<std::int64_t>{4, 5}));
}

TEST_F(TimedOperatorsTest, EveryUpdateSubscribedFromTheInputStageFirstEmitsOnTheNextFrame) {
    std::vector<std::int64_t> frames;
    Disposable d;
    std::int64_t subscribedAt = -1;
    Runtime::HookId hook = runtime->AddHook(FrameStage::InputSnapshot, [&] {
        if (subscribedAt >= 0) return;
        subscribedAt = Time::frameCount();
        d = EveryUpdate().Subscribe([&](std::int64_t f) { frames.push_back(f); });
    });
    Frames(3);
    // The hook captures locals by reference while the runtime belongs to the fixture and outlives
    // this body, so it has to be removed before they go out of scope.
    runtime->RemoveHook(hook);
    d.Dispose();
    ASSERT_EQ(subscribedAt, 1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(TimedOperatorsTest, AHandlerMayDisposeItsOwnPerFrameSubscription) {
    int calls = 0;
    Disposable d;
    d = EveryUpdate().Subscribe([&](std::int64_t) {
        ++calls;
        d.Dispose();
    });
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedOperatorsTest, ThrottleFirstPassesOneValueEachHalfSecond) {
    std::vector<std::int64_t> passed;
    // Frame 1 passes and closes the gate for 0.5 s, or 32 frames. Frame 33 is the next to pass,
    // and the one after it would be 65, beyond the 64 run here.
    EveryUpdate().ThrottleFirst(0.5).Subscribe([&](std::int64_t f) { passed.push_back(f); });
    Frames(64);  // one second at 1/64 s
    EXPECT_EQ(passed, (std::vector<std::int64_t>{1, 33}));
}

TEST_F(TimedOperatorsTest, UnscaledThrottleKeepsTimeWhilePaused) {
    Subject<int> clicks;
    std::vector<int> scaled, unscaled;
    clicks.ThrottleFirst(0.5).Subscribe([&](int v) { scaled.push_back(v); });
    clicks.ThrottleFirst(0.5, TimeKind::Unscaled).Subscribe([&](int v) { unscaled.push_back(v); });
    Time::SetTimeScale(0.0f);
    clicks.OnNext(1);
    // Thirty-two frames are exactly 0.5 s of unscaled time, which is enough to reopen that gate.
    // Scaled time stands still at scale 0, so the scaled throttle drops the 2.
    Frames(32);
    clicks.OnNext(2);
    EXPECT_EQ(scaled, (std::vector<int>{1}));
    EXPECT_EQ(unscaled, (std::vector<int>{1, 2}));
}

TEST_F(TimedOperatorsTest, DelayDeliversValuesAndCompletionLater) {
    Subject<int> s;
    std::vector<std::string> seen;
    s.Delay(0.25).Subscribe(
        [&](int v) { seen.push_back(std::to_string(v) + "@" + std::to_string(Time::frameCount())); }, {},
        [&] { seen.push_back("done@" + std::to_string(Time::frameCount())); });
    s.OnNext(1);
    Frames(8);
    // Sent at frame 8 and due 16 frames later, at 24. The completion is delayed as well and must
    // arrive after this value, though both fall in the same frame.
    s.OnNext(2);
    s.OnCompleted();
    Frames(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"1@16", "2@24", "done@24"}));
}

TEST_F(TimedOperatorsTest, ScaledDelayWaitsWhilePausedAndDisposalDropsPendingValues) {
    Subject<int> s;
    std::vector<int> scaled, dropped;
    s.Delay(0.25).Subscribe([&](int v) { scaled.push_back(v); });
    Disposable d = s.Delay(0.25, TimeKind::Unscaled).Subscribe([&](int v) { dropped.push_back(v); });
    s.OnNext(1);
    Time::SetTimeScale(0.0f);
    // Ten frames are about 0.16 s, so the unscaled value is still pending when d is disposed. The
    // next ten would carry it past its 16 frames if disposal had not dropped it.
    Frames(10);
    d.Dispose();
    Frames(10);
    EXPECT_TRUE(scaled.empty());
    Time::SetTimeScale(1.0f);
    // The scaled delay made no progress during the pause and still needs its 16 frames, which
    // these 20 cover.
    Frames(20);
    EXPECT_EQ(scaled, (std::vector<int>{1}));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(TimedOperatorsTest, TimerFiresOnceThenCompletesAndCanBeCancelled) {
    std::vector<std::string> seen;
    Timer(0.5).Subscribe([&] { seen.push_back("tick@" + std::to_string(Time::frameCount())); }, {},
                         [&] { seen.push_back("done"); });
    // Would fire at frame 16, well inside the 40 frames run below, if it were not cancelled.
    Disposable cancelled = Timer(0.25).Subscribe([&] { seen.push_back("cancelled"); });
    cancelled.Dispose();
    Frames(40);
    EXPECT_EQ(seen, (std::vector<std::string>{"tick@32", "done"}));
    EXPECT_EQ(runtime->Service<FrameScheduler>().PendingCount(), 0u);
}

TEST_F(TimedOperatorsTest, AnActionThatThrowsIsLoggedAndTheSchedulerGoesOn) {
    LogCapture log;
    int later = 0;
    // Scheduled ahead of the timer below and due in the same frame, so the exception is thrown
    // before the timer's turn comes.
    runtime->Service<FrameScheduler>().Schedule(0.0, TimeKind::Scaled,
                                                [] { throw std::runtime_error("timer failed"); });
    Timer(0.0).Subscribe([&] { ++later; });
    Frames(1);
    EXPECT_TRUE(log.Contains("timer failed"));
    EXPECT_EQ(later, 1);
}

TEST(TimedOperatorsWithoutEngineTest, TimedStreamsWithoutARunningEngineReportAnError) {
    LogCapture log;
    int calls = 0;
    // No error handler is given, so the failure goes to the log as a single Error entry and
    // Subscribe itself does not throw.
    Timer(1.0).Subscribe([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace Engine::Rx
