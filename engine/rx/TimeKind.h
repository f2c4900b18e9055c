#pragma once
// Which clock a timed operation follows: scaled game time (stops while paused at time scale 0)
// or unscaled real time (the frame loop's injected clock when headless).

#include "engine/core/Time.h"

namespace Engine {

enum class TimeKind { Scaled, Unscaled };

// Seconds since start on that clock.
inline double ClockSeconds(const TimeState& time, TimeKind kind) {
    return kind == TimeKind::Scaled ? time.time : time.unscaledTime;
}
// Seconds of the current frame on that clock.
inline double FrameSeconds(const TimeState& time, TimeKind kind) {
    return kind == TimeKind::Scaled ? time.deltaSeconds : time.unscaledDeltaSeconds;
}

}  // namespace Engine
