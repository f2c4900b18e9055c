/*
 * Wraps a button's click event as a stream and throttles it. The button is held by handle and
 * looked up again on subscribing and on disposal, since it may be destroyed in between; a dead
 * button gets no listener.
 */
#include "common/core/ObservableExtensions.h"

namespace Quillon::Common::Extensions {

using Engine::Rx::Unit;

Engine::Rx::Observable<Unit> IObservableExtensions::OnThrottledClickAsObservable(Engine::Button* button) {
    Engine::Ref<Engine::Button> target(button);
    auto clicks = Engine::Rx::Observable<Unit>::Create([target](const Engine::Rx::ObserverPtr<Unit>& observer) {
        Engine::Button* live = target.Get();
        if (!live) return Engine::Rx::Disposable{};
        auto id = live->onClick.AddListener([observer] { observer->OnNext(Unit{}); });
        return Engine::Rx::Disposable::Create([target, id] {
            if (Engine::Button* still = target.Get()) still->onClick.RemoveListener(id);
        });
    });
    return clicks.ThrottleFirst(ThrottledClickSeconds);
}

}  // namespace Quillon::Common::Extensions
