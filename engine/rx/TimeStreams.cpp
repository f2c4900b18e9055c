/*
 * Each subscription registers its own callback with the current FrameScheduler and hands back the
 * scheduler's handle as the subscription.
 */
#include "engine/rx/TimeStreams.h"

#include "engine/core/Time.h"

namespace Engine::Rx {

Observable<Unit> Timer(double seconds, TimeKind kind) {
    return Observable<Unit>::Create([seconds, kind](const ObserverPtr<Unit>& observer) {
        FrameScheduler* scheduler = FrameScheduler::Current();
        // Without a current scheduler the subscriber gets an empty subscription and no value,
        // completion or error.
        if (!scheduler) return Disposable::Empty();
        return scheduler->Schedule(seconds, kind, [observer] {
            observer->OnNext(Unit{});
            observer->OnCompleted();
        });
    });
}

Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>::Create([](const ObserverPtr<std::int64_t>& observer) {
        FrameScheduler* scheduler = FrameScheduler::Current();
        if (!scheduler) return Disposable::Empty();
        return scheduler->EveryFrame([observer] { observer->OnNext(Time::frameCount()); });
    });
}

}  // namespace Engine::Rx
