#pragma once
// The mixing kernel: adds a stretch of a clip into an interleaved stereo buffer, resampling by
// linear interpolation (so pitch 2 plays twice as fast and half as long). Mono clips feed both channels.

#include "engine/audio/AudioClip.h"

namespace Engine {

// Adds `frames` output frames of `clip`, scaled by `gain`, into `out` (frames x 2 floats).
// cursor: position in clip frames (fractional when resampling), moved on by `step` clip frames
// per output frame [Limit: step >= 0]. A looping clip wraps; a non-looping one stops at its
// end: the call then answers false and leaves the rest of `out` untouched.
// A zero gain only moves the cursor.
bool RenderClip(const AudioClip& clip, double& cursor, double step, bool loop, float gain, float* out, int frames);

}  // namespace Engine
