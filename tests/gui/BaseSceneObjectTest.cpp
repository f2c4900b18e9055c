/*
 * Checks the component lookups, delayed actions and broadcast marks that scene objects inherit. A
 * probe subclass makes the inherited helpers callable from the tests and writes down the marks it
 * hears, while the fixture puts one probe on a fresh host object and counts the actions that ran.
 * Tests start a helper and then step the engine frame by frame, since the exact frame in which an
 * action runs is what they pin down. Broadcast tests compare one shared list, so they also fix the
 * order of delivery.
 */
#include "gui/BaseSceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace Brimlow::Gui {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;
using Engine::Testing::kFrame;

// Shared by all probes, so that one list shows the order between different instances. SetUp
// empties it for each test.
std::vector<std::string> g_heard;

class Probe : public BaseSceneObject {
public:
    using BaseSceneObject::Call;
    using BaseSceneObject::OnEndOfFrame;
    using BaseSceneObject::OnNextFrame;
    using BaseSceneObject::OnPhysicsStep;
    using BaseSceneObject::WaitForFrames;
    using BaseSceneObject::WaitingForInitialize;
    std::function<void()> onUpdate;  // runs once, inside the next Update

protected:
    void Update() override {
        // The member is emptied before the call, so the callback runs once and may set a new one
        // without it being wiped afterwards.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
    void OnMarkTriggered(TriggerMark mark) override {
        // Gives entries such as "A:12", the object's name and the number of the mark.
        g_heard.push_back(name() + ":" + std::to_string(static_cast<int>(mark)));
    }
};

class BaseSceneObjectTest : public EngineTest {
protected:
    void SetUp() override {
        // The base comes first because the objects below need a running engine.
        EngineTest::SetUp();
        g_heard.clear();
        host = GameObject::Create("Host");
        probe = host->AddComponent<Probe>();
    }
    GameObject* host = nullptr;
    Probe* probe = nullptr;
    int runs = 0;
    Probe::Action Count() {
        return [this] { ++runs; };
    }
};

TEST_F(BaseSceneObjectTest, AMissingComponentIsLookedUpUntilItIsAddedThenCached) {
    EXPECT_EQ(probe->ThisPhysicsBody(), nullptr);
    // Asked twice on purpose: a failed lookup must not be remembered, or the body added next would
    // never be found.
    EXPECT_EQ(probe->ThisPhysicsBody(), nullptr);
    auto* body = host->AddComponent<Engine::Rigidbody>();
    EXPECT_EQ(probe->ThisPhysicsBody(), body);
    // The remembered body is now gone. The accessor must notice that and look again instead of
    // returning a stale pointer.
    Engine::Object::DestroyImmediate(body);
    EXPECT_EQ(probe->ThisPhysicsBody(), nullptr);
    auto* second = host->AddComponent<Engine::Rigidbody>();
    EXPECT_EQ(probe->ThisPhysicsBody(), second);
}

TEST_F(BaseSceneObjectTest, AccessorsAnswerTheOwnObjectAndTransform) {
    EXPECT_EQ(probe->ThisSceneObject(), host);
    EXPECT_EQ(probe->ThisTransform(), host->transform());
    // An ordinary object has a plain transform, so the rectangle form is null. Only an object
    // created with a RectTransform has one.
    EXPECT_EQ(probe->ThisRectangleTransform(), nullptr);
    auto* ui = GameObject::CreateWith<Engine::RectTransform>("Panel");
    auto* uiProbe = ui->AddComponent<Probe>();
    EXPECT_EQ(uiProbe->ThisRectangleTransform(), ui->transform());
}

TEST_F(BaseSceneObjectTest, AnAnimatorOnTheObjectHasItsWarningsSwitchedOff) {
    GameObject* animated = GameObject::Create("Animated");
    // Kept inactive while it is put together, so that the animator is already there when the probe
    // wakes on activation.
    animated->SetActive(false);
    auto* animator = animated->AddComponent<Engine::Animator>();
    animated->AddComponent<Probe>();
    animated->SetActive(true);
    EXPECT_FALSE(animator->logWarnings);
}

// Every helper on an inactive object runs its action inside the call and returns no handle.
TEST_F(BaseSceneObjectTest, HelpersOnAnInactiveObjectRunAtOnce) {
    host->SetActive(false);
    EXPECT_FALSE(probe->Call(1.0f, Count()));
    EXPECT_FALSE(probe->OnNextFrame(Count()));
    EXPECT_FALSE(probe->OnEndOfFrame(Count()));
    EXPECT_FALSE(probe->OnPhysicsStep(Count()));
    EXPECT_FALSE(probe->WaitForFrames(5, Count()));
    // One run for each of the five helpers; it is not related to the five frames passed to the
    // last one.
    EXPECT_EQ(runs, 5);
}

TEST_F(BaseSceneObjectTest, AnEmptyActionIsSkippedOnEveryPath) {
    host->SetActive(false);
    EXPECT_NO_THROW(probe->Call(1.0f, {}));
    EXPECT_NO_THROW(probe->WaitForFrames(0, {}));
    host->SetActive(true);
    // On an active object the action is due later, so a failure would only show up inside the
    // frames that follow.
    probe->OnEndOfFrame({});
    EXPECT_NO_THROW(Frames(2));
}

// Zero frames means at once, within the call. Three frames means during the third: the count stays
// at 1 after two frames and becomes 2 after one more.
TEST_F(BaseSceneObjectTest, WaitForFramesCountsFrames) {
    probe->WaitForFrames(0, Count());
    EXPECT_EQ(runs, 1);
    probe->WaitForFrames(3, Count());
    Frames(2);
    EXPECT_EQ(runs, 1);
    Frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(BaseSceneObjectTest, CallWithZeroDelayRunsNoEarlierThanTheNextFrame) {
    EXPECT_TRUE(probe->Call(0.0f, Count()));
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 0);  // the frame wait, then the zero-second wait resumes on the frame after
    Frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(BaseSceneObjectTest, CallWaitsScaledTimeAndNeverFiresWhilePaused) {
    probe->Call(0.25f, Count());
    // With a time scale of zero no part of the delay elapses, however many frames go by. The wait
    // resumes when the scale is back at one.
    Engine::Time::SetTimeScale(0.0f);
    Frames(64);
    EXPECT_EQ(runs, 0);
    Engine::Time::SetTimeScale(1.0f);
    Frames(18);
    EXPECT_EQ(runs, 1);
}

TEST_F(BaseSceneObjectTest, EndOfFrameNextFrameAndPhysicsStepRunAtTheirPoints) {
    std::vector<std::string> order;
    auto stamp = [&](const char* what) {
        // The label is captured by value because the parameter is gone once stamp returns; the
        // list is captured by reference and outlives the actions.
        return
            [&order, what] { order.push_back(std::string(what) + "@" + std::to_string(Engine::Time::frameCount())); };
    };
    Frames(1);
    // Started from inside Update so that the end of the same frame is still ahead. The physics
    // point of that frame has already passed, so that action falls in frame 3, before the
    // next-frame one.
    probe->onUpdate = [&] {
        probe->OnNextFrame(stamp("next"));
        probe->OnEndOfFrame(stamp("end"));
        probe->OnPhysicsStep(stamp("physics"));
    };
    Frames(1);  // frame 2: the helpers start in Update
    EXPECT_EQ(order, (std::vector<std::string>{"end@2"}));
    Frames(1, 1.0 / 32.0);  // frame 3 holds one physics step of 0.02 s
    EXPECT_EQ(order, (std::vector<std::string>{"end@2", "physics@3", "next@3"}));
}

TEST_F(BaseSceneObjectTest, DisablingStopsPendingActions) {
    probe->WaitForFrames(2, Count());
    probe->SetEnabled(false);
    Frames(4);
    EXPECT_EQ(runs, 0);
}

TEST_F(BaseSceneObjectTest, WaitingForInitializeRunsOnceTheReferenceIsFilled) {
    Engine::Ref<GameObject> slot;
    // The slot is still empty and gets filled later, so the helper has to watch the variable
    // itself and not a copy of its value.
    probe->WaitingForInitialize(slot, Count());
    Frames(3);
    EXPECT_EQ(runs, 0);
    slot = GameObject::Create("Late");
    Frames(1);
    EXPECT_EQ(runs, 1);
    probe->WaitingForInitialize(slot, Count());  // already filled: at once
    EXPECT_EQ(runs, 2);
}

TEST_F(BaseSceneObjectTest, WaitingForInitializeWithoutAnythingToWatchDoesNotPoll) {
    probe->WaitingForInitialize(std::function<bool()>{}, Count());
    // With no condition to test, no routine is started and the action is dropped, not run.
    EXPECT_EQ(runtime->routines().Count(), 0u);
    EXPECT_EQ(runs, 0);
}

TEST_F(BaseSceneObjectTest, TriggerReachesEveryLiveInstanceInOrderAndTheRaiser) {
    probe->SetName("A");
    GameObject* other = GameObject::Create("B");
    other->AddComponent<Probe>();
    GameObject* gone = GameObject::Create("C");
    gone->AddComponent<Probe>();
    // Destroyed before the broadcast, so C must have left the list of instances; A and B hear the
    // mark in order of creation.
    Engine::Object::DestroyImmediate(gone);
    BaseSceneObject::Trigger(TriggerMark::EndBattle);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:12", "B:12"}));
}

class DestroyingProbe : public Probe {
public:
    Engine::GameObject* victim = nullptr;

protected:
    void OnMarkTriggered(TriggerMark mark) override {
        // The pointer is cleared as it is used, so a second mark would not destroy the same object
        // again.
        if (victim) Engine::Object::DestroyImmediate(std::exchange(victim, nullptr));
        Probe::OnMarkTriggered(mark);
    }
};

TEST_F(BaseSceneObjectTest, AnInstanceDestroyedDuringABroadcastIsSkipped) {
    probe->SetName("A");
    GameObject* killerHost = GameObject::Create("K");
    auto* killer = killerHost->AddComponent<DestroyingProbe>();
    GameObject* victim = GameObject::Create("V");
    victim->AddComponent<Probe>();
    // The victim was created after the killer, so its turn is still to come when it is destroyed.
    // The broadcast has to pass over it and must not touch the dead instance.
    killer->victim = victim;
    BaseSceneObject::Trigger(TriggerMark::FullHp);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:3", "K:3"}));
}

}  // namespace
}  // namespace Brimlow::Gui
