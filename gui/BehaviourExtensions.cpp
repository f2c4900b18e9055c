/*
 * Starts timers as coroutines on a behaviour and stops them again. The two shorter
 * StartBehaviourTimer overloads fill in defaults and pass on to the longest, which builds the
 * timer, wraps its Run in a routine that shares ownership, and stores the engine handle in the
 * timer. StopBehaviourTimer hands that handle back, so it must be given the behaviour the timer
 * was started on.
 */
#include "gui/BehaviourExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Brimlow::Gui {

BehaviourTimer::BehaviourTimer(float delaySeconds, bool repeatable, bool ignoreTimeScale, Action action)
    : _delay(delaySeconds), _repeatable(repeatable), _ignoreTimeScale(ignoreTimeScale), _action(std::move(action)) {}

Engine::Routine BehaviourTimer::Run() {
    do {
        if (_ignoreTimeScale) {
            // The start is read anew in each cycle, so lateness is not made up: with a delay of 1,
            // a cycle begun at 0 that ends on a frame at 1.02 is followed by one that cannot end
            // before 2.02.
            _cycleStart = Engine::Runtime::Current().time().realtimeSinceStartup;
            // A repeating timer that would not wait at all still yields a frame per cycle.
            bool mustYield = _repeatable && _delay <= 0.0f;
            // With a delay of 0 the time test fails at once, so the flag alone makes a repeating
            // timer suspend. A one-shot timer with that delay goes straight to its action.
            while (mustYield || Engine::Runtime::Current().time().realtimeSinceStartup < _cycleStart + _delay) {
                mustYield = false;
                co_await Engine::WaitForNextFrame{};
            }
        } else {
            co_await Engine::WaitForSeconds{_delay};
        }
        if (_action) _action();
    } while (_repeatable);
}

BehaviourTimerPtr BehaviourExtensions::StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                           BehaviourTimer::Action action) {
    return StartBehaviourTimer(component, delaySeconds, false, false, std::move(action));
}

BehaviourTimerPtr BehaviourExtensions::StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                           bool repeatable, BehaviourTimer::Action action) {
    return StartBehaviourTimer(component, delaySeconds, repeatable, false, std::move(action));
}

BehaviourTimerPtr BehaviourExtensions::StartBehaviourTimer(Engine::Ref<Engine::Behaviour> component, float delaySeconds,
                                                           bool repeatable, bool ignoreTimeScale,
                                                           BehaviourTimer::Action action) {
    Engine::Behaviour* live = component.Get();
    // On an inactive object the action is not run at all, unlike the timing helpers of
    // BaseSceneObject, so callers must handle the null result.
    if (!live || !live->gameObject()->activeInHierarchy()) return nullptr;
    BehaviourTimerPtr timer = TimerBehaviourRoutine(delaySeconds, repeatable, ignoreTimeScale, std::move(action));
    // The routine holds the timer: the caller may drop its pointer and the timer still runs.
    auto run = [](BehaviourTimerPtr self) -> Engine::Routine { co_await self->Run(); };
    // The lambda takes the timer as a parameter because parameters are copied into the coroutine
    // frame, while captures would die with the lambda object.
    timer->_handle = live->StartCoroutine(run(timer));
    return timer;
}

void BehaviourExtensions::StopBehaviourTimer(Engine::Ref<Engine::Behaviour> component, BehaviourTimerPtr& timer) {
    if (!timer) return;
    // The handle is empty for a timer made by TimerBehaviourRoutine and not started.
    if (Engine::Behaviour* live = component.Get(); live && timer->_handle) live->StopCoroutine(timer->_handle);
    timer.reset();
}

BehaviourTimerPtr BehaviourExtensions::TimerBehaviourRoutine(float delaySeconds, bool repeatable, bool ignoreTimeScale,
                                                             BehaviourTimer::Action action) {
    return std::make_shared<BehaviourTimer>(delaySeconds, repeatable, ignoreTimeScale, std::move(action));
}

Engine::RectTransform* BehaviourExtensions::GetRectangleTransform(const Engine::Component* component) {
    return component ? dynamic_cast<Engine::RectTransform*>(component->transform()) : nullptr;
}

}  // namespace Brimlow::Gui
