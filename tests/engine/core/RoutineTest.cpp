/*
 * Starts coroutines on a Host behaviour and steps them with Frames, checking when each kind of
 * wait resumes and what ends a routine early. StartCoroutine runs the body up to its first wait;
 * later steps happen inside Frames. Results go through references into test locals or the
 * fixture's log, so these have to outlive the routine. Times are counted in default frames of 1/64
 * s.
 */
#include <vector>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::kFrame;

class Host : public Behaviour {};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<std::string> log;
};

// The coroutine keeps a reference to log, not a copy of it.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await WaitForNextFrame{};
    log.push_back("second@" + std::to_string(Time::frameCount()));
    co_await WaitForFrames{3};
    log.push_back("third@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerWait) {
    host->StartCoroutine(Steps(log));
    ASSERT_EQ(log, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(log.back(), "second@1");
    // The three-frame wait began in frame 1, so frames 2 and 3 add nothing and frame 4 resumes the
    // routine.
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.back(), "third@4");
}

Routine WaitScaled(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}
Routine WaitReal(float seconds, bool& done) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsGoOn) {
    bool scaled = false, real = false;
    host->StartCoroutine(WaitScaled(0.25f, scaled));
    host->StartCoroutine(WaitReal(0.25f, real));
    Time::SetTimeScale(0.0f);
    // 32 frames are 0.5 s of real time, past the 0.25 s wait, while scaled time stands still.
    Frames(32);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0f);
    // 15/64 s is about 0.234 s, just short of the wait.
    Frames(15);
    EXPECT_FALSE(scaled);
    Frames(1);  // 16/64 s = 0.25 s of scaled time
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ConditionEndOfFrameAndPhysicsStepWaits) {
    bool flag = false;
    std::vector<std::string> order;
    // A lambda coroutine reads its captures from the lambda object, not from its own frame. The
    // lambda therefore stays in a named local; a temporary would be gone by the first resume.
    auto cond = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        order.push_back("until");
    };
    auto end = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        order.push_back("end");
    };
    auto fixed = [&]() -> Routine {
        co_await WaitForFixedUpdate{};
        order.push_back("fixed");
    };
    host->StartCoroutine(cond());
    host->StartCoroutine(end());
    host->StartCoroutine(fixed());
    Frames(1, 0.01);  // no physics step yet (0.01 < 0.02)
    EXPECT_EQ(order, (std::vector<std::string>{"end"}));
    flag = true;
    // The second 0.01 s fills the 0.02 s step, so the physics wait resumes first and the condition
    // is met later in the same frame.
    Frames(1, 0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"end", "fixed", "until"}));
}

TEST_F(RoutineTest, NestedRoutinesRunAsCalls) {
    auto inner = [&]() -> Routine {
        log.push_back("inner-a");
        co_await WaitForNextFrame{};
        log.push_back("inner-b");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer-a");
        // Awaiting inner runs it at once to its first wait, and outer goes on in the same frame in
        // which inner ends, with no frame lost in between.
        co_await inner();
        log.push_back("outer-b");
    };
    host->StartCoroutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer-a", "inner-a"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-a", "inner-a", "inner-b", "outer-b"}));
}

// Ticks once inside StartCoroutine and once for each frame after that, until it is stopped from
// outside.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

TEST_F(RoutineTest, StoppedByHandleByStopAllOnDisableAndOnDestroy) {
    int a = 0, b = 0;
    Coroutine ca = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    host->StopCoroutine(ca);
    Frames(2);
    // The stopped routine has just its starting tick, while the other has 1 + 2 frames = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);

    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(b, 3);

    host->SetEnabled(true);
    // The starting tick takes b from 3 to 4, and the frame after deactivation adds none. The same
    // pattern below takes it from 4 to 5 around the destroy.
    host->StartCoroutine(Forever(b));
    host->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(b, 4);

    host->gameObject()->SetActive(true);
    host->StartCoroutine(Forever(b));
    Object::DestroyImmediate(host->gameObject());
    Frames(1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(runtime->routines().Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
    Testing::LogCapture logs;
    int ticks = 0;
    host->gameObject()->SetActive(false);
    Coroutine c = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(c);
    // A refused routine does not run even its first step.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAFailureIsLogged) {
    Testing::LogCapture logs;
    int after = 0;
    // Assigned after the lambda is built but before its second step runs, so the routine finds its
    // own handle here.
    Coroutine self;
    auto stopper = [&]() -> Routine {
        co_await WaitForNextFrame{};
        // The routine is stopped while it is running, so it still reaches the next wait but is not
        // resumed from there.
        host->StopCoroutine(self);
        co_await WaitForNextFrame{};
        ++after;
    };
    auto failing = [&]() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("bad step");
    };
    self = host->StartCoroutine(stopper());
    host->StartCoroutine(failing());
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(logs.Count(LogType::Exception), 1);
    // Both the stopped and the failed routine must be gone from the runtime's list.
    EXPECT_EQ(runtime->routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitingForAStartedRoutine) {
    int ticks = 0;
    bool joined = false;
    auto shortOne = [&]() -> Routine { co_await WaitForFrames{2}; };
    Coroutine c = host->StartCoroutine(shortOne());
    auto waiter = [&]() -> Routine {
        // Waits on a routine that was started separately. It needs two frames, so one frame is too
        // early and three are enough.
        co_await c;
        joined = true;
    };
    host->StartCoroutine(waiter());
    (void)ticks;
    Frames(1);
    EXPECT_FALSE(joined);
    Frames(2);
    EXPECT_TRUE(joined);
}

}  // namespace
}  // namespace Engine
