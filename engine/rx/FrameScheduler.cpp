/*
 * Keeps timers and per-frame actions in one list and walks it whenever the runtime reaches its
 * Timers stage. Adding an item returns a handle that removes it, and a timer also removes itself
 * as it fires. An exception from an action is reported, and the pass goes on.
 */
#include "engine/rx/FrameScheduler.h"

#include "engine/core/ClockDue.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Observer.h"

namespace Engine::Rx {

FrameScheduler::FrameScheduler(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(FrameStage::Timers, [this] { Tick(); });
}

FrameScheduler::~FrameScheduler() {
    _runtime.RemoveHook(_hook);
    _items->Clear();
}

FrameScheduler* FrameScheduler::Current() {
    if (!Runtime::HasCurrent()) {
        Debug::LogError("Timed stream operators need a running engine; nothing was scheduled");
        return nullptr;
    }
    return &Service<FrameScheduler>();
}

double FrameScheduler::Now(TimeKind kind) const {
    return ClockSeconds(_runtime.time(), kind);
}

Disposable FrameScheduler::Schedule(double seconds, TimeKind kind, std::function<void()> action) {
    // The due time is fixed here: 0.5 seconds requested at clock time 2.0 gives 2.5.
    return Add(Item{false, kind, Now(kind) + seconds, 0, std::move(action)});
}

Disposable FrameScheduler::EveryFrame(std::function<void()> action) {
    // From the next frame on, even when added during this frame before its pass.
    return Add(Item{true, TimeKind::Scaled, 0.0, _runtime.time().frameCount + 1, std::move(action)});
}

Disposable FrameScheduler::Add(Item item) {
    Items::Id id = _items->Add(std::move(item));
    // The weak pointer lets a handle outlive the scheduler: once the list is gone, disposing does
    // nothing.
    return Disposable::Create([weak = std::weak_ptr<Items>(_items), id] {
        if (auto items = weak.lock()) items->Remove(id);
    });
}

void FrameScheduler::Tick() {
    std::shared_ptr<Items> items = _items;
    items->ForEach([&](Items::Id id, Item& item) {
        // Per-frame items compare frame numbers, timers compare their own clock with the due time.
        if (item.everyFrame ? _runtime.time().frameCount < item.firstFrame : !ClockReached(Now(item.kind), item.due))
            return;
        if (!item.everyFrame) items->Remove(id);  // kept alive until the pass ends
        try {
            item.action();
        } catch (...) {
            ReportUnhandled(std::current_exception(), "a scheduled stream action");
        }
    });
}

}  // namespace Engine::Rx
