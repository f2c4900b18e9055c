/*
 * Keeps a track's clips and markers in time order and turns a time into a pose. Both insertions
 * keep their vector sorted, which the binary search in Sample relies on. Apply hands the target's
 * current local pose to Sample, so parts without keys keep their values, then writes position and
 * rotation back.
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

std::uint64_t s_nextTrackId = 1;

}  // namespace

TrackAsset::TrackAsset(std::string name, TrackType type) : _name(std::move(name)), _type(type), _id(s_nextTrackId++) {}

double TrackAsset::end() const {
    double end = 0.0;
    // Clips are ordered by start, not by end, so all are looked at: of clips 0..10 and 2..5 the
    // first ends last.
    for (const TimelineClip& c : _clips) end = std::max(end, c.end());
    for (const Marker& m : _markers) end = std::max(end, m.time);
    return end;
}

void TrackAsset::AddClip(TimelineClip clip) {
    // Goes behind clips with an equal start, so Sample picks the one added last.
    auto at = std::upper_bound(_clips.begin(), _clips.end(), clip.start,
                               [](double t, const TimelineClip& c) { return t < c.start; });
    _clips.insert(at, std::move(clip));
}

void TrackAsset::AddMarker(double time, std::shared_ptr<const SignalAsset> signal) {
    auto at =
        std::upper_bound(_markers.begin(), _markers.end(), time, [](double t, const Marker& m) { return t < m.time; });
    _markers.insert(at, Marker{time, std::move(signal), this});
}

bool TrackAsset::Sample(double time, BonePose& pose) const {
    if (_clips.empty()) return false;
    // The last clip that has started, or the first one before anything has.
    auto after = std::upper_bound(_clips.begin(), _clips.end(), time,
                                  [](double t, const TimelineClip& c) { return t < c.start; });
    const TimelineClip& clip = after == _clips.begin() ? _clips.front() : *(after - 1);
    if (!clip.animation || clip.animation->bones().empty()) return false;
    // A clip starting at 2 and lasting 3 is sampled at 0 for time 1 and at 3 for time 9.
    float local = static_cast<float>(std::clamp(time - clip.start, 0.0, clip.duration));
    clip.animation->bones().front().Sample(local, pose);
    return true;
}

void TrackAsset::Apply(double time, Transform* target) const {
    if (!target) return;
    BonePose pose{target->localPosition(), target->localRotation(), target->localScale()};
    if (Sample(time, pose)) target->SetLocalPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace Engine
