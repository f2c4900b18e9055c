#pragma once
// Plays a TimelineAsset: holds the play position (seconds), advances it on FrameStage::Timeline
// (after Update, the frame's routines and the animation stage) while playing, applies the
// output tracks to the objects bound to them, and tells listeners when markers are passed and
// when playback stops. With wrap mode None it stops at the end, shows the end pose and reports
// the stop exactly once; Hold stays on the end pose playing; Loop starts over. Stop keeps the
// last pose; the next Play starts from initialTime unless a time was set since. Listeners may
// swap the asset and play again from inside the stopped notification.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Time.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode {
    GameTime,          // scaled frame time: a time scale of 0 freezes the director
    UnscaledGameTime,  // real frame time
    Manual             // never advanced by the frame loop: set time and Evaluate by hand
};

class PlayableDirector : public Behaviour {
public:
    using ListenerId = std::uint32_t;

    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);  // authored fields and bindings; playback stopped

    bool playOnAwake = true;  // plays the asset when the object first wakes with one
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0.0;  // seconds Play starts from after a stop

    const std::shared_ptr<const TimelineAsset>& playableAsset() const { return _asset; }
    // A different asset stops the current playback first (which is reported).
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset);

    double time() const { return _time; }
    void SetTime(double seconds);
    double duration() const { return _asset ? _asset->duration() : 0.0; }
    PlayState state() const { return _playing ? PlayState::Playing : PlayState::Paused; }

    void Play();
    void Play(std::shared_ptr<const TimelineAsset> asset);  // from initialTime
    void Pause();                                           // keeps the position; Resume or Play go on from it
    void Resume();                                          // after Pause
    void Stop();                                            // reports the stop when it was playing or paused

    // Applies the output tracks at the current time, now.
    void Evaluate();
    // Applies them at the next evaluation point (this frame's timeline stage, or the next one's).
    void DeferredEvaluate() { _deferredEvaluate = true; }

    // Bindings of tracks to scene objects (a GameObject or a component: its transform is moved).
    void SetGenericBinding(const TrackAsset* track, Object* target);
    Object* GetGenericBinding(const TrackAsset* track) const;
    void ClearGenericBinding(const TrackAsset* track);

    ListenerId AddStoppedListener(std::function<void(PlayableDirector&)> listener) {
        return _stopped.Add(std::move(listener));
    }
    void RemoveStoppedListener(ListenerId id) { _stopped.Remove(id); }
    // Called for each marker that playback passes (not for times set by hand).
    ListenerId AddMarkerListener(std::function<void(PlayableDirector&, const Marker&)> listener) {
        return _markerPassed.Add(std::move(listener));
    }
    void RemoveMarkerListener(ListenerId id) { _markerPassed.Remove(id); }

    // The timeline system's call once a frame.
    void Tick(const TimeState& time);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Advance(double seconds);
    void EmitMarkers(double from, double to, bool includeFrom);
    // Ends playback and tells the listeners (the state is final before they run).
    void StopAndNotify();

    std::shared_ptr<const TimelineAsset> _asset;
    std::unordered_map<std::uint64_t, Ref<Object>> _bindings;  // by track id
    double _time = 0.0;
    bool _playing = false;
    bool _active = false;        // playing or paused; false once stopped
    bool _rewindOnPlay = false;  // the next Play starts from initialTime
    bool _fromStart = false;     // the next advance also emits markers at its starting time
    bool _deferredEvaluate = false;
    std::uint32_t _generation = 0;  // changes whenever playback is restarted, stopped or moved
    ListenerList<PlayableDirector&> _stopped;
    ListenerList<PlayableDirector&, const Marker&> _markerPassed;
};

}  // namespace Engine
