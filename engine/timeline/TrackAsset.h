#pragma once
// One track of a timeline: an animation track (clips of position and rotation keys for the
// object bound to it) or a signal track, and the markers it carries, sorted by time (ties keep
// their authored order). Outside its clips an animation track holds the nearest pose: the first
// clip's start before it, a clip's end after it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/timeline/SignalAsset.h"

namespace Engine {

class Transform;

enum class TrackType { Animation, Signal };

struct TimelineClip {
    double start = 0.0;                              // seconds on the timeline
    double duration = 0.0;                           // seconds
    std::shared_ptr<const AnimationClip> animation;  // one bone track, path "": the bound object
    double end() const { return start + duration; }
};

class TrackAsset {
public:
    TrackAsset(std::string name, TrackType type);
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    const std::string& name() const { return _name; }
    TrackType type() const { return _type; }
    // Unique among all tracks ever made: what bindings are keyed by.
    std::uint64_t id() const { return _id; }
    const std::vector<TimelineClip>& clips() const { return _clips; }
    const std::vector<Marker>& markers() const { return _markers; }
    // The end of the last clip or marker, seconds.
    double end() const;

    // Clips are kept ordered by start; markers by time.
    void AddClip(TimelineClip clip);
    void AddMarker(double time, std::shared_ptr<const SignalAsset> signal);

    // Sets the local pose of `target` to the track's pose at `time` seconds (nothing without clips).
    void Apply(double time, Transform* target) const;
    // The track's pose at `time` seconds written over `pose` (position and rotation; what the keys
    // leave out stays). False, with `pose` untouched, for a track without keyed clips.
    bool Sample(double time, BonePose& pose) const;

private:
    std::string _name;
    TrackType _type;
    std::uint64_t _id;
    std::vector<TimelineClip> _clips;
    std::vector<Marker> _markers;
};

}  // namespace Engine
