#pragma once
// What a task can co_await, each optionally with a cancellation token:
//   NextFrame(), Frames(n)        resumed on a later frame pass (Frames(0) does not wait)
//   Delay(seconds, kind)          once that much scaled or real time has passed (<= 0: no wait)
//   WaitUntil(predicate)          checked now, then once a pass
//   WaitFor(operation)            until the operation is done (an HttpRequest, an IAsyncOperation)
//   FirstValue(stream)            the stream's first value (its error is rethrown)
//   a Task                        see Task.h
// A cancelled token ends the wait at once with TaskCanceled thrown inside the task.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/rx/Observable.h"
#include "engine/rx/TimeKind.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine::Tasks {

// Common awaiter steps: a cancelled token or an already settled wait does not suspend.
class Wait : public WaitNode {
public:
    bool await_ready() { return _token.IsCancellationRequested() || Settled(); }
    bool await_suspend(coro::coroutine_handle<> handle) { return Suspend(handle, _token); }
    void await_resume() const {
        _token.ThrowIfCancellationRequested();
        ThrowIfCanceled();
    }

protected:
    explicit Wait(CancellationToken token) : _token(std::move(token)) {}
    virtual bool Settled() { return false; }
    CancellationToken _token;
};

class FrameWait final : public Wait {
public:
    FrameWait(int frames, CancellationToken token);
    bool Ready(const TimeState& time) override { return time.frameCount >= _resumeFrame; }

protected:
    bool Settled() override { return _frames <= 0; }

private:
    int _frames;
    std::int64_t _resumeFrame;
};

class DelayWait final : public Wait {
public:
    DelayWait(double seconds, TimeKind kind, CancellationToken token);
    bool Ready(const TimeState& time) override;

protected:
    bool Settled() override { return _seconds <= 0.0; }

private:
    double _seconds;
    TimeKind _kind;
    double _until;
};

class ConditionWait final : public Wait {
public:
    ConditionWait(std::function<bool()> predicate, CancellationToken token)
        : Wait(std::move(token)), _predicate(std::move(predicate)) {}
    bool Ready(const TimeState&) override { return Settled(); }

protected:
    bool Settled() override { return !_predicate || _predicate(); }

private:
    std::function<bool()> _predicate;
};

template <class T>
class FirstValueWait final : public Wait {
public:
    FirstValueWait(Rx::Observable<T> source, CancellationToken token)
        : Wait(std::move(token)), _source(std::move(source)) {}
    ~FirstValueWait() override {
        _sink->node = nullptr;
        _subscription.Dispose();
    }
    T await_resume() {
        Wait::await_resume();
        if (_error) std::rethrow_exception(_error);
        return std::move(*_value);
    }

protected:
    void Subscribe() override {
        std::shared_ptr<Sink> sink = _sink;
        _subscription = _source.First().Subscribe(
            [sink](const T& value) {
                if (FirstValueWait* node = sink->node) {
                    node->_value.emplace(value);
                    node->Wake();  // the waiting task may finish, and this node go, inside the call
                }
            },
            [sink](const std::exception_ptr& error) {
                if (FirstValueWait* node = sink->node) {
                    node->_error = error;
                    node->Wake();
                }
            });
    }

private:
    struct Sink {
        FirstValueWait* node = nullptr;
    };
    Rx::Observable<T> _source;
    std::shared_ptr<Sink> _sink = std::make_shared<Sink>(Sink{this});
    Rx::Disposable _subscription;
    std::optional<T> _value;
    std::exception_ptr _error;
};

inline FrameWait NextFrame(CancellationToken token = {}) {
    return FrameWait(1, std::move(token));
}
inline FrameWait Frames(int frames, CancellationToken token = {}) {
    return FrameWait(frames, std::move(token));
}
inline DelayWait Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {}) {
    return DelayWait(seconds, kind, std::move(token));
}
inline DelayWait Delay(double seconds, CancellationToken token) {
    return DelayWait(seconds, TimeKind::Scaled, std::move(token));
}
inline ConditionWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return ConditionWait(std::move(predicate), std::move(token));
}
// The operation must outlive the wait; pass a shared_ptr to keep it alive instead.
template <AsyncOperation Op>
ConditionWait WaitFor(const Op& operation, CancellationToken token = {}) {
    return ConditionWait([&operation] { return OperationDone(operation); }, std::move(token));
}
template <AsyncOperation Op>
ConditionWait WaitFor(std::shared_ptr<Op> operation, CancellationToken token = {}) {
    return ConditionWait([operation] { return !operation || OperationDone(*operation); }, std::move(token));
}
template <class Stream>
auto FirstValue(const Stream& stream, CancellationToken token = {}) {
    using T = typename std::decay_t<decltype(stream.AsObservable())>::ValueType;
    return FirstValueWait<T>(stream.AsObservable(), std::move(token));
}

}  // namespace Engine::Tasks
