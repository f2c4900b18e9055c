#pragma once
// The fingers on the screen, frame by frame: turns pointer events into touches with phases and
// slots. Owned by InputSystem; the input journal runs one over a journal to refuse files that
// put more fingers on the screen than it holds.
//
// Phases: a finger down this frame is Began; then Moved (if it moved) or Stationary; a finger
// lifted is Ended for exactly one frame, then gone; Canceled likewise. A finger pressed and
// lifted within one frame is Began this frame and Ended the next. A pointer id pressed again
// after its lift (even in the same frame) is a new finger: every press is a touch of its own.
// Invariant: at most kMaxTouches fingers (ending ones included) at once, so that slot and finger
// look-ups stay bounded however many events a frame brings.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

class TouchTracker {
public:
    // More than any phone reports; a frame that would exceed it ignores the extra presses.
    static constexpr int kMaxTouches = 32;

    // Starts a frame: fingers shown as ended are dropped, the others advance their phase.
    void BeginFrame();
    // Applies a pointer event (others are ignored). False when a press was refused because
    // kMaxTouches fingers are already on the screen.
    bool Apply(const InputEvent& e);
    // The frame's touches, ordered by finger id (slot).
    void Publish(std::vector<Touch>& out) const;

private:
    struct Finger {
        std::int64_t pointer = 0;
        int slot = 0;
        Vector2 position{0.0f};
        Vector2 previous{0.0f};
        TouchPhase phase = TouchPhase::Began;
        bool liftPending = false;  // lifted in the frame it went down: Ended next frame
        bool cancelPending = false;
    };
    // The finger of `pointer` that is still down (not lifted, not ending); null when none.
    Finger* FindPressed(std::int64_t pointer);
    int FreeSlot() const;

    std::vector<Finger> _fingers;
    std::array<bool, kMaxTouches> _slotUsed{};
};

}  // namespace Engine
