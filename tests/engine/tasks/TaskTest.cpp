/*
 * Drives coroutine tasks through an engine loop and checks when they resume, how they end and what
 * gets logged. The coroutines are free functions that append to a shared log, often with the frame
 * number; the tests step the loop with the fixture's Frames and compare the entries. A coroutine
 * runs inside the call up to the first wait that has to suspend, and is later resumed by a pass of
 * the loop, a stream or a cancellation. A frame lasts 1/64 second, so a delay of 0.25 seconds
 * takes 16 frames.
 */
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tasks/Awaitables.h"
#include "support/EngineTest.h"

namespace Engine::Tasks {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

class TaskTest : public EngineTest {
protected:
    std::string Stamp(const std::string& what) const { return what + "@" + std::to_string(Time::frameCount()); }
    TaskScheduler& scheduler() { return runtime->Service<TaskScheduler>(); }
    // The coroutines keep a reference to this across their waits, so it must live as long as they
    // can still resume.
    std::vector<std::string> log;
};

// Sets a flag when destroyed: shows that a task's locals were cleaned up.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Task<> Steps(TaskTest* test, std::vector<std::string>& log) {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("again@" + std::to_string(Time::frameCount()));
    // In these free functions Frames is an awaitable, whereas in a test body it is the fixture's
    // method that runs the loop. The wait counts from the frame it starts in: 2 + 3 = 5.
    co_await Frames(3);
    log.push_back("three later@" + std::to_string(Time::frameCount()));
    (void)test;
}

TEST_F(TaskTest, ATaskRunsToItsFirstWaitInsideTheCallThenOnceAPass) {
    Task<> t = Steps(this, log);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(t.status(), TaskStatus::Running);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "again@2", "three later@5"}));
    EXPECT_EQ(t.status(), TaskStatus::Succeeded);
    EXPECT_EQ(scheduler().WaitingCount(), 0u);
}

Task<int> Answer(double seconds) {
    co_await Delay(seconds);
    co_return 42;
}

// The handle is taken by value and shares its task with the caller's copy, so two of these can
// await one Answer. Each returns 42 + 42 = 84.
Task<int> Twice(Task<int> inner) {
    int a = co_await inner;
    int b = co_await inner;  // a finished task gives its result again at once
    co_return a + b;
}

TEST_F(TaskTest, SeveralTasksMayAwaitOneTaskAndEachGetsItsResult) {
    Task<int> answer = Answer(0.25);
    Task<int> first = Twice(answer);
    Task<int> second = Twice(answer);
    // 15 frames are about 0.234 seconds, just short of the delay; the sixteenth reaches 0.25.
    Frames(15);
    EXPECT_FALSE(first.IsCompleted());
    Frames(1);
    EXPECT_EQ(first.Result(), 84);
    EXPECT_EQ(second.Result(), 84);
    EXPECT_EQ(answer.Result(), 42);
}

// The name is taken by value because the coroutine reads it after the wait, when the caller's
// argument is gone.
FireAndForget Waits(TimeKind kind, double seconds, std::vector<std::string>& log, std::string name) {
    co_await Delay(seconds, kind);
    log.push_back(name + "@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, ScaledDelaysFreezeWhilePausedRealDelaysDoNot) {
    Waits(TimeKind::Scaled, 0.25, log, "scaled");
    Waits(TimeKind::Unscaled, 0.25, log, "real");
    Waits(TimeKind::Scaled, 0.0, log, "zero");
    EXPECT_EQ(log, (std::vector<std::string>{"zero@0"}));
    // During the 20 frozen frames the real delay ends at frame 16. The scaled one makes no
    // progress until frame 20 and ends at 20 + 16 = 36.
    Time::SetTimeScale(0.0f);
    Frames(20);
    Time::SetTimeScale(1.0f);
    Frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"zero@0", "real@16", "scaled@36"}));
}

FireAndForget Until(std::function<bool()> condition, std::vector<std::string>& log) {
    co_await WaitUntil(std::move(condition));
    log.push_back("done@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, WaitUntilChecksNowThenOncePerPass) {
    Until([] { return true; }, log);
    EXPECT_EQ(log, (std::vector<std::string>{"done@0"}));
    bool open = false;
    // The condition is false on the call and in frames 1 to 3, so frame 4 is the first pass to see
    // it true.
    Until([&] { return open; }, log);
    Frames(3);
    open = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done@0", "done@4"}));
}

static_assert(AsyncOperation<HttpRequest>, "an HTTP request can be awaited with WaitFor");

// Can be awaited through its isDone method alone, with no base class. The wait refers to the
// caller's object, which must therefore outlive it.
struct FakeRequest {
    bool done = false;
    bool isDone() const { return done; }
};
// The other accepted form: a class derived from IAsyncOperation, passed to WaitFor as a shared
// pointer.
struct InterfaceRequest : IAsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

Task<> AwaitRequests(FakeRequest& byReference, std::shared_ptr<InterfaceRequest> shared,
                     std::vector<std::string>& log) {
    co_await WaitFor(byReference);
    log.push_back("reference@" + std::to_string(Time::frameCount()));
    co_await WaitFor(std::move(shared));
    log.push_back("shared@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, AsyncOperationsAreAwaitedUntilTheyAreDone) {
    FakeRequest request;
    auto second = std::make_shared<InterfaceRequest>();
    Task<> t = AwaitRequests(request, second, log);
    // The first request is seen done in frame 3. The second wait starts in that same pass and ends
    // in frame 4.
    Frames(2);
    request.done = true;
    Frames(1);
    second->done = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"reference@3", "shared@4"}));
}

Task<int> FirstOf(const Rx::Observable<int>& stream, std::vector<std::string>& log) {
    int v = co_await FirstValue(stream);
    log.push_back("got " + std::to_string(v));
    co_return v;
}

TEST_F(TaskTest, TheFirstValueOfAStreamResumesTheTaskAtOnce) {
    Rx::Subject<int> subject;
    Task<int> t = FirstOf(subject.AsObservable(), log);
    EXPECT_EQ(subject.ObserverCount(), 1u);
    subject.OnNext(7);
    // No frame has run: OnNext resumed the coroutine before returning.
    EXPECT_EQ(log, (std::vector<std::string>{"got 7"}));
    EXPECT_EQ(t.Result(), 7);
    subject.OnNext(8);
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST_F(TaskTest, APropertyGivesItsCurrentValueWithoutWaiting) {
    Rx::ReactiveProperty<int> p(3);
    // A property gives its current value on subscription, so the task completes inside the call
    // and leaves neither an observer nor a waiting entry.
    Task<int> t = FirstOf(p.AsObservable(), log);
    EXPECT_EQ(t.Result(), 3);
    EXPECT_EQ(p.ObserverCount(), 0u);
    EXPECT_EQ(scheduler().WaitingCount(), 0u);
}

TEST_F(TaskTest, AStreamThatFailsOrEndsEmptyFailsTheTask) {
    Rx::Subject<int> failing, empty;
    Task<int> a = FirstOf(failing.AsObservable(), log);
    Task<int> b = FirstOf(empty.AsObservable(), log);
    failing.OnError(Rx::MakeError("lost connection"));
    // A stream that ends without a value has nothing to give the awaiter, so this faults the task
    // just as OnError does.
    empty.OnCompleted();
    EXPECT_EQ(a.status(), TaskStatus::Faulted);
    EXPECT_EQ(b.status(), TaskStatus::Faulted);
    EXPECT_NE(a.exception(), nullptr);
    EXPECT_NE(b.exception(), nullptr);
    EXPECT_TRUE(log.empty());
}

// Rethrowing is what makes the task end as Canceled; swallowing the exception would let it finish
// normally. The delay of 10 seconds is 640 frames, far more than the tests run, so it cannot
// elapse by itself.
Task<> CancellableWait(CancellationToken token, bool& destroyed, std::vector<std::string>& log) {
    Guard guard{&destroyed};
    try {
        co_await Delay(10.0, token);
        log.push_back("after the wait");
    } catch (const TaskCanceled&) {
        log.push_back("cleanup");
        throw;
    }
}

TEST_F(TaskTest, ATaskCancelledWhileWaitingEndsCanceledAtOnce) {
    LogCapture console;
    CancellationTokenSource source;
    bool destroyed = false;
    Task<> t = CancellableWait(source.Token(), destroyed, log);
    Frames(4);
    // Cancel resumes the coroutine inside the call, so the cleanup entry, the destroyed locals and
    // the final status are checked without another frame.
    source.Cancel();
    EXPECT_EQ(t.status(), TaskStatus::Canceled);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup"}));
    EXPECT_EQ(scheduler().WaitingCount(), 0u);
    source.Cancel();  // twice is harmless
    EXPECT_TRUE(console.messages.empty());
}

TEST_F(TaskTest, AnAlreadyCancelledTokenEndsTheWaitWithoutSuspending) {
    CancellationTokenSource source;
    source.Cancel();
    bool destroyed = false;
    Task<> t = CancellableWait(source.Token(), destroyed, log);
    EXPECT_EQ(t.status(), TaskStatus::Canceled);
    EXPECT_EQ(scheduler().WaitingCount(), 0u);
}

TEST_F(TaskTest, ClearingACompositeOrDestroyingAnObjectCancelsTheSourcesTiedToIt) {
    Rx::CompositeDisposable lifetime;
    CancellationTokenSource bySet, byObject;
    bySet.AddTo(lifetime);
    GameObject* owner = GameObject::Create("Owner");
    byObject.AddTo(owner);
    bool d1 = false, d2 = false;
    Task<> a = CancellableWait(bySet.Token(), d1, log);
    Task<> b = CancellableWait(byObject.Token(), d2, log);
    // Clearing the set cancels only the source added to it. The source tied to the object is
    // checked after a frame, once the destruction has taken effect.
    lifetime.Clear();
    EXPECT_EQ(a.status(), TaskStatus::Canceled);
    EXPECT_EQ(b.status(), TaskStatus::Running);
    Object::Destroy(owner);
    Frames(1);
    EXPECT_EQ(b.status(), TaskStatus::Canceled);
}

// Cancellation of the other task is thrown out of the co_await, so the entry after it is skipped
// and this task ends as Canceled too.
Task<> AwaitOther(Task<> other, std::vector<std::string>& log) {
    co_await other;
    log.push_back("not reached");
}

TEST_F(TaskTest, CancellationPassesToTheTasksAwaitingACancelledTask) {
    CancellationTokenSource source;
    bool destroyed = false;
    Task<> inner = CancellableWait(source.Token(), destroyed, log);
    Task<> outer = AwaitOther(inner, log);
    source.Cancel();
    EXPECT_EQ(outer.status(), TaskStatus::Canceled);
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup"}));
}

// The wait moves the throw out of the caller and into the loop, where there is no handle through
// which it could be received.
FireAndForget Explodes() {
    co_await NextFrame();
    throw std::runtime_error("fire-and-forget failed");
}

TEST_F(TaskTest, AFailureInAFireAndForgetTaskIsLoggedAndTheLoopGoesOn) {
    LogCapture console;
    Explodes();
    // The throw comes in frame 1; the two further frames show that the loop survives it.
    Frames(3);
    EXPECT_EQ(console.Count(LogType::Exception), 1);
    EXPECT_TRUE(console.Contains("fire-and-forget failed"));
}

Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("inner failed");
}

Task<std::string> Catches() {
    try {
        co_await Fails();
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "no failure";
}

TEST_F(TaskTest, AnAwaitedFailureReachesTheAwaiterAndIsNotLogged) {
    LogCapture console;
    Task<std::string> t = Catches();
    // One pass is enough for both steps: the inner task fails and its awaiter resumes at once.
    Frames(1);
    EXPECT_EQ(t.Result(), "caught inner failed");
    EXPECT_EQ(console.Count(LogType::Exception), 0);
}

TEST_F(TaskTest, AFailureNobodyAwaitedIsLoggedWhenForgottenOrDropped) {
    LogCapture console;
    {
        // While this handle lives the failure could still be awaited, so it is not logged yet.
        Task<int> dropped = Fails();
        Fails().Forget();
        Frames(1);
        EXPECT_EQ(console.Count(LogType::Exception), 1);  // the forgotten one, as it failed
    }
    EXPECT_EQ(console.Count(LogType::Exception), 2);  // the dropped one, when its last handle went
}

Task<> WaitsForever(bool& destroyed, std::vector<std::string>& log) {
    Guard guard{&destroyed};
    co_await Delay(1000.0);
    log.push_back("resumed");
}

TEST_F(TaskTest, TasksStillWaitingAtShutdownAreDestroyedWithoutResuming) {
    bool destroyed = false;
    Task<> t = WaitsForever(destroyed, log);
    Task<> outer = AwaitOther(t, log);
    Frames(2);
    // Destroying the runtime destroys the suspended coroutines. That runs the destructor of Guard
    // but no code after a wait, and the handles held here can still be asked for their status.
    runtime.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.status(), TaskStatus::Running);  // it never ended
}

// A plain TEST has no EngineTest fixture and so no running engine to wait on. The task is
// cancelled inside the call instead of being left suspended forever.
TEST(TaskWithoutEngineTest, WaitingWithoutAnEngineCancelsTheTaskWithAnError) {
    LogCapture console;
    bool destroyed = false;
    std::vector<std::string> log;
    Task<> t = WaitsForever(destroyed, log);
    EXPECT_EQ(t.status(), TaskStatus::Canceled);
    EXPECT_EQ(console.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace Engine::Tasks
