/*
 * Pins down when the action behind a Disposable runs: once, however many copies are disposed, and
 * as soon as its owner lets go of it. A handle wraps a lambda that bumps a local counter, then is
 * disposed by hand or passed through AddTo to a CompositeDisposable, a GameObject or a Component.
 * The counters are captured by reference, so the handles have to be disposed before the counter
 * leaves scope. The object tests use the EngineTest fixture because they create, clone and destroy
 * game objects.
 */
#include "engine/core/Transform.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/DisposeOnDestroy.h"
#include "support/EngineTest.h"

namespace Engine::Rx {
namespace {

using Testing::EngineTest;

TEST(DisposableTest, CreateRunsItsActionOnceEvenWhenDisposedTwice) {
    int runs = 0;
    Disposable d = Disposable::Create([&] { ++runs; });
    // The copy shares its run-once state with d, so three Dispose calls through two handles still
    // give one run.
    Disposable copy = d;
    d.Dispose();
    copy.Dispose();
    d.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(DisposableTest, EmptyAndDefaultHandlesDisposeNothing) {
    Disposable::Empty().Dispose();
    Disposable none;
    none.Dispose();
    EXPECT_FALSE(none);
}

TEST(DisposableTest, ActionThatDisposesItsOwnHandleRunsOnce) {
    int runs = 0;
    Disposable d;
    // Assigned after its declaration so the lambda can capture d itself. The inner Dispose arrives
    // while the action is still running, so the handle has to count as disposed before the action
    // starts, or it would recurse.
    d = Disposable::Create([&] {
        ++runs;
        d.Dispose();
    });
    d.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, ClearDisposesTheHandlesAndStaysUsable) {
    CompositeDisposable composite;
    int first = 0, later = 0;
    Disposable::Create([&] { ++first; }).AddTo(composite);
    composite.Clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(composite.Count(), 0u);
    Disposable::Create([&] { ++later; }).AddTo(composite);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(composite.Count(), 1u);
    composite.Clear();
    EXPECT_EQ(later, 1);
}

TEST(CompositeDisposableTest, AfterDisposeLaterAddsAreDisposedAtOnce) {
    CompositeDisposable composite;
    composite.Dispose();
    int runs = 0;
    composite.Add(Disposable::Create([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(composite.Count(), 0u);
    EXPECT_TRUE(composite.isDisposed());
    composite.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, AHandleThatClearsOrRefillsTheCompositeWhileBeingDisposedIsSafe) {
    CompositeDisposable composite;
    int refilled = 0, second = 0;
    Disposable::Create([&] {
        composite.Clear();
        // Added after the outer Clear began, so that call must not reach it: the handle stays
        // held, Count is 1, and it runs at the final Dispose.
        composite.Add(Disposable::Create([&] { ++refilled; }));
    }).AddTo(composite);
    Disposable::Create([&] { ++second; }).AddTo(composite);
    composite.Clear();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(refilled, 0);
    EXPECT_EQ(composite.Count(), 1u);
    composite.Dispose();
    EXPECT_EQ(refilled, 1);
}

TEST(CompositeDisposableTest, DestroyingTheCompositeDisposesItsHandles) {
    int runs = 0;
    {
        CompositeDisposable composite;
        Disposable::Create([&] { ++runs; }).AddTo(composite);
    }
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, ACopyStartsEmpty) {
    int runs = 0;
    // Declared after runs and so destroyed before it, while the action can still write to the
    // counter.
    CompositeDisposable original;
    Disposable::Create([&] { ++runs; }).AddTo(original);
    {
        CompositeDisposable copy(original);
        EXPECT_EQ(copy.Count(), 0u);
    }
    EXPECT_EQ(runs, 0);
}

class AddToObjectTest : public EngineTest {};

TEST_F(AddToObjectTest, HandlesTiedToAnObjectAreDisposedWhenItIsDestroyed) {
    GameObject* go = GameObject::Create("Owner");
    int runs = 0;
    Disposable::Create([&] { ++runs; }).AddTo(go);
    Disposable::Create([&] { ++runs; }).AddTo(go->transform());
    // Tying to the object and to its transform ends in the same DisposeOnDestroy component, hence
    // 2.
    EXPECT_EQ(go->GetComponent<DisposeOnDestroy>()->Count(), 2u);
    // Destroy is deferred, so both actions wait until a frame has run.
    Object::Destroy(go);
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(AddToObjectTest, AnObjectThatNeverBecameActiveStillDisposesOnDestroy) {
    GameObject* go = GameObject::Create("Owner");
    go->SetActive(false);
    GameObject* child = GameObject::Create("Child", go->transform());
    int runs = 0;
    Disposable::Create([&] { ++runs; }).AddTo(child);
    Object::DestroyImmediate(go);
    EXPECT_EQ(runs, 1);
}

TEST_F(AddToObjectTest, TyingToNoObjectDisposesAtOnce) {
    int runs = 0;
    Disposable::Create([&] { ++runs; }).AddTo(static_cast<GameObject*>(nullptr));
    Disposable::Create([&] { ++runs; }).AddTo(static_cast<Component*>(nullptr));
    EXPECT_EQ(runs, 2);
}

TEST_F(AddToObjectTest, AClonedObjectDoesNotShareTheOriginalsHandles) {
    GameObject* go = GameObject::Create("Owner");
    int runs = 0;
    Disposable::Create([&] { ++runs; }).AddTo(go);
    GameObject* clone = Instantiate(go);
    ASSERT_NE(clone->GetComponent<DisposeOnDestroy>(), nullptr);
    EXPECT_EQ(clone->GetComponent<DisposeOnDestroy>()->Count(), 0u);
    Object::DestroyImmediate(clone);
    EXPECT_EQ(runs, 0);
    // Destroyed here, while `runs` lives: the handle must not run during teardown.
    Object::DestroyImmediate(go);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace Engine::Rx
