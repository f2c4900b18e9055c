#pragma once
// Keeps the started routines of the scene and resumes each when its wait is over. Routines are
// resumed in the order they were started. A routine stopped while it runs is destroyed as soon
// as it suspends (never from inside its own step).

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;
struct TimeState;

enum class RoutinePhase { FixedStep, Frame, EndOfFrame };

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(Coroutine routine);
    void StopAll(const Behaviour* owner);
    void StopEverything();
    bool IsRunning(Coroutine routine) const;
    void Resume(RoutinePhase phase);
    std::size_t Count() const;

    // The wait a routine is given when it awaits something, stamped with the current clocks.
    Routine::Wait MakeWait(WaitKind kind, double seconds = 0.0, int frames = 0) const;

private:
    struct Entry {
        std::uint32_t id = 0;
        Ref<Behaviour> owner;
        Routine::Handle root;
        bool stopped = false;
    };
    bool Ready(const Routine::Wait& wait, RoutinePhase phase) const;
    // Runs one step of the entry; finishes it if it ended, failed or was stopped meanwhile.
    void Step(std::size_t index);
    void Finish(Entry& entry);
    bool IsExecuting(std::uint32_t id) const;
    void Compact();

    const TimeState& _time;
    std::vector<Entry> _entries;
    std::uint32_t _nextId = 1;
    std::vector<std::uint32_t> _executing;  // routines inside a step now (a step may start another)
    int _passDepth = 0;
};

}  // namespace Engine
