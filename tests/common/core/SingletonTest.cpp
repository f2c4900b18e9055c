/*
 * Pins down the life cycle of two ways to reach a single component: a lookup that finds or creates
 * its instance, and a slot that components claim for themselves. The lookup keeps static state:
 * destroying the instance latches it to null, and a scene rebuild or a new runtime lifts that
 * latch. The tests therefore drive the fixture's runtime directly, by unloading its scene,
 * quitting it or replacing it, and then ask again.
 */
#include "common/core/Singleton.h"

#include <memory>

#include "support/EngineTest.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {
namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

class Registry : public Singleton<Registry> {
public:
    Registry* seenInAwake = nullptr;

protected:
    // Runs while Instance() may still be creating this object, so the call is re-entrant. It must
    // find this component; starting another creation here would recurse.
    void Awake() override { seenInAwake = Instance(); }
};

// Asks for the registry while it is being disabled (as managers do while the app closes).
class LateCaller : public Engine::Behaviour {
public:
    // Static because the component is already gone when the test reads the results. Statics also
    // outlive a test, so the test sets them before use.
    static inline int calls = 0;
    static inline Registry* answer = nullptr;

protected:
    void OnDisable() override {
        ++calls;
        answer = Registry::Instance();
    }
};

// Contains the full namespace path of Registry, so renaming the class or a namespace around it
// changes the expected text.
const std::string kWarning =
    "[Singleton] Instance 'Quillon::Common::InfoSystems::SystemImplementation::(anonymous namespace)::Registry' "
    "already destroyed. Returning null.";

using SingletonTest = EngineTest;

TEST_F(SingletonTest, AnInstanceAlreadyInTheSceneIsUsedAndNothingIsCreated) {
    Registry* placed = GameObject::Create("Placed")->AddComponent<Registry>();
    // Counted after placing the object and before the lookup, so an extra root could only come
    // from Instance().
    std::size_t roots = runtime->scene().roots().size();
    EXPECT_EQ(Registry::Instance(), placed);
    EXPECT_EQ(runtime->scene().roots().size(), roots);
    EXPECT_EQ(placed->name(), "Placed") << "a found instance is used unchanged";
}

TEST_F(SingletonTest, WithoutOneExactlyOnePersistentObjectNamedAfterTheTypeIsCreated) {
    std::size_t roots = runtime->scene().roots().size();
    Registry* made = Registry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Registry::Instance(), made);
    // Two calls add one root: the second returns the first one's object.
    EXPECT_EQ(runtime->scene().roots().size(), roots + 1);
    EXPECT_EQ(made->name(), TypeNameOf<Registry>() + " (Singleton)");
    EXPECT_EQ(made->seenInAwake, made) << "Instance() asked from Awake finds the instance being made";
    runtime->scene().UnloadScene();
    EXPECT_EQ(Registry::Instance(), made) << "a created instance survives scene loads";
}

TEST_F(SingletonTest, OnceAnInstanceWasDestroyedInstanceAnswersNothingAndWarnsOnEachCall) {
    Registry* placed = GameObject::Create("Placed")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), placed);
    runtime->scene().UnloadScene();  // takes the found instance with it
    // Created after the unload, so that the count covers just the two lookups below.
    LogCapture log;
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance(), nullptr);
    ASSERT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_EQ(log.messages[0].text, kWarning);
    EXPECT_EQ(runtime->scene().FindObjectOfType<Registry>(), nullptr) << "nothing was re-created";
}

TEST_F(SingletonTest, AfterADeliberateSceneRebuildTheRebuiltInstanceIsFoundAgain) {
    GameObject::Create("Placed")->AddComponent<Registry>();
    EXPECT_NE(Registry::Instance(), nullptr);
    runtime->scene().UnloadScene();
    // Lifts the latch set by the unload. Without it the lookup would go on answering null, as the
    // previous test shows.
    SceneRebuilt();
    Registry* rebuilt = GameObject::Create("Rebuilt")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), rebuilt);
    Engine::Object::DestroyImmediate(rebuilt->gameObject());
    LogCapture log;
    EXPECT_EQ(Registry::Instance(), nullptr) << "a destroy after the rebuild latches again";
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(SingletonTest, AfterTheAppQuitsInstanceAnswersNothing) {
    // No Registry was made in this test, so the null answer comes from quitting and not from a
    // destroyed instance.
    runtime->Quit();
    LogCapture log;
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(SingletonTest, CallersDuringTeardownGetNothingAndNothingIsRecreated) {
    // Creates the instance up front, so that the teardown has one to destroy.
    Registry::Instance();
    GameObject::Create("Caller")->AddComponent<LateCaller>();
    LateCaller::calls = 0;
    // A non-null marker that is never dereferenced. If OnDisable did not run, it would still be
    // there, so the null expected below proves that the lookup really answered.
    LateCaller::answer = reinterpret_cast<Registry*>(1);
    std::size_t live = Engine::Object::LiveCount();
    runtime.reset();
    EXPECT_EQ(LateCaller::calls, 1);
    EXPECT_EQ(LateCaller::answer, nullptr);
    EXPECT_LT(Engine::Object::LiveCount(), live);
}

TEST_F(SingletonTest, ANewRuntimeStartsClean) {
    Engine::Object::DestroyImmediate(Registry::Instance()->gameObject());
    EXPECT_EQ(Registry::Instance(), nullptr);
    // Reset first, so the old runtime is torn down before the new one is built. A direct
    // assignment would construct the second while the first still existed.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    EXPECT_NE(Registry::Instance(), nullptr);
}

// A component that keeps its own live instance, as the GUI's canvases and managers do.
class Held : public Engine::Behaviour {};

TEST_F(SingletonTest, ASingleInstanceIsClaimedOnceReleasedOnlyByItselfAndEmptiesWhenItsObjectDies) {
    using Live = SingleInstance<Held>;
    EXPECT_EQ(Live::Get(), nullptr);
    Held* first = GameObject::Create("First")->AddComponent<Held>();
    Held* second = GameObject::Create("Second")->AddComponent<Held>();
    EXPECT_TRUE(Live::Claim(first));
    EXPECT_TRUE(Live::Claim(first)) << "claiming again is no conflict";
    EXPECT_FALSE(Live::Claim(second)) << "a second one is refused while the first lives";
    EXPECT_EQ(Live::Get(), first);
    Live::Release(second);
    EXPECT_EQ(Live::Get(), first) << "only the live one lets go";
    Live::Set(second);
    EXPECT_EQ(Live::Get(), second) << "Set replaces";
    // The first component is still alive, yet the slot does not fall back to it: it stays empty
    // until someone claims it.
    Engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Live::Get(), nullptr) << "the handle reads empty once its object is gone";
    EXPECT_TRUE(Live::Claim(first));
    Live::Release(first);
    EXPECT_EQ(Live::Get(), nullptr);
}

}  // namespace
}  // namespace Quillon::Common::InfoSystems::SystemImplementation
