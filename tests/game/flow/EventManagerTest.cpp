/*
 * Checks the static event bus by its visible effects: recorders append what they receive to one
 * shared journal, and the tests compare that journal, or the captured log lines, with what a
 * trigger should produce. The fixture puts a new bus into the scene before each test, and journal
 * order is the order in which listeners ran. The first tests cover which listeners a payload shape
 * reaches, how a subscription is matched on removal and how a name holds on to its payload type.
 * Later ones change subscriptions or destroy objects around and inside a running trigger, and
 * count heap allocations once storage is warm.
 */
#include "game/base/EventManager.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "support/EngineTest.h"

namespace Rooftop::Flow {
namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

// Stands for a game object raised as a payload (a bot).
class FakeBot : public Engine::Component {};

// Records which of its listeners ran, as "<name>:<shape>".
class Recorder : public Engine::Component {
public:
    // The "none" tag is also what Note looks for before running onPlainAlso, so the extra work
    // starts from this shape alone.
    void OnPlain() { Note("none"); }
    // Checks the type held in the std::any, so a test can see that an int raised as a typed
    // payload arrives here still as an int: raising 7 gives "any:int".
    void OnAny(const std::any& value) { Note(value.type() == typeid(int) ? "any:int" : "any"); }
    void OnInt(int) { Note("int"); }
    void OnFloat(float) { Note("float"); }
    void OnBot(FakeBot*) { Note("bot"); }
    void OnTwo(int, bool) { Note("two"); }
    void OnThree(int, bool, float) { Note("three"); }

    // Null switches recording off. The allocation tests rely on this, because building and storing
    // the strings would be counted too.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onPlainAlso;  // extra work done inside OnPlain (re-entrancy tests)

private:
    // The entry is written before the extra work runs, so in a nested trigger the outer listener's
    // entry comes ahead of everything the nested call adds. The extra work does not depend on the
    // journal being set.
    void Note(const std::string& what) {
        if (journal) journal->push_back(name() + ":" + what);
        if (what == "none" && onPlainAlso) onPlainAlso();
    }
};

class EventManagerTest : public EngineTest {
protected:
    // The bus is added after the base set-up, so a test starts with exactly one that it can use,
    // configure or destroy.
    void SetUp() override {
        EngineTest::SetUp();
        bus = GameObject::Create("Bus")->AddComponent<EventManager>();
    }
    // The object's name becomes the prefix of the journal entries, so recorders in one test need
    // different names to be told apart.
    Recorder* MakeRecorder(const std::string& name) {
        auto* r = GameObject::Create(name)->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    // A recorder listening under `eventName` with every shape.
    Recorder* ListenerOfEveryShape(const std::string& eventName) {
        // The name is fixed, so expected entries read "R:...". The subscription order below is
        // also fixed: the logging test expects its "Subscribed" lines in this order.
        Recorder* r = MakeRecorder("R");
        EventManager::StartListening(eventName, r, &Recorder::OnPlain);
        EventManager::StartListening(eventName, r, &Recorder::OnAny);
        EventManager::StartListening(eventName, r, &Recorder::OnInt);
        EventManager::StartListening(eventName, r, &Recorder::OnTwo);
        EventManager::StartListening(eventName, r, &Recorder::OnThree);
        return r;
    }

    // Not an owner: the pointer dangles once a test destroys the bus's object, so it must not be
    // used after that.
    EventManager* bus = nullptr;
    std::vector<std::string> journal;
};

using Strings = std::vector<std::string>;

// A name alone does not select the listeners; the payload shape does too. Raising the name with a
// bot must not run the plain listener, and raising it bare must not run the bot listener.
TEST_F(EventManagerTest, SameNameWithAndWithoutPayloadReachesDifferentListeners) {
    Recorder* playerInput = MakeRecorder("PlayerInput");
    Recorder* damageFx = MakeRecorder("DamageFX");
    EventManager::StartListening("BotTakeDamage", playerInput, &Recorder::OnPlain);
    EventManager::StartListening("BotTakeDamage", damageFx, &Recorder::OnBot);
    FakeBot* bot = GameObject::Create("Bot")->AddComponent<FakeBot>();

    EventManager::TriggerEvent("BotTakeDamage");
    EXPECT_EQ(journal, Strings{"PlayerInput:none"});

    journal.clear();
    EventManager::TriggerEvent("BotTakeDamage", bot);
    EXPECT_EQ(journal, Strings{"DamageFX:bot"});
}

TEST_F(EventManagerTest, EachTriggerShapeReachesItsTablesInOrder) {
    struct Case {
        const char* shape;
        std::function<void()> trigger;
        Strings expected;
    };
    // A std::any payload goes to the std::any listeners and then to the plain ones, while a single
    // typed payload goes to its typed listeners and then to the std::any ones, never to the plain
    // ones. So 7 gives "R:int", "R:any:int" and no "R:none". Two and three payloads reach their
    // own shape only.
    const Case cases[] = {
        {"none", [] { EventManager::TriggerEvent("X"); }, {"R:none"}},
        {"any", [] { EventManager::TriggerEvent("X", std::any(7)); }, {"R:any:int", "R:none"}},
        {"one typed", [] { EventManager::TriggerEvent("X", 7); }, {"R:int", "R:any:int"}},
        {"two typed", [] { EventManager::TriggerEvent("X", 7, true); }, {"R:two"}},
        {"three typed", [] { EventManager::TriggerEvent("X", 7, true, 1.5f); }, {"R:three"}},
    };
    // One set of subscriptions serves all five cases, so the loop has to clear only the journal
    // between them.
    ListenerOfEveryShape("X");
    for (const Case& c : cases) {
        journal.clear();
        c.trigger();
        EXPECT_EQ(journal, c.expected) << c.shape;
    }
}

// Subscriptions are not merged: two equal ones give two calls per trigger, and one StopListening
// takes away one of them, so the sizes go from 2 to 1.
TEST_F(EventManagerTest, SubscribingTwiceRunsTwiceAndUnsubscribingOnceLeavesOne) {
    Recorder* r = MakeRecorder("R");
    EventManager::StartListening("X", r, &Recorder::OnInt);
    EventManager::StartListening("X", r, &Recorder::OnInt);
    EventManager::TriggerEvent("X", 1);
    EXPECT_EQ(journal.size(), 2u);

    journal.clear();
    EventManager::StopListening("X", r, &Recorder::OnInt);
    EventManager::TriggerEvent("X", 1);
    EXPECT_EQ(journal.size(), 1u);
}

// A listener is matched by name, target and method together. The three calls that each differ in
// one of these must leave A's subscription in place, and the unknown name must do no harm.
TEST_F(EventManagerTest, UnsubscribingRemovesOnlyAnEqualListener) {
    Recorder* a = MakeRecorder("A");
    Recorder* b = MakeRecorder("B");
    EventManager::StartListening("X", a, &Recorder::OnPlain);
    EventManager::StopListening("X", b, &Recorder::OnPlain);           // other target
    EventManager::StopListening("X", a, &Recorder::OnAny);             // other method (and table)
    EventManager::StopListening("Never used", a, &Recorder::OnPlain);  // unknown name
    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, Strings{"A:none"});
}

TEST_F(EventManagerTest, WithLoggingEveryCallWritesItsLineButPlainResourceGeneratedDoesNot) {
    bus->EnableLogging = true;
    // Capturing starts before the subscriptions, since their lines are part of the expected list.
    LogCapture log;
    Recorder* r = ListenerOfEveryShape("E");
    EventManager::TriggerEvent("E");
    EventManager::TriggerEvent("E", std::any(1));
    EventManager::TriggerEvent("E", 1);
    EventManager::TriggerEvent("E", 1, true);
    EventManager::TriggerEvent("E", 1, true, 2.0f);
    EventManager::StopListening("E", r, &Recorder::OnPlain);
    EventManager::StopListening("E", r, &Recorder::OnAny);
    EventManager::StopListening("E", r, &Recorder::OnInt);
    EventManager::StopListening("E", r, &Recorder::OnTwo);
    EventManager::StopListening("E", r, &Recorder::OnThree);
    // Only the bare form of this name is silent. With a payload it writes a line like any other
    // event, which is the sixteenth and last one expected.
    EventManager::TriggerEvent("ResourceGenerated");
    EventManager::TriggerEvent("ResourceGenerated", 3);

    Strings lines;
    for (const auto& m : log.messages) {
        EXPECT_EQ(m.type, LogType::Error) << m.text;
        lines.push_back(m.text);
    }
    // The prefix tells the shape: none for a bare event, [P] for std::any, and [T], [T,U] and
    // [T,U,V] for one to three typed payloads. A trigger writes one line even when it reaches two
    // kinds of listener, as "E" with 1 does.
    EXPECT_EQ(lines,
              (Strings{"Subscribed to E", "[P] Subscribed to E", "[T] Subscribed to E", "[T,U] Subscribed to E",
                       "[T,U,V] Subscribed to E", "Firing E", "[P] Firing E", "[T] Firing E", "[T,U] Firing E",
                       "[T,U,V] Firing E", "Unsubscribed from E", "[P] Unsubscribed from E", "[T] Unsubscribed from E",
                       "[T,U] Unsubscribed from E", "[T,U,V] Unsubscribed from E", "[T] Firing ResourceGenerated"}));
}

// The first typed subscription fixes the payload type of "X" as int. Starting, triggering and
// stopping with float are then refused one by one, which makes the three errors.
TEST_F(EventManagerTest, APayloadTypeOtherThanTheStoredOneIsLoggedAndIgnored) {
    Recorder* r = MakeRecorder("R");
    EventManager::StartListening("X", r, &Recorder::OnInt);
    // This listener could take a float, so it would show up in the journal if the refused trigger
    // went past the typed listeners.
    EventManager::StartListening("X", r, &Recorder::OnAny);
    LogCapture log;

    EventManager::StartListening("X", r, &Recorder::OnFloat);
    EventManager::TriggerEvent("X", 1.0f);
    EventManager::StopListening("X", r, &Recorder::OnFloat);
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Contains("event 'X' carries payload (int) and cannot take (float)"));
    EXPECT_TRUE(journal.empty()) << "a refused trigger reaches no table at all";

    // The refusals must not have damaged the chain: an int still reaches both listeners.
    EventManager::TriggerEvent("X", 1);
    EXPECT_EQ(journal, (Strings{"R:int", "R:any:int"}));
}

// The type belongs to the name, not to its current listeners. Removing the last int listener does
// not free "X" for float, so the new subscription logs one error.
TEST_F(EventManagerTest, ANameKeepsItsPayloadTypeAfterItsChainBecameEmpty) {
    Recorder* r = MakeRecorder("R");
    EventManager::StartListening("X", r, &Recorder::OnInt);
    EventManager::StopListening("X", r, &Recorder::OnInt);
    LogCapture log;
    EventManager::StartListening("X", r, &Recorder::OnFloat);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// A running trigger works on the chain as it was when the trigger began. Second is removed by
// First but still runs this time, and Late is added but waits, so the next trigger gives First and
// Late.
TEST_F(EventManagerTest, ListenersChangingSubscriptionsDuringATriggerTakeEffectFromTheNextOne) {
    Recorder* first = MakeRecorder("First");
    Recorder* second = MakeRecorder("Second");
    Recorder* late = MakeRecorder("Late");
    first->onPlainAlso = [&] {
        EventManager::StopListening("X", second, &Recorder::OnPlain);
        EventManager::StartListening("X", late, &Recorder::OnPlain);
    };
    EventManager::StartListening("X", first, &Recorder::OnPlain);
    EventManager::StartListening("X", second, &Recorder::OnPlain);

    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, (Strings{"First:none", "Second:none"}));

    journal.clear();
    // Keeps the second trigger free of changes; otherwise First would subscribe Late once more.
    first->onPlainAlso = nullptr;
    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, (Strings{"First:none", "Late:none"}));
}

// Heap allocations of eight more runs of `step` after a first one has warmed its storage.
template <class F>
std::uint64_t AllocationsOnceWarm(F&& step) {
    // The first run may grow storage, so it stays outside the count. The result is the sum over
    // the next eight runs, so 0 means that none of them allocated.
    step();
    const std::uint64_t before = Engine::AllocationCounter::Count();
    for (int i = 0; i < 8; ++i) step();
    return Engine::AllocationCounter::Count() - before;
}

TEST_F(EventManagerTest, TriggeringWithWarmListenersMakesNoHeapAllocation) {
    Recorder* r = ListenerOfEveryShape("X");
    // Without this the journal's own strings would appear in the count.
    r->journal = nullptr;
    auto triggerEveryShape = [] {
        EventManager::TriggerEvent("X");
        EventManager::TriggerEvent("X", std::any(1));
        EventManager::TriggerEvent("X", 2);
        EventManager::TriggerEvent("X", 3, true);
        EventManager::TriggerEvent("X", 4, false, 0.5f);
    };
    EXPECT_EQ(AllocationsOnceWarm(triggerEveryShape), 0u);
}

// One listener stays subscribed throughout, so the chain grows from one to two and shrinks back on
// each run. Zero allocations means the room made on the first run is used again.
TEST_F(EventManagerTest, AListenerComingAndGoingAsPooledObjectsDoAllocatesNothingOnceWarm) {
    Recorder* stays = MakeRecorder("Stays");
    Recorder* pooled = MakeRecorder("Pooled");
    pooled->journal = stays->journal = nullptr;
    EventManager::StartListening("X", stays, &Recorder::OnPlain);
    auto spawnAndDespawn = [&] {
        EventManager::StartListening("X", pooled, &Recorder::OnPlain);
        EventManager::TriggerEvent("X");
        EventManager::StopListening("X", pooled, &Recorder::OnPlain);
    };
    EXPECT_EQ(AllocationsOnceWarm(spawnAndDespawn), 0u);
}

TEST_F(EventManagerTest, AListenerRemovedDuringANestedTriggerRunsInTheOuterOneAndNotAfter) {
    Recorder* outer = MakeRecorder("Outer");
    Recorder* target = MakeRecorder("Target");
    int depth = 0;
    // The outer trigger runs Outer, whose hook raises "X" again: that runs Outer and Target, and
    // then Target is removed. Back in the outer trigger Target still runs, because that chain was
    // read before the removal, which makes four entries.
    outer->onPlainAlso = [&] {
        // Stops the recursion after one nested level. The depth never goes back down, so the hook
        // also does nothing in the last trigger of the test.
        if (depth++ > 0) return;
        EventManager::TriggerEvent("X");  // the nested trigger runs Target, then removes it
        EventManager::StopListening("X", target, &Recorder::OnPlain);
    };
    EventManager::StartListening("X", outer, &Recorder::OnPlain);
    EventManager::StartListening("X", target, &Recorder::OnPlain);
    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, (Strings{"Outer:none", "Outer:none", "Target:none", "Target:none"}));

    journal.clear();
    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, Strings{"Outer:none"});
}

// Gone is destroyed without unsubscribing. Its subscription must neither be called nor keep Kept,
// which comes after it, from running.
TEST_F(EventManagerTest, AListenerOfADestroyedComponentIsSkipped) {
    Recorder* gone = MakeRecorder("Gone");
    Recorder* kept = MakeRecorder("Kept");
    EventManager::StartListening("X", gone, &Recorder::OnPlain);
    EventManager::StartListening("X", kept, &Recorder::OnPlain);
    Engine::Object::DestroyImmediate(gone->gameObject());
    EventManager::TriggerEvent("X");
    EXPECT_EQ(journal, Strings{"Kept:none"});
}

TEST_F(EventManagerTest, UnsubscribingAfterTheBusWasDestroyedNeitherFailsNorRecreatesIt) {
    Recorder* r = MakeRecorder("R");
    EventManager::StartListening("X", r, &Recorder::OnPlain);
    Engine::Object::DestroyImmediate(bus->gameObject());
    // A Stop that searched the scene would find this one and write its line.
    GameObject::Create("Spare bus")->AddComponent<EventManager>()->EnableLogging = true;
    // Capturing starts after the spare bus is set up, so any line found here would come from
    // StopListening. Unlike StartListening or TriggerEvent without a bus, it must stay silent,
    // since components may be disabled after the bus is gone.
    LogCapture log;

    EventManager::StopListening("X", r, &Recorder::OnPlain);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EventManagerTest, DestroyingTheBusInsideATriggerEndsTheCallSafely) {
    Recorder* r = MakeRecorder("R");
    // The std::any listener runs first, then the plain R destroys the bus in the middle of the
    // plain chain. After is still to come at that point, and its entry shows that the loop no
    // longer needs the bus.
    r->onPlainAlso = [&] { Engine::Object::DestroyImmediate(bus->gameObject()); };
    EventManager::StartListening("X", r, &Recorder::OnAny);
    EventManager::StartListening("X", r, &Recorder::OnPlain);
    EventManager::StartListening("X", MakeRecorder("After"), &Recorder::OnPlain);

    EventManager::TriggerEvent("X", std::any(1));
    EXPECT_EQ(journal, (Strings{"R:any:int", "R:none", "After:none"})) << "the chain read before the call runs on";
}

TEST_F(EventManagerTest, WithoutABusInTheSceneCallsLogAnErrorAndDoNothing) {
    Engine::Object::DestroyImmediate(bus->gameObject());
    Recorder* r = MakeRecorder("R");
    LogCapture log;
    EventManager::StartListening("X", r, &Recorder::OnPlain);
    EventManager::TriggerEvent("X");
    // This lookup logs an error of its own, so with the two calls above it makes the three counted
    // below.
    EXPECT_EQ(EventManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Contains("the scene needs one active EventManager"));

    GameObject::Create("Late bus")->AddComponent<EventManager>();
    EventManager::TriggerEvent("X");
    EXPECT_TRUE(journal.empty()) << "a listener refused for want of a bus is not kept";
}

int g_freeCalls = 0;
// Adds the payload instead of counting calls, so the total of 2 shows both that the function ran
// once and that it received the value. The sum is global, so the test has to reset it first.
void FreeListener(int value) {
    g_freeCalls += value;
}

TEST_F(EventManagerTest, FreeFunctionsAndOwnedCallablesHaveAnIdentityForUnsubscribing) {
    g_freeCalls = 0;
    int ownedCalls = 0;
    Recorder* owner = MakeRecorder("Owner");
    EventManager::StartListening("X", &FreeListener);
    // The lambda has no address that could be compared later, so it is subscribed together with an
    // owner.
    EventManager::StartListening("X", EventListener<int>::Owned(owner, [&](int v) { ownedCalls += v; }));
    EventManager::TriggerEvent("X", 2);
    EXPECT_EQ(g_freeCalls, 2);
    EXPECT_EQ(ownedCalls, 2);

    EventManager::StopListening("X", &FreeListener);
    // Passes the owner without a callable: the owner alone is enough to find the subscription.
    // Both totals then stay at 2 after the second trigger.
    EventManager::StopListening("X", EventListener<int>::Owned(owner));
    EventManager::TriggerEvent("X", 2);
    EXPECT_EQ(g_freeCalls, 2);
    EXPECT_EQ(ownedCalls, 2);
}

// A component that follows the usual pattern: subscribe when enabled, unsubscribe when disabled.
class Subscriber : public Engine::Behaviour {
public:
    int heard = 0;
    void OnHeard() { ++heard; }

protected:
    // The name, target and method must be the same here and in OnDisable, otherwise the removal
    // finds no equal listener and the component goes on hearing events while disabled.
    void OnEnable() override { EventManager::StartListening("Ping", this, &Subscriber::OnHeard); }
    void OnDisable() override { EventManager::StopListening("Ping", this, &Subscriber::OnHeard); }
};

// The component is enabled when added, so the first ping counts; the one sent while disabled does
// not, and the third does. A missed removal would give more than 2.
TEST_F(EventManagerTest, EnableDisableSubscriptionFollowsTheComponent) {
    Subscriber* s = GameObject::Create("S")->AddComponent<Subscriber>();
    EventManager::TriggerEvent("Ping");
    s->SetEnabled(false);
    EventManager::TriggerEvent("Ping");
    s->SetEnabled(true);
    EventManager::TriggerEvent("Ping");
    EXPECT_EQ(s->heard, 2);
}

}  // namespace
}  // namespace Rooftop::Flow
