#pragma once
// The receiving end of a stream: values, then at most one of error or completion.
// Observers made from callbacks catch what a callback throws and log it at Exception severity,
// so one faulty handler cannot stop the others or the frame.

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine::Rx {

// The value of streams that carry no data (commands without a payload, timers).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(const std::exception_ptr& error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

// An error value for OnError.
inline std::exception_ptr MakeError(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Logs a failure that no observer handled (a callback that threw, an error nobody listens to).
void ReportUnhandled(const std::exception_ptr& error, const char* where);

template <class T>
class CallbackObserver final : public IObserver<T> {
public:
    CallbackObserver(std::function<void(const T&)> onNext, std::function<void(const std::exception_ptr&)> onError,
                     std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (_onNext) Guard([&] { _onNext(value); }, "an OnNext handler");
    }
    void OnError(const std::exception_ptr& error) override {
        if (_onError) {
            Guard([&] { _onError(error); }, "an OnError handler");
        } else {
            ReportUnhandled(error, "a stream without an error handler");
        }
    }
    void OnCompleted() override {
        if (_onCompleted) Guard([&] { _onCompleted(); }, "an OnCompleted handler");
    }

private:
    template <class F>
    static void Guard(F&& fn, const char* where) {
        try {
            fn();
        } catch (...) {
            ReportUnhandled(std::current_exception(), where);
        }
    }
    std::function<void(const T&)> _onNext;
    std::function<void(const std::exception_ptr&)> _onError;
    std::function<void()> _onCompleted;
};

// An observer from callbacks; for Unit streams the value callback may take no argument.
template <class T, class F>
ObserverPtr<T> MakeObserver(F&& onNext, std::function<void(const std::exception_ptr&)> onError = {},
                            std::function<void()> onCompleted = {}) {
    std::function<void(const T&)> next;
    if constexpr (std::is_invocable_v<F, const T&>) {
        next = std::forward<F>(onNext);
    } else {
        static_assert(std::is_invocable_v<F>, "a value callback takes the value (or nothing, for Unit streams)");
        next = [fn = std::forward<F>(onNext)](const T&) { fn(); };
    }
    return std::make_shared<CallbackObserver<T>>(std::move(next), std::move(onError), std::move(onCompleted));
}

}  // namespace Engine::Rx
