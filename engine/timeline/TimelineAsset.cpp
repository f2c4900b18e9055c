/*
 * Builds the timeline's track and output lists and derives from them what playback reads: the
 * duration and one time-ordered marker list. Finish must come last, because it computes both from
 * the tracks and markers present at that moment.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/content/AssetCache.h"

namespace Engine {

const TrackAsset* TimelineAsset::FindTrack(const std::string& name) const {
    for (const auto& t : _tracks) {
        if (t->name() == name) return t.get();
    }
    return nullptr;
}

TrackAsset& TimelineAsset::AddTrack(std::string name, TrackType type) {
    _tracks.push_back(std::make_unique<TrackAsset>(std::move(name), type));
    return *_tracks.back();
}

void TimelineAsset::AddOutput(const TrackAsset& track) {
    // The pointer stays valid as more tracks are added, since each track is allocated on its own
    // and only its owner moves.
    _outputs.push_back(PlayableBinding{track.name(), &track});
}

void TimelineAsset::Finish(double duration) {
    double end = _markerTrack.end();
    for (const auto& t : _tracks) end = std::max(end, t->end());
    _duration = duration >= 0.0 ? duration : end;
    _allMarkers.clear();
    for (const Marker& m : _markerTrack.markers()) _allMarkers.push_back(&m);
    for (const auto& t : _tracks) {
        for (const Marker& m : t->markers()) _allMarkers.push_back(&m);
    }
    // Playback searches this list by bisection, so it must be sorted. Markers at equal times keep
    // their order: the timeline's own first, then track by track.
    std::stable_sort(_allMarkers.begin(), _allMarkers.end(),
                     [](const Marker* a, const Marker* b) { return a->time < b->time; });
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const AssetSource& source) {
    return LoadAsset<TimelineAsset>(source);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Parse(const std::string& text, const std::string& label) {
    return ParseAsset<TimelineAsset>(text, AssetSource::Text(label));
}

}  // namespace Engine
