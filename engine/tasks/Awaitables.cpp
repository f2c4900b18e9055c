/*
 * Fixes the end point of frame and time waits when the awaiter is built, not when it is awaited;
 * later passes only compare against it.
 */
#include "engine/tasks/Awaitables.h"

#include "engine/core/ClockDue.h"
#include "engine/core/Runtime.h"

namespace Engine::Tasks {
namespace {

const TimeState* Clocks() {
    return Runtime::HasCurrent() ? &Runtime::Current().time() : nullptr;
}

}  // namespace

FrameWait::FrameWait(int frames, CancellationToken token) : Wait(std::move(token)), _frames(frames) {
    const TimeState* time = Clocks();
    // Built at frame 100, Frames(3) is ready from frame 103; with no current runtime the count
    // starts at 0.
    _resumeFrame = (time ? time->frameCount : 0) + frames;
}

DelayWait::DelayWait(double seconds, TimeKind kind, CancellationToken token)
    : Wait(std::move(token)), _seconds(seconds), _kind(kind) {
    const TimeState* time = Clocks();
    _until = (time ? ClockSeconds(*time, kind) : 0.0) + seconds;
}

bool DelayWait::Ready(const TimeState& time) {
    return ClockReached(ClockSeconds(time, _kind), _until);
}

}  // namespace Engine::Tasks
