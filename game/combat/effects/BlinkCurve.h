#pragma once
// The shared countdown and shape of a flash (hit blink, damage overlay, crosshair pulse): for a flash of
// `duration` seconds with `remaining` seconds left, the weight of the flash value over the
// resting value. It is 1 until half time and then falls linearly to 0 at the end; the delayed
// form shows nothing for the first half.

#include <algorithm>

namespace Rooftop::Combat {

// 1 - the lerp factor r = clamp(1 - remaining / (duration / 2), 0, 1): 1 at half time, 0 at the end.
inline float FlashWeight(float remaining, float duration) {
    float half = duration * 0.5f;
    if (half <= 0.0f) return 0.0f;
    float r = std::clamp(1.0f - remaining / half, 0.0f, 1.0f);
    return 1.0f - r;
}

// The same, but 0 while at least half the time is left: the flash shows only in its second half.
inline float DelayedFlashWeight(float remaining, float duration) {
    return remaining >= duration * 0.5f ? 0.0f : FlashWeight(remaining, duration);
}

// The countdown of one flash: started (or restarted) with its duration, stepped once a frame.
struct FlashTimer {
    enum class Step { Idle, Ended, Running };
    bool running = false;
    float remaining = 0.0f;  // seconds

    void Start(float duration) {
        running = true;
        remaining = duration;
    }
    // Ended once on the frame after the time ran out (the owner restores its resting value);
    // Running with `remaining` counted down by `dt` before that.
    Step Advance(float dt) {
        if (!running) return Step::Idle;
        if (remaining <= 0.0f) {
            running = false;
            return Step::Ended;
        }
        remaining -= dt;
        return Step::Running;
    }
};

}  // namespace Rooftop::Combat
