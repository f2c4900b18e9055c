/*
 * Checks how contracts enter and leave a Container and who hears of it. Registering gives a handle
 * whose disposal takes the contract out again. Resolve answers at once, ResolveAsync delivers one
 * contract and completes, and ResolveStream goes on delivering later ones. Contracts can also be
 * bound to a scene object, whose destruction disposes them and thereby clears their registration.
 */
#include "common/modules/Container.h"

#include <gtest/gtest.h>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/rx/CompositeDisposable.h"
#include "support/EngineTest.h"

namespace Quillon::Common {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

class CAlpha : public Contract<CAlpha> {
public:
    // Counts runs of Initialize, so a test can show that repeated lookups of one contract
    // initialize it once.
    int initialized = 0;

protected:
    void Initialize() override { ++initialized; }
};
// Registered under its own class: Resolve for CAlpha does not find it, yet a ResolveAsync waiter
// for CAlpha accepts it.
class CAlphaPlus : public CAlpha {};
class CBeta : public Contract<CBeta> {};
class Part : public Engine::Behaviour {};

class ContainerTest : public EngineTest {
protected:
    Container container;
    // A new owner object for each call makes each result a different contract, which the refusal
    // and replacement tests depend on.
    std::shared_ptr<CAlpha> Alpha() { return CAlpha::Create(GameObject::Create("Owner")); }
};

// Where the waiter subscribes and how often a contract comes and goes, in every order.
struct Sequence {
    const char* name;
    bool subscribeFirst;
    int registrations;    // each registration of a new contract
    bool disposeBetween;  // dispose the handle before the next registration
    int asyncValues;      // what a ResolveAsync waiter receives
    int streamValues;     // what a ResolveStream subscriber receives
};

class ContainerSequenceTest : public ContainerTest, public ::testing::WithParamInterface<Sequence> {};

// Plays one sequence of registrations and counts deliveries. In AfterFirstOfReRegistrations the
// first contract is gone before anyone subscribes, so the waiter takes the second (async 1) and
// the stream hears the second and third (stream 2).
TEST_P(ContainerSequenceTest, WaitersReceiveWhatTheyShould) {
    const Sequence& s = GetParam();
    int async = 0, stream = 0, completed = 0;
    std::vector<Engine::Rx::Disposable> handles;
    std::vector<std::shared_ptr<CAlpha>> made;
    std::vector<Engine::Rx::Disposable> subscriptions;
    auto subscribe = [&] {
        // The last handler counts completions. They must equal the values received, because a
        // waiter completes with its single contract.
        subscriptions.push_back(container.ResolveAsync<CAlpha>().Subscribe(
            [&](const std::shared_ptr<CAlpha>&) { ++async; }, {}, [&] { ++completed; }));
        subscriptions.push_back(
            container.ResolveStream<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>&) { ++stream; }));
    };
    if (s.subscribeFirst) subscribe();
    for (int i = 0; i < s.registrations; ++i) {
        made.push_back(Alpha());
        Engine::Rx::Disposable handle = container.TryRegister(made.back());
        // Makes room for the next contract. Without this, as in BeforeRefusedSecond, the second
        // TryRegister is refused and the stream stays at one value.
        if (s.disposeBetween) handle.Dispose();
        handles.push_back(handle);
        // Runs after the possible disposal above, so with disposeBetween the subscribers start on
        // an empty container.
        if (!s.subscribeFirst && i == 0) subscribe();
    }
    EXPECT_EQ(async, s.asyncValues);
    EXPECT_EQ(completed, s.asyncValues);
    EXPECT_EQ(stream, s.streamValues);
}

INSTANTIATE_TEST_SUITE_P(Orders, ContainerSequenceTest,
                         ::testing::Values(Sequence{"BeforeOne", true, 1, false, 1, 1},
                                           Sequence{"AfterOne", false, 1, false, 1, 1},
                                           Sequence{"BeforeReRegistrations", true, 3, true, 1, 3},
                                           Sequence{"AfterFirstOfReRegistrations", false, 3, true, 1, 2},
                                           Sequence{"BeforeRefusedSecond", true, 2, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContainerTest, ResolveAnswersTheExactClassOnly) {
    auto plus = std::make_shared<CAlphaPlus>();
    container.Register(plus);
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
    EXPECT_EQ(container.Resolve<CAlphaPlus>(), plus);
}

TEST_F(ContainerTest, ResolveAsyncWakesOnADerivedClass) {
    std::shared_ptr<CAlpha> got;
    auto sub = container.ResolveAsync<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>& c) { got = c; });
    // No exact CAlpha is ever registered here, so the waiter can only have been woken by the
    // derived class.
    container.Register(std::make_shared<CAlphaPlus>());
    EXPECT_TRUE(got);
}

TEST_F(ContainerTest, DisposingTheHandleUnregisters) {
    auto handle = container.Register(Alpha());
    handle.Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
}

TEST_F(ContainerTest, AStaleHandleLeavesTheNewRegistrationAlone) {
    auto first = container.Register(Alpha());
    first.Dispose();
    auto second = Alpha();
    auto handle = container.Register(second);
    // A handle stands for its own registration, not for the class. Disposing it a second time must
    // not remove the contract that has since taken the place.
    first.Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), second);
}

TEST_F(ContainerTest, ASecondRegistrationIsRefusedAndTheFirstStays) {
    auto first = Alpha();
    container.Register(first);
    // An occupied class is refused whether the newcomer is another contract or the very one
    // already registered; null is a different kind of error.
    EXPECT_THROW(container.Register(Alpha()), std::logic_error);
    EXPECT_THROW(container.Register(first), std::logic_error);
    EXPECT_THROW(container.Register(nullptr), std::invalid_argument);
    LogCapture log;
    // TryRegister reports the same conflict by a log entry and an empty handle instead of
    // throwing.
    EXPECT_FALSE(container.TryRegister(Alpha()));
    EXPECT_TRUE(log.Contains("of contract is exists in container"));
    EXPECT_EQ(container.Resolve<CAlpha>(), first);
}

TEST_F(ContainerTest, ADisposedContractLeavesTheContainer) {
    auto contract = Alpha();
    container.Register(contract);
    // Here the contract itself is disposed, not the registration handle; the container must notice
    // and drop its entry.
    contract->Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
}

TEST_F(ContainerTest, DisposeForgetsEverythingButStaysUsable) {
    container.Register(Alpha());
    container.Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
    EXPECT_TRUE(container.TryRegister(Alpha()));
}

TEST_F(ContainerTest, AHandleMayOutliveItsContainer) {
    Engine::Rx::Disposable handle;
    {
        Container shortLived;
        // The container is destroyed at the end of this block, so the handle must not depend on it
        // still being there.
        handle = shortLived.Register(Alpha());
    }
    EXPECT_NO_THROW(handle.Dispose());
}

TEST_F(ContainerTest, GetYieldsOneContractPerTargetAndIdentifier) {
    GameObject* owner = GameObject::Create("Module");
    // The first call creates and initializes the contract; later calls with the same object and
    // identifier return that one.
    auto a = Extensions::Get<CAlpha>(owner, "");
    EXPECT_EQ(Extensions::Get<CAlpha>(owner, ""), a);
    EXPECT_EQ(a->initialized, 1);
    EXPECT_NE(Extensions::Get<CAlpha>(owner, "other"), a);
    EXPECT_EQ(a->Target(), owner);
    auto* component = owner->AddComponent<Part>();
    EXPECT_EQ(Extensions::Get<CAlpha>(component, ""), a);  // a component's contract is its object's
    GameObject* stranger = GameObject::Create("Stranger");
    // The number of contracts is taken beforehand to show that TryGet, unlike Get, creates nothing
    // when it finds none.
    std::size_t before = CAlpha::Contracts().size();
    EXPECT_EQ(Extensions::TryGet<CAlpha>(stranger, ""), nullptr);
    EXPECT_EQ(CAlpha::Contracts().size(), before);
    // The cast gives the null pointer the type of the scene object overload.
    EXPECT_THROW(CAlpha::Get(static_cast<Engine::Object*>(nullptr)), std::invalid_argument);
}

TEST_F(ContainerTest, DestroyingTheTargetReleasesItsContract) {
    GameObject* owner = GameObject::Create("Module");
    auto contract = CAlpha::Get(owner);
    container.Register(contract);
    // Immediate destruction lets the effects be checked on the next lines without running a frame.
    Engine::Object::DestroyImmediate(owner);
    EXPECT_TRUE(contract->IsDisposed());
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
    // The same name on a new object does not bring back the old contract, because the lookup goes
    // by object.
    GameObject* next = GameObject::Create("Module");
    EXPECT_NE(CAlpha::Get(next), contract);
}

TEST_F(ContainerTest, AddToDisposesAtOnceWithoutASceneObjectTarget) {
    int disposed = 0;
    auto handle = Engine::Rx::Disposable::Create([&] { ++disposed; });
    auto plain = std::make_shared<CBeta>();
    // This contract was made without a target, so there is no destruction to wait for and the
    // handle is disposed on the spot. The tied one below waits until its owner is destroyed.
    Extensions::IDisposableExtension::AddTo(handle, plain.get());
    EXPECT_EQ(disposed, 1);
    GameObject* owner = GameObject::Create("Owner");
    auto tied = Engine::Rx::Disposable::Create([&] { ++disposed; });
    Extensions::IDisposableExtension::AddTo(tied, CBeta::Get(owner).get());
    EXPECT_EQ(disposed, 1);
    Engine::Object::DestroyImmediate(owner);
    EXPECT_EQ(disposed, 2);
}

TEST_F(ContainerTest, TheProgramContainerIsShared) {
    auto contract = Alpha();
    auto handle = Modules::All.Register(contract);
    EXPECT_EQ(Modules::All.Resolve<CAlpha>(), contract);
    // The shared container outlives this test and the fixture does not clear it, so the
    // registration has to be taken back here.
    handle.Dispose();
}

}  // namespace
}  // namespace Quillon::Common

namespace Quillon::Common {
namespace {

TEST_F(ContainerTest, AStreamYieldsTheCurrentContractThenEachReplacement) {
    auto first = Alpha();
    auto handle = container.Register(first);
    std::vector<std::shared_ptr<CAlpha>> seen;
    Engine::Rx::CompositeDisposable subscriptions;
    subscriptions.Add(
        container.ResolveStream<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>& c) { seen.push_back(c); }));
    // Removal sends nothing to the stream: seen goes from first straight to second with no null
    // between them.
    handle.Dispose();
    auto second = Alpha();
    auto again = container.Register(second);
    container.Register(std::make_shared<CBeta>());  // another class: not for this stream
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<CAlpha>>{first, second}));
}

TEST_F(ContainerTest, AWaiterThatGaveUpHearsNothing) {
    int heard = 0;
    auto wait = container.ResolveAsync<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>&) { ++heard; });
    wait.Dispose();
    container.Register(Alpha());
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace Quillon::Common
