/*
 * Holds a clip's timing rules: how playback time becomes clip time, and which events a step of
 * playback crosses. Playback time may run past the clip's length; ClipTime folds or clamps it for
 * sampling, while EventsCrossed works on the unfolded times.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClockDue.h"

namespace Engine {

std::uint8_t BoneTrack::channels() const {
    return static_cast<std::uint8_t>((position.empty() ? 0 : kChannelPosition) |
                                     (rotation.empty() ? 0 : kChannelRotation) | (scale.empty() ? 0 : kChannelScale));
}

void BoneTrack::Sample(float time, BonePose& out) const {
    // Channels without keys leave out as it was, so the caller supplies their values.
    if (!position.empty()) out.position = position.Evaluate(time);
    if (!rotation.empty()) out.rotation = rotation.Evaluate(time);
    if (!scale.empty()) out.scale = scale.Evaluate(time);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0.0f ? length : 1.0f), _loop(loop) {}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places an event after those of equal time, so they fire in the order they were
    // added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

float AnimationClip::ClipTime(double playbackSeconds, bool loop) const {
    if (!loop) return static_cast<float>(std::clamp(playbackSeconds, 0.0, static_cast<double>(_length)));
    double t = std::fmod(playbackSeconds, static_cast<double>(_length));
    // fmod keeps the sign of its input: with a 2 s clip, -0.5 stays -0.5 and becomes 1.5 here.
    if (t < 0.0) t += _length;
    return static_cast<float>(t);
}

void AnimationClip::EventsCrossed(double from, double to, bool loop, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    // A step backwards reports no events.
    if (_events.empty() || to < from) return;
    auto passed = [&](double at) {
        return includeFrom ? ClockReached(at, from) && ClockReached(to, at) : ClockPasses(from, to, at);
    };
    if (!loop) {
        for (const auto& e : _events) {
            if (passed(e.time)) out.push_back(&e);
        }
        return;
    }
    const double len = _length;
    // Each event is tested once per pass, shifted by whole lengths. With a 1 s clip and a step
    // from 0.9 to 2.1, passes 0 to 2 are tried and an event at 0.5 fires once, at 1.5. The
    // tolerance keeps passes whose edge lies right at either end.
    double firstPass = std::floor((from - kClockTolerance) / len);
    double lastPass = std::min(std::floor((to + kClockTolerance) / len), firstPass + 15.0);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const auto& e : _events) {
            if (passed(pass * len + e.time)) out.push_back(&e);
        }
    }
}

}  // namespace Engine
