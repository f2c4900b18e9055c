#pragma once
// A timeline: a duration, tracks (animation tracks whose clips move a bound object, signal
// tracks), markers on the tracks or on the timeline itself, and the output bindings (the tracks
// a director binds to scene objects). Immutable once shared: directors hold it as
// shared_ptr<const TimelineAsset>. JSON form:
//   { "duration": 12, "signals": ["StopHelicopter", "LevelComplete"],
//     "tracks": [ { "name": "Flight", "type": "Animation",
//                   "clips": [ { "start": 0, "keys": [ { "time": 0, "position": [0, 20, -30], "rotation": [0, 0, 0] },
//                                                      { "time": 4, "position": [0, 20, 0], "rotation": [0, 90, 0] } ]
//                                                      } ],
//                   "markers": [ { "time": 4, "signal": "StopHelicopter" } ] } ],
//     "markers": [ { "time": 12, "signal": "LevelComplete" } ],
//     "outputs": ["Flight"] }
// Key rotations are Euler degrees ("quaternion": [x, y, z, w] also works); keys interpolate
// smoothly unless a clip says "interpolation": "Linear". "duration" defaults to the end of the last
// clip or marker, "outputs" to every animation track, "signals" (when given) lists the only
// signal names markers may use.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetJson.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

// One output of a timeline: the track whose results go to the object bound to it.
struct PlayableBinding {
    std::string streamName;  // the track's name
    const TrackAsset* sourceObject = nullptr;
};

class TimelineAsset {
public:
    TimelineAsset() = default;
    TimelineAsset(const TimelineAsset&) = delete;
    TimelineAsset& operator=(const TimelineAsset&) = delete;

    const std::string& name() const { return _name; }
    double duration() const { return _duration; }  // seconds
    const std::vector<std::unique_ptr<TrackAsset>>& tracks() const { return _tracks; }
    const std::vector<PlayableBinding>& outputs() const { return _outputs; }
    // The timeline's own markers (not on any track).
    const TrackAsset& markerTrack() const { return _markerTrack; }
    // Every marker of the timeline and its tracks, sorted by time.
    const std::vector<const Marker*>& allMarkers() const { return _allMarkers; }
    const TrackAsset* FindTrack(const std::string& name) const;

    // Building in code: add tracks and markers, then Finish (duration < 0: to the last clip or marker).
    void SetName(std::string name) { _name = std::move(name); }
    TrackAsset& AddTrack(std::string name, TrackType type);
    void AddMarker(double time, std::shared_ptr<const SignalAsset> signal) {
        _markerTrack.AddMarker(time, std::move(signal));
    }
    void AddOutput(const TrackAsset& track);
    void Finish(double duration = -1.0);

    // Loading: a content resource ("flights/intro"), a file, or text in hand. Null when invalid.
    static std::shared_ptr<const TimelineAsset> Load(const AssetSource& source);
    static std::shared_ptr<const TimelineAsset> Parse(const std::string& text, const std::string& label);
    // From a value inside a larger document (a level file's flight); faults are named under its
    // path, and any fault answers null.
    static std::shared_ptr<TimelineAsset> FromJson(const JsonField& root, const AssetSource& source);

private:
    std::string _name;
    double _duration = 0.0;
    std::vector<std::unique_ptr<TrackAsset>> _tracks;
    std::vector<PlayableBinding> _outputs;
    TrackAsset _markerTrack{"Markers", TrackType::Signal};
    std::vector<const Marker*> _allMarkers;
};

}  // namespace Engine
