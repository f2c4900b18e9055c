#pragma once
// The helicopter's flight. The intro flight (shared by all levels) plays on the main director
// with the engine's own playback and reports its end; the level's flight is then taken over and
// advanced by hand, after all per-frame updates, from one signal marker to the next. The markers
// script the level: stops, zombie releases, waiting loops and the end. The bot population tells
// the timeline when a building is cleared and when the level is won; GameManager when it is lost.
// A building's clearance lets the flight pass that building's stop or leave its loop; reaching the
// next "SpawnZombies" forgets it, so it never carries over to the next building.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {
class TrackAsset;
class TimelineAsset;
}  // namespace Engine

namespace Rooftop::Flow {

struct LevelsConfig;

// The payload of "TimelineMarkerComplete"; the marker's signal name is the enumerator's name.
enum class SignalType : int { StopHelicopter = 0, SpawnZombies = 1, LoopStart = 2, LoopEnd = 3, LevelComplete = 4 };
// The kind of a signal name; false for a name that is none of the five.
bool SignalTypeFromName(const std::string& name, SignalType& type);
const char* SignalTypeName(SignalType type);

class TimelineManager : public Engine::Behaviour {
public:
    static inline const std::string Start_Timeline_Complete_Event = "StartTimelineComplete";
    static inline const std::string Timeline_Marker_Complete_Event = "TimelineMarkerComplete";

    TimelineManager() = default;
    ~TimelineManager() override;

    // Authored references.
    Engine::Ref<Engine::PlayableDirector> MainDirector;
    Engine::Ref<Engine::Transform> PlayerRig;                 // the helicopter and player rig the flights move
    std::shared_ptr<const Engine::TimelineAsset> StartLevel;  // the intro flight
    std::shared_ptr<LevelsConfig> Levels;                     // finish time and loop speed-up

    // Cues the intro at its start (first frame shown) and clears the flight state.
    void SetStartLevel();
    // Plays the intro from its start with the engine's playback (cueing it first, so that it also
    // plays after a lost level's flight was left where it stood).
    void PlayStartLevel();
    // Takes over a level's flight from its placeholder and heads for the first marker.
    void SetLevelDirector(Engine::PlayableDirector* fakePlayer);
    void PlayToNextMarker();
    // The current building's last zombie started dying: a stop is passed, a loop is left.
    void BuildingComplete();
    // The bot population's win delay ran out: LevelFinishTime later the level is won.
    void OnLevelComplete();
    void GameOver() { _gameOver = true; }
    void SignalReceive() {}

    // Read-outs for the screens, the tests and the validator.
    float Timer() const { return _timer; }
    bool IsPlaying() const { return _isPlaying; }
    bool OnLoop() const { return _onLoop; }
    float Speed() const { return _speed; }
    int CurrentMarker() const { return _currentMarker; }
    int MarkerCount() const { return static_cast<int>(_levelMarkers.size()); }
    bool IsComplete() const { return _isComplete; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The level flight step: after all per-frame updates, so markers see what bots and player did.
    void LateUpdate() override;

private:
    struct LevelMarker {
        float time;
        SignalType type;
        bool known;  // a signal of one of the five kinds; others hold the flight
    };
    // Binds every output of the director's asset to the rig; the last output's track is returned.
    const Engine::TrackAsset* BindOutputs();
    // The intro on the main director at its start, engine playback, and no level flight stepped.
    void CueIntro();
    void CompletionDelay();
    void OnDirectorStopped(Engine::PlayableDirector& director);
    float LevelFinishTime() const;
    float FinishLoopMultiplier() const;

    int _currentMarker = -1;
    const Engine::TrackAsset* _currentLevelTrack = nullptr;
    bool _isPlaying = false;
    float _timer = 0.0f;
    float _loopStartTime = 0.0f;
    bool _onLoop = false;
    bool _heliStopExit = false;
    bool _loopExit = false;
    std::vector<LevelMarker> _levelMarkers;
    float _completeTimer = 0.0f;
    bool _isComplete = false;
    bool _isFinished = false;
    bool _gameOver = false;
    float _speed = 1.0f;

    bool _cueing = false;  // the intro is being cued: its stop is no end
    Engine::PlayableDirector::ListenerId _stoppedListener = 0;
    Engine::Ref<Engine::PlayableDirector> _listenedDirector;
};

}  // namespace Rooftop::Flow
