/*
 * Keeps the started routines in a list and resumes those whose wait is over at each phase of the
 * frame. A routine's first step runs inside Start; later steps come from Resume, which finds the
 * innermost child and tests its wait. Ending a routine has two stages: it is marked stopped and
 * its coroutine frame destroyed, then its entry is removed by Compact. Removal waits until no pass
 * is under way, because passes and steps address entries by index.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/ClockDue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (owner ? owner->gameObject()->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    Entry entry;
    entry.id = _nextId++;
    entry.owner = owner;
    entry.root = routine.Release();
    _entries.push_back(std::move(entry));
    // Copied before the step, which may start further routines and reallocate the list.
    Coroutine handle{_entries.back().id};
    // A routine may call Start from within its own step; the depth count leaves compaction to the
    // outermost pass.
    ++_passDepth;
    Step(_entries.size() - 1);
    --_passDepth;
    if (_passDepth == 0) Compact();
    return handle;  // a routine that already finished keeps its id; IsRunning tells
}

void RoutineScheduler::Stop(Coroutine routine) {
    for (Entry& e : _entries) {
        if (e.id == routine.id && !e.stopped) {
            e.stopped = true;
            // A coroutine that is running cannot be destroyed. When a routine stops itself, or is
            // stopped by one it is starting, Step destroys it after control comes back.
            if (!IsExecuting(e.id)) Finish(e);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (Entry& e : _entries) {
        if (!e.stopped && e.owner.Raw() == owner) {
            e.stopped = true;
            if (!IsExecuting(e.id)) Finish(e);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (Entry& e : _entries) {
        e.stopped = true;
        Finish(e);
    }
    _entries.clear();
}

bool RoutineScheduler::IsRunning(Coroutine routine) const {
    for (const Entry& e : _entries) {
        if (e.id == routine.id) return !e.stopped;
    }
    return false;
}

std::size_t RoutineScheduler::Count() const {
    // Stopped entries can stay in the list until the next compaction, so they are left out.
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

Routine::Wait RoutineScheduler::MakeWait(WaitKind kind, double seconds, int frames) const {
    Routine::Wait w;
    w.kind = kind;
    switch (kind) {
        case WaitKind::Frames:
            // At frame 10, a wait of 3 frames is due at frame 13; 0 or less counts as 1 and is due
            // at frame 11.
            w.frame = _time.frameCount + std::max(frames, 1);
            break;
        case WaitKind::FixedUpdate:
            // Counts fixed steps rather than frames, as one frame may hold several steps or none.
            w.frame = _time.fixedStepsCompleted;
            break;
        case WaitKind::Seconds:
            w.frame = _time.frameCount;
            w.until = _time.time + seconds;
            break;
        case WaitKind::Realtime:
            w.frame = _time.frameCount;
            w.until = _time.realtimeSinceStartup + seconds;
            break;
        default:
            w.frame = _time.frameCount;
            break;
    }
    return w;
}

bool RoutineScheduler::Ready(const Routine::Wait& w, RoutinePhase phase) const {
    switch (w.kind) {
        case WaitKind::EndOfFrame:
            return phase == RoutinePhase::EndOfFrame;
        case WaitKind::FixedUpdate:
            return phase == RoutinePhase::FixedStep && _time.fixedStepsCompleted > w.frame;
        case WaitKind::None:
            return phase == RoutinePhase::Frame;
        default:
            break;
    }
    if (phase != RoutinePhase::Frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return _time.frameCount > w.frame;
        case WaitKind::Frames:
            return _time.frameCount >= w.frame;
        case WaitKind::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame.
            return _time.frameCount > w.frame && ClockReached(_time.time, w.until);
        case WaitKind::Realtime:
            return _time.frameCount > w.frame && ClockReached(_time.realtimeSinceStartup, w.until);
        case WaitKind::Condition:
            // WaitUntil resumes when the predicate gives true and WaitWhile, with whileTrue set,
            // when it gives false. An empty predicate is never ready.
            return _time.frameCount > w.frame && w.predicate && (w.predicate() != w.whileTrue);
        case WaitKind::Started:
            // There is no frame test here: if the awaited routine ends earlier in the same pass,
            // this one resumes in that pass. An id no longer listed counts as ended.
            return !IsRunning(Coroutine{w.started});
        default:
            return false;
    }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    ++_passDepth;
    std::size_t count = _entries.size();  // routines started during the pass ran their first step already
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.stopped) continue;
        // Only the owner's existence is checked here; its being active matters in Start alone.
        if (!e.owner) {
            e.stopped = true;
            Finish(e);
            continue;
        }
        // The root is suspended inside its child, so the innermost routine is the one to test and
        // resume.
        Routine::Handle leaf = e.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (Ready(leaf.promise().wait, phase)) Step(i);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Step(std::size_t index) {
    Routine::Handle leaf = _entries[index].root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    // A stack, since a step can start another routine whose first step runs nested in this one.
    _executing.push_back(_entries[index].id);
    leaf.resume();
    _executing.pop_back();
    Entry& e = _entries[index];  // the vector may have grown during the step
    if (e.stopped || e.root.done() || e.root.promise().faulted) {
        e.stopped = true;
        Finish(e);
    }
}

bool RoutineScheduler::IsExecuting(std::uint32_t id) const {
    return std::find(_executing.begin(), _executing.end(), id) != _executing.end();
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.root) {
        // Destroying the root is enough: each suspended caller's ChildAwaiter destroys the routine
        // it awaits.
        e.root.destroy();
        e.root = {};
    }
}

void RoutineScheduler::Compact() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.stopped; }),
                   _entries.end());
}

}  // namespace Engine
