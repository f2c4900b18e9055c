#pragma once
// Resumes waiting tasks on the frame loop, on FrameStage::Tasks, right after the routines and
// the stream timers. Every suspended task is registered here with what it waits for; the
// scheduler owns it while it waits: when the engine shuts down, tasks still waiting are
// destroyed without being resumed (their locals are destroyed, no code after the wait runs).
// Tasks resume in the order they began to wait; a wait begun during a pass is looked at on the next.

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/SafeList.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationToken.h"

namespace Engine {
class Runtime;
}

namespace Engine::Tasks {

class TaskScheduler;

// The part of an awaiter that the scheduler sees; it lives in the waiting task's frame.
// Awaiters are used in place (co_await Delay(...)) and never copied or moved.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

    // Polled once a pass while waiting; true resumes the task.
    virtual bool Ready(const TimeState&) { return false; }
    // Ends the wait now: the task resumes inside this call (or does not suspend at all).
    void Wake();

protected:
    // Registers the suspended task and runs Subscribe(). False (do not suspend) when the wait was
    // settled during Subscribe, or when no engine runs (the wait then counts as cancelled).
    bool Suspend(coro::coroutine_handle<> handle, const CancellationToken& token);
    // Hooks an external completion up; it may call Wake() at once.
    virtual void Subscribe() {}
    // Throws TaskCanceled if the wait was cancelled.
    void ThrowIfCanceled() const;

private:
    friend class TaskScheduler;
    void Leave();

    TaskScheduler* _scheduler = nullptr;
    SafeList<WaitNode*>::Id _id = 0;
    coro::coroutine_handle<> _handle;
    Rx::Disposable _cancelRegistration;
    bool _armed = false, _settledEarly = false, _canceled = false;
};

class TaskScheduler {
public:
    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Tasks waiting now.
    std::size_t WaitingCount() const { return _waiting.Count(); }

private:
    friend class WaitNode;
    SafeList<WaitNode*>::Id Register(WaitNode* node) { return _waiting.Add(node); }
    void Unregister(WaitNode* node);
    void Resume(WaitNode* node);
    void Tick();

    Runtime& _runtime;
    SafeList<WaitNode*> _waiting;
    std::uint32_t _hook = 0;
    bool _tearingDown = false;
};

}  // namespace Engine::Tasks
