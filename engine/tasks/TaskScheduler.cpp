/*
 * Parks coroutines and resumes them when a poll succeeds, an outside event calls Wake or the token
 * is cancelled. Suspend registers the node, hooks the token up and runs Subscribe before arming;
 * after that, Tick or Wake leads to Resume. Leave undoes the registrations on each way out, the
 * destructor included.
 */
#include "engine/tasks/TaskScheduler.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine::Tasks {

WaitNode::~WaitNode() {
    Leave();
}

bool WaitNode::Suspend(coro::coroutine_handle<> handle, const CancellationToken& token) {
    if (!Runtime::HasCurrent()) {
        Debug::LogError("A task waited with no engine running; the wait is cancelled");
        _canceled = true;
        return false;
    }
    _handle = handle;
    _scheduler = &Service<TaskScheduler>();
    _id = _scheduler->Register(this);
    _cancelRegistration = token.Register([this] {
        _canceled = true;
        Wake();
    });
    Subscribe();
    if (_settledEarly) {
        Leave();
        return false;
    }
    _armed = true;
    return true;
}

void WaitNode::Wake() {
    // Before Suspend arms the node, its coroutine is still inside await_suspend and must not be
    // resumed. A wake from within Subscribe is only noted, and Suspend then returns false.
    if (!_armed) {
        _settledEarly = true;
        return;
    }
    if (_scheduler) _scheduler->Resume(this);
}

void WaitNode::ThrowIfCanceled() const {
    if (_canceled) throw TaskCanceled();
}

void WaitNode::Leave() {
    _armed = false;
    Rx::Disposable registration = std::exchange(_cancelRegistration, Rx::Disposable{});
    registration.Dispose();
    if (_scheduler) _scheduler->Unregister(this);
    _scheduler = nullptr;
}

TaskScheduler::TaskScheduler(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(FrameStage::Tasks, [this] { Tick(); });
}

TaskScheduler::~TaskScheduler() {
    _runtime.RemoveHook(_hook);
    _tearingDown = true;
    std::vector<coro::coroutine_handle<>> frames;
    _waiting.ForEach([&](auto, WaitNode* node) {
        // With no scheduler set, the node's destructor does not call back here when its frame is
        // destroyed below.
        node->_scheduler = nullptr;
        frames.push_back(node->_handle);
    });
    _waiting.Clear();
    for (coro::coroutine_handle<> frame : frames) frame.destroy();
}

void TaskScheduler::Unregister(WaitNode* node) {
    if (!_tearingDown) _waiting.Remove(node->_id);
}

void TaskScheduler::Resume(WaitNode* node) {
    if (_tearingDown || !node->_armed) return;
    coro::coroutine_handle<> handle = node->_handle;
    // Detach first: resuming may end the co_await expression and destroy the node.
    node->Leave();
    handle.resume();
}

void TaskScheduler::Tick() {
    const TimeState& time = _runtime.time();
    _waiting.ForEach([&](auto, WaitNode* node) {
        if (node->_armed && node->Ready(time)) Resume(node);
    });
}

}  // namespace Engine::Tasks
