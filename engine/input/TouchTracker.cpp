/*
 * Keeps a list of fingers that three steps work on in each frame: BeginFrame retires and ages
 * them, Apply folds in the frame's events, and Publish copies out the result. BeginFrame has to
 * come before the frame's events, because it sets the positions that movement is measured from. A
 * slot stays taken from the press until the BeginFrame after the finger was shown as ended or
 * canceled.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace Engine {

TouchTracker::Finger* TouchTracker::FindPressed(std::int64_t pointer) {
    for (Finger& f : _fingers) {
        // A pending lift counts as ending, so a second press of the same pointer in that frame
        // gets its own entry and slot.
        bool ending =
            f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled || f.liftPending || f.cancelPending;
        if (f.pointer == pointer && !ending) return &f;
    }
    return nullptr;
}

int TouchTracker::FreeSlot() const {
    auto free = std::find(_slotUsed.begin(), _slotUsed.end(), false);
    return free == _slotUsed.end() ? -1 : static_cast<int>(free - _slotUsed.begin());
}

void TouchTracker::BeginFrame() {
    std::erase_if(_fingers, [this](const Finger& f) {
        bool gone = f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
        if (gone) _slotUsed[static_cast<std::size_t>(f.slot)] = false;
        return gone;
    });
    for (Finger& f : _fingers) {
        f.previous = f.position;
        if (f.liftPending || f.cancelPending) {
            f.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            f.liftPending = f.cancelPending = false;
        } else {
            f.phase = TouchPhase::Stationary;
        }
    }
}

bool TouchTracker::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (FindPressed(e.pointer)) return true;  // a repeated down of a held finger
            int slot = FreeSlot();
            if (slot < 0) return false;
            _slotUsed[static_cast<std::size_t>(slot)] = true;
            Finger f;
            f.pointer = e.pointer;
            f.slot = slot;
            f.position = f.previous = e.position;
            _fingers.push_back(f);
            return true;
        }
        case InputEventType::PointerMove: {
            Finger* f = FindPressed(e.pointer);
            if (!f) return true;
            f->position = e.position;
            // A finger in its first frame stays Began even if it moves. One that moves away and
            // back within a later frame stays Moved, with a delta of 0.
            if (f->phase == TouchPhase::Stationary && f->position != f->previous) f->phase = TouchPhase::Moved;
            return true;
        }
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel: {
            bool cancel = e.type == InputEventType::PointerCancel;
            Finger* f = FindPressed(e.pointer);
            if (!f) return true;
            if (!cancel) f->position = e.position;
            // Ending it now would overwrite Began before it was published, so the lift waits for
            // the next BeginFrame.
            if (f->phase == TouchPhase::Began) {
                (cancel ? f->cancelPending : f->liftPending) = true;
            } else {
                f->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            return true;
        }
        default:
            return true;
    }
}

void TouchTracker::Publish(std::vector<Touch>& out) const {
    out.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.slot;
        t.position = f.position;
        t.deltaPosition = f.phase == TouchPhase::Began ? Vector2(0.0f) : f.position - f.previous;
        t.phase = f.phase;
        out.push_back(t);
    }
    // The list is in press order, which can differ from slot order: if slot 0 is freed while slot
    // 1 is held, the next finger takes slot 0 but is stored last.
    std::sort(out.begin(), out.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace Engine
