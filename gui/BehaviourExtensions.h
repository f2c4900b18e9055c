#pragma once
// One-shot or repeating timers started on any behaviour, in scaled game time or in real time.
// A timer is a BehaviourTimer object: StartBehaviourTimer returns it and StopBehaviourTimer stops
// by it. The timer belongs to the behaviour it was started on and ends with it.
//
// A repeating real-time timer waits at least one frame per cycle, so a delay of 0 or less fires
// once a frame instead of spinning inside one frame.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brimlow::Gui {

class BehaviourTimer {
public:
    using Action = std::function<void()>;

    BehaviourTimer(float delaySeconds, bool repeatable, bool ignoreTimeScale, Action action);

    float delay() const { return _delay; }
    bool repeatable() const { return _repeatable; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    // Real seconds since start-up at which the current real-time cycle began.
    double cycleStart() const { return _cycleStart; }
    // The engine handle while the timer runs on a behaviour; empty before it is started.
    Engine::Coroutine handle() const { return _handle; }

    // The cycles: wait (scaled: one engine wait; real time: frame by frame), run the action, and
    // again when repeatable. The timer object must outlive the routine (callers hold it shared).
    Engine::Routine Run();

private:
    friend class BehaviourExtensions;
    float _delay;
    bool _repeatable;
    bool _ignoreTimeScale;
    Action _action;
    double _cycleStart = 0.0;
    Engine::Coroutine _handle;
};

using BehaviourTimerPtr = std::shared_ptr<BehaviourTimer>;

class BehaviourExtensions {
public:
    // Empty when the behaviour is missing, destroyed or cannot run routines (inactive).
    static BehaviourTimerPtr StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                 BehaviourTimer::Action action);
    static BehaviourTimerPtr StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                 bool repeatable, BehaviourTimer::Action action);
    static BehaviourTimerPtr StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                 bool repeatable, bool ignoreTimeScale, BehaviourTimer::Action action);
    // Components are passed as handles, so a destroyed one reads as empty.
    // Stops the timer on a live behaviour; in every case clears the caller's variable.
    static void StopBehaviourTimer(Engine::Ref<Engine::Behaviour> component, BehaviourTimerPtr& timer);
    // The timer, not started.
    static BehaviourTimerPtr TimerBehaviourRoutine(float delaySeconds, bool repeatable, bool ignoreTimeScale,
                                                   BehaviourTimer::Action action);
    // The component's transform if it is a rectangle transform, else empty.
    static Engine::RectTransform* GetRectangleTransform(const Engine::Component* component);
};

}  // namespace Brimlow::Gui
