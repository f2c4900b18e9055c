#pragma once
// Coroutine tasks resumed by the frame loop on the main thread.
//
//   Task<int> CountDown(CancellationToken token) {
//       co_await Delay(1.0f, TimeKind::Scaled, token);
//       co_return 3;
//   }
//   FireAndForget Play() { int n = co_await CountDown({}); ... }
//
// A task starts running inside the call and goes on until its first wait. It ends Succeeded,
// Faulted (an exception escaped it) or Canceled (a wait was cancelled: TaskCanceled).
// Any number of tasks may await one task; each gets a copy of the result, or the same failure.
// A failure is never lost: a forgotten task (FireAndForget, or Task::Forget) logs it at Exception
// severity when it happens, and a failure nobody awaited or read is logged when the last handle goes.

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/SafeList.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine::Tasks {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    ~TaskStateBase();

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;   // someone awaited or read the failure
    bool forgotten = false;  // nobody will: log a failure as it happens
    SafeList<WaitNode*> continuations;

    void Fail(std::exception_ptr failure);
    void Forget();
    // Wakes the awaiting tasks (each resumes inside this call).
    void Finish();

private:
    void Report();
    bool _reported = false;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> result;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
class Task;

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    coro::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> self) noexcept {
            std::shared_ptr<TaskState<T>> keep = self.promise().state;
            self.destroy();  // locals go before anyone awaiting resumes, as after a return
            keep->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->state->result.emplace(std::forward<U>(value));
        this->state->status = TaskStatus::Succeeded;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->status = TaskStatus::Succeeded; }
};

// Awaits a task: resumes when it ends, with its result, its failure or TaskCanceled.
template <class T>
class TaskAwaiter final : public WaitNode {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    ~TaskAwaiter() override {
        if (_state && _continuation) _state->continuations.Remove(_continuation);
    }

    bool await_ready() const noexcept { return !_state || _state->status != TaskStatus::Running; }
    bool await_suspend(coro::coroutine_handle<> handle) { return Suspend(handle, {}); }
    T await_resume() {
        ThrowIfCanceled();
        if (!_state) throw TaskCanceled();
        if (_state->status == TaskStatus::Faulted) {
            _state->observed = true;
            std::rethrow_exception(_state->error);
        }
        if (_state->status == TaskStatus::Canceled) throw TaskCanceled();
        if constexpr (!std::is_void_v<T>) return *_state->result;
    }

protected:
    void Subscribe() override { _continuation = _state->continuations.Add(this); }

private:
    std::shared_ptr<TaskState<T>> _state;
    SafeList<WaitNode*>::Id _continuation = 0;
};

template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;

    // An empty task: awaiting it ends Canceled.
    Task() = default;

    bool valid() const { return static_cast<bool>(_state); }
    TaskStatus status() const { return _state ? _state->status : TaskStatus::Canceled; }
    bool IsCompleted() const { return status() != TaskStatus::Running; }
    // The failure of a Faulted task (this counts as handling it), or null.
    std::exception_ptr exception() const {
        if (!_state) return nullptr;
        _state->observed = true;
        return _state->error;
    }
    // The result of a Succeeded task.
    template <class U = T>
    requires(!std::is_void_v<U>) std::optional<U> Result()
    const { return _state ? _state->result : std::nullopt; }
    // Nobody will await this task: a failure is logged when it happens (or now, if it already has).
    void Forget() const {
        if (_state) _state->Forget();
    }

    TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(_state); }

private:
    friend struct TaskPromise<T>;
    explicit Task(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(state);
}

// A task nobody awaits: its failure is logged at Exception severity, never thrown further.
struct FireAndForget {
    struct promise_type : TaskPromiseBase<void> {
        FireAndForget get_return_object() {
            state->forgotten = true;
            return {};
        }
        void return_void() { state->status = TaskStatus::Succeeded; }
    };
};

}  // namespace Engine::Tasks
