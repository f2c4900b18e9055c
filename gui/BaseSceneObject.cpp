/*
 * Connects scripted components to the mark broadcast and runs their delayed actions as coroutines.
 * Awake enters the instance in the MarkHandlers list, and Unsubscribe, reached from both OnDestroy
 * and the destructor, takes it out. Trigger delivers to a snapshot of that list. Most timing
 * helpers build one of the small routines below and give it to StartOrRunNow, which starts it or
 * runs the action directly.
 */
#include "gui/BaseSceneObject.h"

#include "common/log/BrimlowLog.h"
#include "gui/MarkHandlers.h"

namespace Brimlow::Gui {

using Engine::Coroutine;
using Engine::Routine;

namespace {

void RunIfSet(const BaseSceneObject::Action& action) {
    if (action) action();
}

// The action is taken by value so that the coroutine frame owns it; a reference would dangle once
// the caller has returned and the routine is still waiting.
Routine CallRoutine(float seconds, BaseSceneObject::Action action) {
    co_await Engine::WaitForNextFrame{};
    co_await Engine::WaitForSeconds{seconds};
    RunIfSet(action);
}

Routine NextFrameRoutine(BaseSceneObject::Action action) {
    co_await Engine::WaitForNextFrame{};
    co_await Engine::WaitForEndOfFrame{};
    RunIfSet(action);
}

Routine EndOfFrameRoutine(BaseSceneObject::Action action) {
    co_await Engine::WaitForEndOfFrame{};
    RunIfSet(action);
}

Routine PhysicsStepRoutine(BaseSceneObject::Action action) {
    co_await Engine::WaitForFixedUpdate{};
    RunIfSet(action);
}

Routine FramesRoutine(int count, BaseSceneObject::Action action) {
    for (int counter = 0; counter < count; ++counter) co_await Engine::WaitForNextFrame{};
    RunIfSet(action);
}

Routine InitializeRoutine(std::function<bool()> isReady, BaseSceneObject::Action action) {
    while (!isReady()) co_await Engine::WaitForNextFrame{};
    RunIfSet(action);
}

}  // namespace

BaseSceneObject::~BaseSceneObject() {
    Unsubscribe();
}

void BaseSceneObject::Awake() {
    if (Engine::Animator* animator = ThisAnimationController()) animator->logWarnings = false;
    // Without this flag a second Awake would list the instance twice, and it would hear each mark
    // twice.
    if (!_subscribed) {
        MarkHandlers::Add(this);
        _subscribed = true;
    }
}

void BaseSceneObject::OnDestroy() {
    Unsubscribe();
}

void BaseSceneObject::Unsubscribe() {
    // Makes the second call harmless when OnDestroy has already run before the destructor.
    if (!_subscribed) return;
    MarkHandlers::Remove(this);
    _subscribed = false;
}

void BaseSceneObject::Trigger(TriggerMark mark) {
    // Handlers may create or destroy instances while the loop runs. The snapshot keeps the
    // iteration valid, and an instance added meanwhile first hears the next mark.
    std::shared_ptr<const MarkHandlers::List> handlers = MarkHandlers::Snapshot();
    for (const Engine::Ref<BaseSceneObject>& handler : *handlers) {
        if (BaseSceneObject* live = handler.Get()) live->OnMarkTriggered(mark);
    }
}

// The routine already holds its own copy of the action. If the helpers moved the action into it
// instead, the inactive path would find an empty one and run nothing.
Coroutine BaseSceneObject::StartOrRunNow(Routine routine, Action& action) {
    Engine::GameObject* owner = gameObject();
    if (!owner || !owner->activeInHierarchy()) {
        RunIfSet(action);
        return {};
    }
    return StartCoroutine(std::move(routine));
}

// The routine is built before the activity test, so the action is moved only when it will run there.
Coroutine BaseSceneObject::Call(float seconds, Action action) {
    return StartOrRunNow(CallRoutine(seconds, action), action);
}
Coroutine BaseSceneObject::OnNextFrame(Action action) {
    return StartOrRunNow(NextFrameRoutine(action), action);
}
Coroutine BaseSceneObject::OnEndOfFrame(Action action) {
    return StartOrRunNow(EndOfFrameRoutine(action), action);
}
Coroutine BaseSceneObject::OnPhysicsStep(Action action) {
    return StartOrRunNow(PhysicsStepRoutine(action), action);
}
Coroutine BaseSceneObject::WaitForFrames(int count, Action action) {
    return StartOrRunNow(FramesRoutine(count, action), action);
}

// Unlike the other helpers, this one drops the action on an inactive object, because running it
// early would break the rule that isReady has answered true first.
void BaseSceneObject::WaitingForInitialize(std::function<bool()> isReady, Action action) {
    if (!isReady) {
        Utils::BrimlowLog::LogWarning("WaitingForInitialize on " + name() + ": nothing to wait for");
        return;
    }
    if (isReady()) {
        RunIfSet(action);
        return;
    }
    if (!isActiveAndEnabled()) return;  // no routine can run here, and the object is not ready
    StartCoroutine(InitializeRoutine(std::move(isReady), std::move(action)));
}

void BaseSceneObject::LogWaitedReference(const Engine::Object* object) {
    Utils::BrimlowLog::Log(object);
}

}  // namespace Brimlow::Gui
