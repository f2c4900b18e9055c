/*
 * Settles a task's shared state: sorts an escaped exception into Canceled or Faulted, wakes the
 * awaiting tasks at the end, and reports an unhandled failure at most once.
 */
#include "engine/tasks/Task.h"

#include "engine/rx/Observer.h"

namespace Engine::Tasks {

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) Report();
}

void TaskStateBase::Fail(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TaskCanceled&) {
        // The error stays null here, so a cancelled task is neither rethrown as a failure nor
        // reported.
        status = TaskStatus::Canceled;
        return;
    } catch (...) {
        status = TaskStatus::Faulted;
        error = failure;
    }
    if (forgotten) Report();
}

void TaskStateBase::Forget() {
    forgotten = true;
    if (status == TaskStatus::Faulted && !observed) Report();
}

void TaskStateBase::Finish() {
    continuations.ForEach([](auto, WaitNode* node) { node->Wake(); });
    continuations.Clear();
}

void TaskStateBase::Report() {
    if (_reported) return;
    _reported = true;
    Rx::ReportUnhandled(error, "a task");
}

}  // namespace Engine::Tasks
