/*
 * Implements the coroutine side of routines: what happens when one awaits, finishes or throws.
 * Awaiting a wait type stores a stamped Wait in the promise, which the scheduler polls to decide
 * when to resume. Awaiting another routine links the two promises and jumps straight into the
 * child; its end jumps back to the parent. Only the innermost routine of such a chain is waiting
 * on the clock or a condition.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// The scheduler fills in the current frame and clock, so a wait counts from the moment of the
// co_await. A current Runtime is required.
Routine::Wait Stamp(WaitKind kind, double seconds = 0.0, int frames = 0) {
    return Runtime::Current().routines().MakeWait(kind, seconds, frames);
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A faulted child must not continue its parent, which is marked faulted too; control returns
    // to whoever resumed the chain.
    if (p.parent && !p.faulted) return p.parent;
    return coro::noop_coroutine();
}

// Marking every promise up to the root lets the scheduler, which tests the root alone, see a
// failure deep in the chain.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::Write(LogType::Exception, std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::Write(LogType::Exception, "Routine failed with an unknown exception");
    }
    // The whole chain of callers stops with it.
    for (promise_type* p = this; p; p = p->parent ? &p->parent.promise() : nullptr) p->faulted = true;
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter(child.Release());
}

coro::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
    Handle c = child;
    // Both links are needed: the scheduler follows child down to the routine to resume, and the
    // final awaiter follows parent back up.
    c.promise().parent = parent;
    parent.promise().child = c;
    parent.promise().wait = Wait{};
    parent.promise().wait.kind = WaitKind::Child;
    return c;
}

void Routine::promise_type::ChildAwaiter::await_resume() {
    // The parent link is unset when the child was empty or already done, as await_suspend was then
    // skipped and there is nothing to unlink.
    if (child && child.promise().parent) {
        promise_type& parent = child.promise().parent.promise();
        parent.child = {};
        parent.wait = Wait{};
    }
}

using Awaiter = Routine::promise_type::WaitAwaiter;
Awaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    return {this, Stamp(WaitKind::NextFrame)};
}
Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {this, Stamp(WaitKind::EndOfFrame)};
}
Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return {this, Stamp(WaitKind::FixedUpdate)};
}
Awaiter Routine::promise_type::await_transform(WaitForFrames w) {
    return {this, Stamp(WaitKind::Frames, 0, w.frames)};
}
Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return {this, Stamp(WaitKind::Seconds, w.seconds)};
}
Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {this, Stamp(WaitKind::Realtime, w.seconds)};
}
Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    Wait wait = Stamp(WaitKind::Condition);
    wait.predicate = std::move(w.predicate);
    return {this, std::move(wait)};
}
Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    Wait wait = Stamp(WaitKind::Condition);
    wait.predicate = std::move(w.predicate);
    wait.whileTrue = true;
    return {this, std::move(wait)};
}
Awaiter Routine::promise_type::await_transform(Coroutine started) {
    Wait wait = Stamp(WaitKind::Started);
    wait.started = started.id;
    return {this, std::move(wait)};
}

}  // namespace Engine
