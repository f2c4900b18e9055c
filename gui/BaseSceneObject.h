#pragma once
// Base of the framework's scripted components (the canvas-group base and through it every
// window controller). It offers cached sibling accessors, a process-wide broadcast of
// TriggerMark signals that every live instance hears through OnMarkTriggered, and timing
// helpers that run an action after a delay, on the next frame, at the end of the frame, at the
// next physics step or after a number of frames.
//
// Invariant: an instance is subscribed to the broadcast from Awake to OnDestroy (or its
// destruction, whichever comes first). Timing routines belong to this component: disabling or
// destroying it stops them and their actions never run.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "gui/SceneObjectAccessors.h"
#include "gui/TriggerMark.h"

namespace Brimlow::Gui {

class BaseSceneObject : public SceneObjectAccessors<Engine::Behaviour> {
public:
    using Action = std::function<void()>;

    ~BaseSceneObject() override;

    Engine::Rigidbody* ThisPhysicsBody() { return _physicsBody.Get(*this); }

    // Calls OnMarkTriggered(mark) on every live instance, in subscription order, the caller included.
    static void Trigger(TriggerMark mark);

protected:
    BaseSceneObject() = default;
    BaseSceneObject(const BaseSceneObject& other) : SceneObjectAccessors(other) {}

    // Subclasses that override these call the base.
    void Awake() override;
    void OnDestroy() override;
    virtual void OnMarkTriggered(TriggerMark) {}

    // Each helper runs the action at once, and returns an empty handle, when this component's
    // object is inactive in the hierarchy (no routine can run there). An empty action is skipped.
    // After one frame, then `seconds` of scaled game time (the next frame at the earliest).
    Engine::Coroutine Call(float seconds, Action action);
    // At the end of the next frame, after it has been rendered.
    Engine::Coroutine OnNextFrame(Action action);
    // At the end of the current frame.
    Engine::Coroutine OnEndOfFrame(Action action);
    // At the next physics step.
    Engine::Coroutine OnPhysicsStep(Action action);
    // After `count` frames; with 0 or less, inside this call.
    Engine::Coroutine WaitForFrames(int count, Action action);
    // Runs the action on the first frame check at which `isReady` answers true (checked inside
    // this call first). Nothing waits for an empty predicate.
    void WaitingForInitialize(std::function<bool()> isReady, Action action);
    // Waits for a reference that is filled in later: `slot` is read again at every check, so it
    // must outlive this component's routine (a field of the caller). Logs the reference first.
    template <class T>
    void WaitingForInitialize(const Engine::Ref<T>& slot, Action action) {
        LogWaitedReference(slot.Get());
        WaitingForInitialize([&slot] { return static_cast<bool>(slot); }, std::move(action));
    }
    // A temporary could never be filled in: refused at compile time.
    template <class T>
    void WaitingForInitialize(Engine::Ref<T>&& slot, Action action) = delete;

private:
    Engine::Coroutine StartOrRunNow(Engine::Routine routine, Action& action);
    static void LogWaitedReference(const Engine::Object* object);
    void Unsubscribe();

    CachedComponent<Engine::Rigidbody> _physicsBody;
    bool _subscribed = false;
};

}  // namespace Brimlow::Gui
