/*
 * Steps the runtime frame by frame and checks what runs in each frame, in which order and how
 * often, along with the clocks that drive it. A Counter behaviour records its own callbacks while
 * hooks record the frame stages, and both can write into one shared list that shows how they
 * interleave. Further tests cover hooks that change the hook list while it runs, services owned by
 * the runtime, random ranges and layer masks.
 */
#include <iterator>
#include <vector>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

using FrameLoopTest = EngineTest;

// Counts its frame callbacks and, when a test sets `order`, also logs them there. The list belongs
// to the test and must outlive the frames that are run.
class Counter : public Behaviour {
public:
    int fixed = 0, updates = 0, late = 0;
    float fixedDelta = 0;
    std::vector<std::string>* order = nullptr;

protected:
    void FixedUpdate() override {
        ++fixed;
        // Taken inside the step, where deltaTime is expected to be the fixed step and not the
        // frame's time.
        fixedDelta = Time::deltaTime();
        if (order) order->push_back("FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (order) order->push_back("Update");
    }
    void LateUpdate() override {
        ++late;
        if (order) order->push_back("LateUpdate");
    }
};

TEST_F(FrameLoopTest, StagesRunInFrameOrder) {
    std::vector<std::string> order;
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    c->order = &order;
    // Indexed by the numeric value of FrameStage. The assertion below catches a stage added or
    // removed, but a swap of two stages shows only in the final comparison.
    const char* names[] = {"FrameStart", "WindowEvents",    "PlatformCallbacks", "InputSnapshot",
                           "UiInput",    "PhysicsSimulate", "PhysicsEvents",     "Timers",
                           "Tasks",      "Navigation",      "Animation",         "Timeline",
                           "Tweens",     "Effects",         "UiLayout",          "UiSubmit",
                           "Render",     "EndOfFrame",      "FrameEnd"};
    static_assert(std::size(names) == kFrameStageCount);
    for (int s = 0; s < kFrameStageCount; ++s) {
        // The name is copied into the hook, since `s` has moved on by the time the hook runs.
        runtime->AddHook(static_cast<FrameStage>(s), [&order, name = names[s]] { order.push_back(name); });
    }
    // Exactly one fixed step long, so FixedUpdate appears once in the list.
    Frames(1, 0.02);
    // The 19 stages plus three callbacks: FixedUpdate comes just before PhysicsSimulate, Update
    // between PhysicsEvents and Timers, and LateUpdate between Timeline and Tweens.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "FrameStart",  "WindowEvents",    "PlatformCallbacks", "InputSnapshot", "UiInput",
                         "FixedUpdate", "PhysicsSimulate", "PhysicsEvents",     "Update",        "Timers",
                         "Tasks",       "Navigation",      "Animation",         "Timeline",      "LateUpdate",
                         "Tweens",      "Effects",         "UiLayout",          "UiSubmit",      "Render",
                         "EndOfFrame",  "FrameEnd"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowTheScaledAccumulator) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Frames(1, 0.0);  // Start
    Frames(10, 0.01);
    // Ten frames of 0.01 s make 0.1 s, which holds five steps of 0.02 s.
    EXPECT_EQ(c->fixed, 5);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f) << "deltaTime inside a physics step is the fixed step";
    Time::SetTimeScale(0.0f);
    Frames(10, 0.05);
    EXPECT_EQ(c->fixed, 5) << "time scale 0 stops physics steps";
    // Updates go on at time scale 0: one from the empty first frame, ten before the stop and ten
    // during it.
    EXPECT_EQ(c->updates, 21);
    Time::SetTimeScale(1.0f);
    Frames(1, 10.0);  // a long stall is capped at maximumDeltaTime (1/3 s)
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s); without the cap, ten seconds
    // would ask for 500.
    EXPECT_EQ(c->fixed, 5 + 16);
}

TEST_F(FrameLoopTest, ClocksAdvance) {
    Time::SetTimeScale(0.5f);
    // Each frame lasts 1/64 s, so 64 of them make one real second and, at half scale, half a
    // scaled one. Both frame times are binary fractions, so the sums are exact.
    Frames(64);
    EXPECT_EQ(Time::frameCount(), 64);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.5);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 64.0f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 128.0f, 1e-6f);
    // The fixed clock moves in whole steps of 0.02 s, so it may differ from the scaled time by up
    // to one step.
    EXPECT_NEAR(Time::fixedTimeAsDouble(), 0.5, 0.02);
}

TEST_F(FrameLoopTest, HooksMayRemoveThemselves) {
    int calls = 0;
    Runtime::HookId id = 0;
    // Captured by reference, as the id is assigned only after AddHook returns.
    id = runtime->AddHook(FrameStage::Effects, [&] {
        ++calls;
        runtime->RemoveHook(id);
    });
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, AHookAddedDuringItsStageDoesNotRunAnotherTwice) {
    int first = 0, added = 0;
    bool addedOnce = false;
    runtime->AddHook(FrameStage::Navigation, [&] {
        ++first;
        // Adds the second hook in the first frame only, so that its count speaks for a single
        // hook.
        if (!addedOnce) {
            addedOnce = true;
            runtime->AddHook(FrameStage::Navigation, [&] { ++added; });
        }
    });
    Frames(2);
    // Two frames, two calls: growing the list in the middle of the stage must not make the running
    // hook start over.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 1) << "the new hook runs from the next frame";
}

TEST_F(FrameLoopTest, ServicesAreMadeOnceAndLiveWithTheRuntime) {
    struct Service {
        explicit Service(Runtime& r) : runtime(&r) {}
        Runtime* runtime;
    };
    Service& a = runtime->Service<Service>();
    Service& b = runtime->Service<Service>();
    EXPECT_EQ(&a, &b);
    // The service was constructed with the very runtime that was asked for it.
    EXPECT_EQ(a.runtime, runtime.get());
}

TEST(RandomTest, IntegerRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    // A fixed seed makes the draws the same on every run, so the check that 3 turns up cannot fail
    // by chance now and then.
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed integer range gives its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    // Seeding again must restart the sequence from its first number, not carry on from the eighth.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(LayerMaskTest, NamesAndMasks) {
    LayerMask::SetLayerName(8, "Roof");
    EXPECT_EQ(LayerMask::NameToLayer("Roof"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask m = LayerMask::GetMask({"Roof", "Default"});
    // "Roof" is bit 8 (256) and "Default" is bit 0 (1), so the mask is 257.
    EXPECT_EQ(m.value, (1u << 8) | 1u);
    EXPECT_TRUE(m.Contains(8));
    EXPECT_FALSE(m.Contains(9));
}

}  // namespace
}  // namespace Engine
