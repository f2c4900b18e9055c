#pragma once
// Stream helpers: a button's clicks with repeated taps dropped, scenarios subscribed to a
// stream, and a time span awaited inside a task.

#include <chrono>
#include <memory>

#include "common/core/Scenario.h"
#include "engine/rx/Observable.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/controls/Button.h"

namespace Quillon::Common::Extensions {

class IObservableExtensions {
public:
    // Seconds of scaled time during which further clicks are dropped after one passes.
    static constexpr double ThrottledClickSeconds = 0.5;

    // The button's clicks, the first passed and any further one dropped for ThrottledClickSeconds.
    // Subscribing adds a listener to the button; disposing removes it (if the button still lives).
    static Engine::Rx::Observable<Engine::Rx::Unit> OnThrottledClickAsObservable(Engine::Button* button);

    // Subscribes scenario->Run to the source; the scenario must outlive the subscription.
    template <class Source, class T>
    static Engine::Rx::Disposable SubscribeScenario(const Source& source, std::shared_ptr<Scenario<T>> scenario) {
        if (!scenario) return {};
        return source.Subscribe([scenario](const T& args) { scenario->Run(args); });
    }
};

class TimeSpanExtension {
public:
    // co_await TimeSpanExtension::GetAwaiter(std::chrono::milliseconds(250)) inside a task: ends
    // once that much scaled time has passed (at once for zero or less).
    template <class Rep, class Period>
    static Engine::Tasks::DelayWait GetAwaiter(std::chrono::duration<Rep, Period> span) {
        return Engine::Tasks::Delay(std::chrono::duration<double>(span).count());
    }
};

}  // namespace Quillon::Common::Extensions
