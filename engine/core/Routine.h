#pragma once
// Step-wise routines: C++20 coroutines owned by a Behaviour and resumed by the frame loop.
//
//   Routine Blink(Renderer* r) {
//       r->SetEnabled(false);
//       co_await WaitForSeconds{0.1f};
//       r->SetEnabled(true);
//   }
//   StartCoroutine(Blink(r));   // the first step runs inside this call
//
// A routine may co_await: WaitForNextFrame, WaitForFrames{n}, WaitForSeconds{s} (scaled time),
// WaitForSecondsRealtime{s}, WaitForEndOfFrame, WaitForFixedUpdate, WaitUntil{pred},
// WaitWhile{pred}, another Routine (runs it to its end, as a call) or a started Coroutine.
// Frame waits resume no earlier than the next frame. An exception inside a routine is logged at
// Exception severity and stops that routine.

#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"

namespace Engine {

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Frames,
    Seconds,
    Realtime,
    EndOfFrame,
    FixedUpdate,
    Condition,
    Child,
    Started
};

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForFrames {
    int frames = 1;
};
struct WaitForSeconds {
    float seconds = 0.0f;  // scaled seconds
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;  // real seconds, unaffected by the time scale
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A handle to a started routine; empty when the start was refused. Compare to test identity.
struct Coroutine {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine, Coroutine) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        std::int64_t frame = 0;  // frame counter when the wait began, or the frame to wait for
        double until = 0.0;      // scaled or real time to wait for
        std::function<bool()> predicate;
        bool whileTrue = false;  // WaitWhile: resume once the predicate turns false
        std::uint32_t started = 0;
    };

    struct promise_type {
        Wait wait;
        Handle child;   // routine this one awaits, run as a call
        Handle parent;  // routine awaiting this one
        bool faulted = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) { promise->wait = std::move(wait); }
            void await_resume() { promise->wait = Wait{}; }
        };
        // Owns the awaited routine's frame: destroying the caller destroys the callee too.
        struct ChildAwaiter {
            Handle child;
            explicit ChildAwaiter(Handle h) : child(h) {}
            ChildAwaiter(ChildAwaiter&& o) noexcept : child(o.child) { o.child = {}; }
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return !child || child.done(); }
            coro::coroutine_handle<> await_suspend(Handle parent);
            void await_resume();
        };

        WaitAwaiter await_transform(WaitForNextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(WaitForFrames w);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(Coroutine started);
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

}  // namespace Engine
