#pragma once
// Runs timed and per-frame work of the reactive streams on the frame loop: on
// FrameStage::Timers, right after the routines (so after every behaviour's Update).
// A timer fires on the first pass at which its clock has reached the due time; timers due on the
// same pass fire in the order they were scheduled. Work added during a pass runs on a later pass.

#include <functional>
#include <memory>

#include "engine/core/SafeList.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/TimeKind.h"

namespace Engine {
class Runtime;
}

namespace Engine::Rx {

class FrameScheduler {
public:
    explicit FrameScheduler(Runtime& runtime);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // The running engine's scheduler; null (with an error logged) when no engine runs.
    static FrameScheduler* Current();

    // Runs `action` once after `seconds` on the given clock; disposing the handle cancels it.
    Disposable Schedule(double seconds, TimeKind kind, std::function<void()> action);
    // Runs `action` on every pass from the next frame's on until the handle is disposed.
    Disposable EveryFrame(std::function<void()> action);

    double Now(TimeKind kind) const;
    std::size_t PendingCount() const { return _items->Count(); }

private:
    struct Item {
        bool everyFrame = false;
        TimeKind kind = TimeKind::Scaled;
        double due = 0.0;             // clock seconds, for a timer
        std::int64_t firstFrame = 0;  // the first frame of a per-frame item
        std::function<void()> action;
    };
    using Items = SafeList<Item>;
    Disposable Add(Item item);
    void Tick();

    Runtime& _runtime;
    std::shared_ptr<Items> _items = std::make_shared<Items>();
    std::uint32_t _hook = 0;
};

}  // namespace Engine::Rx
