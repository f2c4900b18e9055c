#pragma once
// When a clock-driven thing is due. The clocks are sums of frame times in double, and such a sum
// misses the time it aims at by a rounding error (30 x 1/30 s is 0.9999999999999999 s), so every
// wait, timer, tween, timeline, clip and delayed destruction compares through these: all of them
// land on the same frame.

namespace Engine {

// Seconds a clock may fall short of a due time and still reach it: far above the rounding of
// summed frame times, far below any frame.
inline constexpr double kClockTolerance = 1e-9;

// Whether a clock at `now` seconds has reached `due`.
constexpr bool ClockReached(double now, double due) {
    return now + kClockTolerance >= due;
}

// Whether a clock moving from `from` to `to` this frame reaches `at` now (and had not before).
constexpr bool ClockPasses(double from, double to, double at) {
    return ClockReached(to, at) && !ClockReached(from, at);
}

}  // namespace Engine
