/*
 * Tests how infos, components kept in a list per type, and systems, which listen for one or more
 * info types, find each other. An info joins its list when its enabling completes and is announced
 * to systems that are ready; a system still enabling catches up when its hook ends. Recorder notes
 * each announcement as text such as "+A a1", so tests can compare the exact order. Time passes in
 * frames of 1/64 s unless a test gives another length.
 */
#include "common/modules/info_systems/InfoSystems.h"

#include <gtest/gtest.h>

#include "common/modules/info_systems/Example/ExampleSystems.h"
#include "engine/tasks/Awaitables.h"
#include "support/EngineTest.h"

namespace Quillon::Common::InfoSystems {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

class A : public BaseInfo<A> {};
class B : public BaseInfo<B> {};
class C : public BaseInfo<C> {};

// Hears infos of A and B; its enable hook takes `delay` seconds.
class Recorder : public BaseSystem<A, B>, public ISystemWithUpdate {
public:
    double delay = 0.0;
    std::vector<std::string> heard;
    // Runs inside OnUpdate with the list the system was handed, so a test can change the registry
    // in the middle of a walk.
    std::function<void(const std::vector<A*>&)> onUpdate;
    int updates = 0;

protected:
    Engine::Tasks::Task<> OnSystemEnable() override {
        // With no delay the coroutine ends without suspending, and the system is ready as soon as
        // its object is activated, before any frame.
        if (delay > 0) co_await Engine::Tasks::Delay(delay);
    }
    void OnInfoRegistered(A* a) override { heard.push_back("+A " + a->name()); }
    void OnInfoRegistered(B* b) override { heard.push_back("+B " + b->name()); }
    void OnInfoRemoved(A* a) override { heard.push_back("-A " + a->name()); }
    void OnInfoRemoved(B* b) override { heard.push_back("-B " + b->name()); }
    void OnUpdate(const std::vector<A*>& as, const std::vector<B*>&) override {
        ++updates;
        if (onUpdate) onUpdate(as);
    }
};

// Overrides OnUpdate but does not carry ISystemWithUpdate, so the override is not called.
class Silent : public BaseSystem<A> {
public:
    int updates = 0;

protected:
    void OnUpdate(const std::vector<A*>&) override { ++updates; }
};

class InfoSystemsTest : public EngineTest {
protected:
    template <class T>
    T* MakeInfo(const std::string& name) {
        // The object is active, so adding the component enables it at once; an info without a slow
        // hook is registered when this returns.
        return GameObject::Create(name)->AddComponent<T>();
    }
    Recorder* MakeRecorder(double delay) {
        GameObject* host = GameObject::Create("Recorder");
        // The enable hook reads delay, so activation has to wait until the value is set.
        host->SetActive(false);
        auto* recorder = host->AddComponent<Recorder>();
        recorder->delay = delay;
        host->SetActive(true);
        return recorder;
    }
};

TEST_F(InfoSystemsTest, ASystemHearsTheInfosAlreadyActiveDuringItsEnable) {
    for (const char* name : {"a1", "a2", "a3"}) MakeInfo<A>(name);
    Recorder* recorder = MakeRecorder(0.0);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"+A a1", "+A a2", "+A a3"}));
}

TEST_F(InfoSystemsTest, ASlowEnableHearsOnlyTheInfosStillEnabledWhenItFinishes) {
    MakeInfo<A>("a1");
    A* leaving = MakeInfo<A>("a2");
    MakeInfo<B>("b1");
    Recorder* recorder = MakeRecorder(3.0);
    MakeInfo<A>("late");  // added while the system is enabling: heard once it is ready
    Frames(64);
    // One second into the three-second hook a2 leaves, so it must be missing from what is heard at
    // the end.
    leaving->SetEnabled(false);
    EXPECT_TRUE(recorder->heard.empty());
    // Together with the first 64 frames this makes 193, one past the 192 frames of the 3 s delay.
    Frames(2 * 64 + 1);
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{"+A a1", "+B b1", "+A late"}));  // in the order the waits began
}

TEST_F(InfoSystemsTest, AnInfoDisabledBeforeItsEnableCompletesIsNeverRegistered) {
    Recorder* recorder = MakeRecorder(0.0);
    auto* slow = MakeInfo<Example::ExampleInfo1>("slow");
    Frames(64);
    // Disabled after 1 s, while its enabling is still under way. The 3 s that follow give an
    // enabling that was not cancelled time to finish and show itself.
    slow->SetEnabled(false);
    Frames(3 * 64);
    EXPECT_TRUE(slow->GetAllInfos().empty());
    EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(InfoSystemsTest, ASystemHearsItsSecondTypeAndIgnoresOthers) {
    Recorder* recorder = MakeRecorder(0.0);
    MakeInfo<B>("b");
    MakeInfo<C>("c");
    C* removed = MakeInfo<C>("c2");
    removed->SetEnabled(false);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"+B b"}));
}

TEST_F(InfoSystemsTest, OnlyMarkedSystemsAreCalledEachFrame) {
    auto* silent = GameObject::Create("Silent")->AddComponent<Silent>();
    Recorder* recorder = MakeRecorder(0.0);
    Frames(3);
    EXPECT_EQ(silent->updates, 0);
    EXPECT_EQ(recorder->updates, 3);
}

TEST_F(InfoSystemsTest, TheListOfAnUnseenTypeIsEmptyAndStaysTheSameObject) {
    // The reference is taken before any C exists. It must stay valid and show later additions, so
    // callers may keep it.
    const auto& first = C::GetAllInfos();
    EXPECT_TRUE(first.empty());
    MakeInfo<C>("c");
    EXPECT_EQ(&C::GetAllInfos(), &first);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(InfoSystemsTest, AnInfoEnabledAgainIsRemovedOnceEachTime) {
    Recorder* recorder = MakeRecorder(0.0);
    A* info = MakeInfo<A>("a");
    // Each round ends with the info enabled. With the disable after the loop that makes three
    // pairs of "+A a" and "-A a".
    for (int round = 0; round < 2; ++round) {
        info->SetEnabled(false);
        EXPECT_FALSE(info->IsRegistered());
        info->SetEnabled(true);
    }
    info->SetEnabled(false);
    info->gameObject()->SetActive(false);  // a second disable path: nothing more to remove
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"+A a", "-A a", "+A a", "-A a", "+A a", "-A a"}));
    EXPECT_TRUE(A::GetAllInfos().empty());
}

TEST_F(InfoSystemsTest, ASystemDisabledDuringItsEnableHookStaysUninitialised) {
    MakeInfo<A>("a");
    Recorder* recorder = MakeRecorder(3.0);
    Frames(64);
    // The rest of the delay runs out while the system is disabled, and the end of the hook must
    // not mark it initialized or let it hear a1's like.
    recorder->SetEnabled(false);
    Frames(3 * 64);
    EXPECT_FALSE(recorder->Initialized().value());
    EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(InfoSystemsTest, TheListsHandedToASystemDoNotChangeUnderIt) {
    Recorder* recorder = MakeRecorder(0.0);
    A* first = MakeInfo<A>("a1");
    MakeInfo<A>("a2");
    std::vector<std::string> walked;
    recorder->onUpdate = [&](const std::vector<A*>& as) {
        for (A* a : as) {
            walked.push_back(a->name());
            first->SetEnabled(false);  // leaves the registry, not the list being walked
            // The guard creates a3 once, on the first step. It registers immediately but is absent
            // from the list in hand, and as just one frame runs, no later update can add it to
            // walked.
            if (walked.size() == 1) GameObject::Create("a3")->AddComponent<A>();
        }
    };
    Frames(1);
    EXPECT_EQ(walked, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(InfoSystemsTest, TheExampleSystemLogsItsLife) {
    LogCapture log;
    GameObject* host = GameObject::Create("Example");
    host->SetActive(false);
    host->AddComponent<Example::ExampleSystem>();
    auto* info2 = GameObject::Create("Two")->AddComponent<Example::ExampleInfo2>();
    // Set before the system is activated, because the value is read for the log line when the info
    // is announced.
    info2->_floatProperty = 1.5f;
    host->SetActive(true);
    EXPECT_TRUE(log.Contains("[ExampleSystem]: ExampleSystem started enabling."));
    // One frame beyond the 192 that make up 3 s, so that the slow enabling has finished.
    Frames(3 * 64 + 1);
    EXPECT_TRUE(log.Contains("[ExampleSystem]: ExampleSystem is enabled."));
    EXPECT_TRUE(log.Contains("[ExampleSystem]: new info2 with FloatProperty=1.5 registered."));
    // A frame of twice the usual length, after which both the update and the fixed update are
    // expected in the log.
    Frames(1, 1.0 / 32.0);
    EXPECT_TRUE(log.Contains("[ExampleSystem]: on update actions on 0 of infos1 and 1 of infos2."));
    EXPECT_TRUE(log.Contains("[ExampleSystem]: on fixed update actions on 0 of infos1 and 1 of infos2."));
    host->SetActive(false);
    EXPECT_TRUE(log.Contains("[ExampleSystem]: ExampleSystem disabled."));
}

}  // namespace
}  // namespace Quillon::Common::InfoSystems
