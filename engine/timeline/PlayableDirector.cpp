/*
 * Moves a play position through a timeline and turns each step into poses and marker
 * notifications. Tick feeds frame time to Advance, which sets the position, applies the pose,
 * emits the markers passed and, in wrap mode None, stops at the end. The generation counter links
 * these steps to the public controls: Play, Pause, SetTime and the others bump it, so a step that
 * called a listener can tell that playback was changed under it and give up.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClockDue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/TimelineSystem.h"

namespace Engine {
namespace {

Transform* TransformOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go->transform();
    if (auto* component = dynamic_cast<Component*>(target)) return component->transform();
    return nullptr;
}

}  // namespace

// Listeners are not copied and the playback flags keep their defaults, so a copy of a director
// that is playing at 7 s stands stopped at initialTime.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other),
      playOnAwake(other.playOnAwake),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      initialTime(other.initialTime),
      _asset(other._asset),
      _bindings(other._bindings),
      _time(other.initialTime) {}

void PlayableDirector::Awake() {
    if (playOnAwake && _asset) Play();
}

void PlayableDirector::OnEnable() {
    Service<TimelineSystem>().Add(this);
}

void PlayableDirector::OnDisable() {
    if (auto* system = FindService<TimelineSystem>()) system->Remove(this);
}

void PlayableDirector::RemapReferences(const CloneMap& map) {
    for (auto& [track, target] : _bindings) map.Remap(target);
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (asset == _asset) return;
    if (_active) Stop();
    _asset = std::move(asset);
    ++_generation;
}

void PlayableDirector::SetTime(double seconds) {
    _time = seconds;
    _rewindOnPlay = false;
    ++_generation;
}

void PlayableDirector::Play() {
    if (!_asset) {
        Debug::LogWarning("PlayableDirector on '" + name() + "': Play without a timeline asset");
        return;
    }
    if (_playing) return;
    if (!_active) {
        if (_rewindOnPlay) _time = initialTime;
        // Set only when starting from stopped. After a pause, markers at the current position were
        // already passed and must not be emitted again.
        _fromStart = true;
    }
    _rewindOnPlay = false;
    _active = true;
    _playing = true;
    ++_generation;
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> asset) {
    SetPlayableAsset(std::move(asset));
    // SetTime also clears the rewind flag, so Play keeps this position. _fromStart is set by hand
    // because Play skips that branch while the same asset is still active.
    SetTime(initialTime);
    _fromStart = true;
    _playing = false;  // a running playback of the same asset starts over
    Play();
}

void PlayableDirector::Pause() {
    if (!_playing) return;
    _playing = false;
    ++_generation;
}

void PlayableDirector::Resume() {
    if (!_active || _playing) return;
    _playing = true;
    ++_generation;
}

void PlayableDirector::Stop() {
    if (_active) StopAndNotify();
}

void PlayableDirector::StopAndNotify() {
    // All state is written before the dispatch, since a listener may call Play from inside it; a
    // write afterwards would undo that restart.
    _active = false;
    _playing = false;
    _rewindOnPlay = true;
    ++_generation;
    _stopped.Dispatch(*this);
}

void PlayableDirector::Evaluate() {
    _deferredEvaluate = false;
    if (!_asset) return;
    // Only the sampled time is clamped; _time itself may lie outside the timeline after SetTime.
    double at = std::clamp(_time, 0.0, _asset->duration());
    for (const PlayableBinding& output : _asset->outputs()) {
        const TrackAsset* track = output.sourceObject;
        if (track && track->type() == TrackType::Animation) track->Apply(at, TransformOf(GetGenericBinding(track)));
    }
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* target) {
    if (track) _bindings[track->id()] = target;
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    if (!track) return nullptr;
    auto it = _bindings.find(track->id());
    return it == _bindings.end() ? nullptr : it->second.Get();
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* track) {
    if (track) _bindings.erase(track->id());
}

void PlayableDirector::Tick(const TimeState& time) {
    // Advance evaluates as well, which clears a deferred request, so a playing director does not
    // apply its pose a second time for it.
    if (_playing && timeUpdateMode != DirectorUpdateMode::Manual) {
        // The unrounded frame time: summed over 50 frames, 0.02f falls short of a 1 s flight's end.
        Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? time.unscaledDeltaSeconds : time.deltaSeconds);
    } else if (_deferredEvaluate) {
        Evaluate();
    }
}

void PlayableDirector::Advance(double seconds) {
    const std::uint32_t generation = _generation;
    const double from = _time;
    const bool includeFrom = _fromStart;
    _fromStart = false;
    const double end = duration();
    const double to = from + seconds;
    const bool reachesEnd = ClockReached(to, end);

    if (extrapolationMode == DirectorWrapMode::Loop && end > 0.0 && reachesEnd) {
        // With a 10 s timeline, 9.5 + 1.0 gives 10.5, one whole pass is taken off and 0.5 remains.
        // When the sum falls short of 10 by less than the tolerance, the floor still counts a
        // pass, and max turns the tiny negative rest into 0.
        _time = std::max(0.0, to - end * std::floor((to + kClockTolerance) / end));
        Evaluate();
        EmitMarkers(from, end, includeFrom);  // the rest of this pass, then the start of the next
        if (generation == _generation) EmitMarkers(0.0, _time, true);
        return;
    }
    // Hold stays at the end and comes through here every frame; a marker at the end is not
    // repeated, because includeFrom is false by then.
    _time = extrapolationMode == DirectorWrapMode::Loop || !reachesEnd ? to : end;
    Evaluate();
    EmitMarkers(from, _time, includeFrom);
    if (generation != _generation) return;  // a listener moved, paused or stopped playback
    if (extrapolationMode == DirectorWrapMode::None && reachesEnd) StopAndNotify();
}

void PlayableDirector::EmitMarkers(double from, double to, bool includeFrom) {
    if (_markerPassed.empty()) return;
    const std::shared_ptr<const TimelineAsset> asset = _asset;  // a listener may swap it
    const std::uint32_t generation = _generation;
    const auto& markers = asset->allMarkers();
    // Starts slightly early so that a marker at the starting time is found; the loop then decides
    // whether it counts.
    auto first = std::lower_bound(markers.begin(), markers.end(), from - kClockTolerance,
                                  [](const Marker* m, double t) { return m->time < t; });
    for (auto it = first; it != markers.end() && ClockReached(to, (*it)->time); ++it) {
        // For a marker at 4 s, a step from 3.9 to 4.0 emits it and the step from 4.0 to 4.1 skips
        // it here, unless playback starts at 4.0.
        if (!includeFrom && ClockReached(from, (*it)->time)) continue;
        _markerPassed.Dispatch(*this, **it);
        if (generation != _generation) return;
    }
}

}  // namespace Engine
