/*
 * Walks a fractional cursor, kept by the caller between calls, through a clip and adds
 * interpolated samples to the buffer, with WrapCursor run before the first frame and after each
 * step so that the index stays inside the clip.
 */
#include "engine/audio/ClipRenderer.h"

#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

// Brings a cursor that reached the end back into the clip; false when it may not wrap.
bool WrapCursor(double& cursor, double end, bool loop) {
    if (cursor < end) return true;
    if (!loop) {
        cursor = end;
        return false;
    }
    // fmod keeps the overshoot, so the loop stays in phase: at length 4, a cursor of 4.5 resumes
    // at 0.5.
    cursor = std::fmod(cursor, end);
    return true;
}

}  // namespace

bool RenderClip(const AudioClip& clip, double& cursor, double step, bool loop, float gain, float* out, int frames) {
    const std::size_t length = clip.samples();
    const double end = static_cast<double>(length);
    if (!WrapCursor(cursor, end, loop)) return false;
    if (gain == 0.0f) {
        cursor += step * frames;
        return WrapCursor(cursor, end, loop);
    }
    const float* data = clip.data().data();
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    for (int frame = 0; frame < frames; ++frame) {
        const auto index = static_cast<std::size_t>(cursor);
        const auto fraction = static_cast<float>(cursor - static_cast<double>(index));
        std::size_t next = index + 1;
        // The last frame blends toward the first when looping, and otherwise holds its own value
        // instead of reading past the data.
        if (next == length) next = loop ? 0 : index;
        const float* a = data + index * channels;
        const float* b = data + next * channels;
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        out[2 * frame] += left * gain;
        out[2 * frame + 1] += right * gain;
        cursor += step;
        if (!WrapCursor(cursor, end, loop)) return false;
    }
    return true;
}

}  // namespace Engine
