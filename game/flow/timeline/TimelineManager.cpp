/*
 * Drives one director in two modes. For the intro it runs on game time, and the stopped listener
 * turns its end into an event. For a level, SetLevelDirector switches it to manual and copies the
 * flight's markers; LateUpdate then moves _timer towards the current marker, evaluates the
 * director at that time and acts on the marker once it is reached. BuildingComplete and
 * OnLevelComplete do not move the flight themselves: they set the flags and speed that LateUpdate
 * reads.
 */
#include "game/flow/timeline/TimelineManager.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/base/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/city/BackgroundCityManager.h"
#include "game/flow/levels/LevelConfig.h"

namespace Rooftop::Flow {
namespace {

// Indexed by SignalType's value in both conversions, so the order here must match the enumerators.
constexpr const char* kSignalNames[] = {"StopHelicopter", "SpawnZombies", "LoopStart", "LoopEnd", "LevelComplete"};

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The flight markers' log lines, built once: markers are passed in play.
const std::string& EndingLoopLine(bool onLoop, bool loopExit) {
    static const std::array<std::string, 4> lines = [] {
        std::array<std::string, 4> built;
        for (int i = 0; i < 4; ++i) {
            built[i] = std::string("Ending Loop, is on loop: ") + TrueFalse(i & 2) + ", loop exit: " + TrueFalse(i & 1);
        }
        return built;
    }();
    return lines[(onLoop ? 2 : 0) + (loopExit ? 1 : 0)];
}

const std::string& HeliStopLine(bool exitStop) {
    static const std::string lines[2] = {std::string("Heli stop, exit stop: ") + TrueFalse(false),
                                         std::string("Heli stop, exit stop: ") + TrueFalse(true)};
    return lines[exitStop];
}

void StartCityFlyBy(bool start) {
    GameManager* game = GameManager::Instance();
    BackgroundCityManager* city = game ? game->BackgroundCityManager.Get() : nullptr;
    // A scene can be built without the background city, and then there is nothing to animate.
    if (!city) return;
    if (start)
        city->StartBackgroundFlyAnim();
    else
        city->StopBackgroundFlyAnim();
}

}  // namespace

// An unknown name leaves `type` untouched, so the caller's initial value stays.
bool SignalTypeFromName(const std::string& name, SignalType& type) {
    for (int i = 0; i < 5; ++i) {
        if (name == kSignalNames[i]) {
            type = static_cast<SignalType>(i);
            return true;
        }
    }
    return false;
}

const char* SignalTypeName(SignalType type) {
    return kSignalNames[static_cast<int>(type)];
}

TimelineManager::~TimelineManager() = default;

void TimelineManager::OnEnable() {
    if (Engine::PlayableDirector* director = MainDirector.Get()) {
        // Kept apart from MainDirector, so that OnDisable removes the listener from the director
        // it was added to even if MainDirector has been reassigned.
        _listenedDirector = director;
        _stoppedListener = director->AddStoppedListener([this](Engine::PlayableDirector& d) { OnDirectorStopped(d); });
    }
}

void TimelineManager::OnDisable() {
    if (Engine::PlayableDirector* director = _listenedDirector.Get()) director->RemoveStoppedListener(_stoppedListener);
    _listenedDirector = nullptr;
}

void TimelineManager::OnDirectorStopped(Engine::PlayableDirector& director) {
    if (_cueing) return;  // an intro cut short to be cued again has not ended
    // Level flights use the same director, so a stop counts as the intro's end only while the
    // intro is its asset.
    if (StartLevel && director.playableAsset() == StartLevel) {
        EventManager::TriggerEvent(Start_Timeline_Complete_Event);
    }
}

const Engine::TrackAsset* TimelineManager::BindOutputs() {
    Engine::PlayableDirector* director = MainDirector.Get();
    const Engine::TrackAsset* last = nullptr;
    if (!director || !director->playableAsset()) return nullptr;
    for (const Engine::PlayableBinding& output : director->playableAsset()->outputs()) {
        // Outputs that are not animation, or have no source object, stay unbound. With several
        // animation tracks all move the rig, but only the last is returned and supplies a level's
        // markers.
        if (!output.sourceObject || output.sourceObject->type() != Engine::TrackType::Animation) continue;
        last = output.sourceObject;
        director->SetGenericBinding(last, PlayerRig.Get());
    }
    return last;
}

void TimelineManager::SetStartLevel() {
    StartCityFlyBy(true);
    CueIntro();
}

void TimelineManager::CueIntro() {
    if (Engine::PlayableDirector* director = MainDirector.Get()) {
        // A level chosen from the developer overlay during the intro: the running intro stops
        // here, so it does not end later and start the level under the title screen.
        _cueing = true;
        director->Stop();
        // Cleared at once, so that the intro's real end is reported later; the flag covers only
        // listeners that run inside Stop.
        _cueing = false;
        director->timeUpdateMode = Engine::DirectorUpdateMode::GameTime;
        director->extrapolationMode = Engine::DirectorWrapMode::None;
        director->SetPlayableAsset(StartLevel);
        // Binding walks the director's current asset, so it has to follow SetPlayableAsset.
        BindOutputs();
        director->SetTime(0.0);
        director->DeferredEvaluate();
    }
    _timer = 0.0f;
    _onLoop = false;
    _isFinished = false;
    _speed = 1.0f;
    _isPlaying = false;
    // A level flight left behind is no longer stepped.
    _isComplete = false;
    _levelMarkers.clear();
    _currentMarker = -1;
}

void TimelineManager::PlayStartLevel() {
    Engine::PlayableDirector* director = MainDirector.Get();
    // The way back to the title after a loss does not cue the intro: the director would still be
    // stepped by hand on the lost level's flight, and the intro would never end.
    const bool cued = director && director->playableAsset() == StartLevel &&
                      director->timeUpdateMode == Engine::DirectorUpdateMode::GameTime;
    if (director && !cued) CueIntro();
    if (director) director->Play(StartLevel);
    StartCityFlyBy(false);
}

void TimelineManager::SetLevelDirector(Engine::PlayableDirector* fakePlayer) {
    _levelMarkers.clear();
    _currentLevelTrack = nullptr;
    Engine::PlayableDirector* director = MainDirector.Get();
    if (director) {
        director->Stop();
        // From here the engine no longer advances the director; its time moves only when
        // LateUpdate sets it.
        director->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
        // The placeholder only lends its asset. Without one there is no track and no marker, and
        // the flight stays halted.
        director->SetPlayableAsset(fakePlayer ? fakePlayer->playableAsset() : nullptr);
        _currentLevelTrack = BindOutputs();
    }
    if (_currentLevelTrack) {
        for (const Engine::Marker& marker : _currentLevelTrack->markers()) {
            // StopHelicopter is a mere filler until the name is matched; LateUpdate tests `known`
            // before the type. Markers keep the track's order, which must be by time: one earlier
            // than _timer is acted on without any flight to it.
            LevelMarker level{static_cast<float>(marker.time), SignalType::StopHelicopter, false};
            if (marker.signal) level.known = SignalTypeFromName(marker.signal->name(), level.type);
            _levelMarkers.push_back(level);
        }
    }
    _onLoop = _heliStopExit = _loopExit = _gameOver = _isComplete = _isFinished = false;
    _timer = 0.0f;
    _completeTimer = 0.0f;
    _currentMarker = -1;
    _speed = 1.0f;
    // Must follow the resets: the index goes from -1 to 0, and with an empty list 0 < 0 leaves
    // _isPlaying false.
    PlayToNextMarker();
}

void TimelineManager::PlayToNextMarker() {
    _currentMarker += 1;
    _isPlaying = _currentMarker < static_cast<int>(_levelMarkers.size());
    // Moving on while on a loop counts as leaving it, so the next LoopEnd lets the flight through.
    if (_onLoop) {
        _onLoop = false;
        _loopExit = true;
    }
}

void TimelineManager::BuildingComplete() {
    _isPlaying = true;
    // Both exits are set whatever the flight is doing, so a building cleared before its stop or
    // loop end is reached still lets the flight pass.
    _heliStopExit = true;
    _loopExit = true;
    if (_onLoop) {
        _onLoop = false;
        // Only the rest of the current pass is hurried, until LoopEnd sets the speed back to 1. At
        // a multiplier of 4, a 0.02 s frame moves the flight 0.08 s.
        _speed = FinishLoopMultiplier();
    }
}

void TimelineManager::OnLevelComplete() {
    _isPlaying = true;
    _heliStopExit = true;
    _isComplete = true;
    // Keeps the LevelComplete marker from raising its event once the win is already known.
    _isFinished = true;
}

float TimelineManager::LevelFinishTime() const {
    return Levels ? Levels->LevelFinishTime : 2.0f;
}
float TimelineManager::FinishLoopMultiplier() const {
    return Levels ? Levels->TimelineFinishLoopMultiplier : 4.0f;
}

void TimelineManager::CompletionDelay() {
    if (!_isComplete) return;
    // Tested before adding, so the frame that fills the delay does not yet win: with 2 s and
    // frames of 0.5 s, four calls add and the fifth completes.
    if (_completeTimer < LevelFinishTime()) {
        _completeTimer += Engine::Time::deltaTime();
        return;
    }
    // A loss during the delay suppresses the win, but the delay is still cleared below.
    if (!_gameOver) {
        if (GameManager* game = GameManager::Instance()) game->LevelComplete();
    }
    _isComplete = false;
    _completeTimer = 0.0f;
}

void TimelineManager::LateUpdate() {
    // Past the last marker (or without any) the flight holds its pose, and a win already
    // signalled still completes.
    if (!_isPlaying && !_isComplete) return;
    CompletionDelay();
    // Tested again because a pending win lets a halted flight come this far.
    if (!_isPlaying || _currentMarker < 0 || _currentMarker >= static_cast<int>(_levelMarkers.size())) return;

    // Refers into _levelMarkers, which SetLevelDirector clears, so nothing below reads it after
    // raising an event.
    const LevelMarker& m = _levelMarkers[static_cast<std::size_t>(_currentMarker)];
    // A frame either flies or acts on a marker, and the timer may overshoot: from 0.98 a step of
    // 0.05 gives 1.03, and a marker at 1.0 is handled in the next step.
    if (m.time > _timer) {
        _timer += Engine::Time::deltaTime() * _speed;
        if (Engine::PlayableDirector* director = MainDirector.Get()) {
            director->SetTime(_timer);
            director->Evaluate();
        }
        return;
    }
    if (!m.known) return;  // an unknown signal holds the flight at that marker
    switch (m.type) {
        case SignalType::LoopStart:
            Engine::Debug::Log("Loop start");
            if (!_onLoop) {
                Engine::Debug::Log("Starting Loop");
                _loopStartTime = m.time;
                PlayToNextMarker();
                // Set after PlayToNextMarker, which would otherwise clear it and record a loop
                // exit.
                _onLoop = true;
                EventManager::TriggerEvent(Timeline_Marker_Complete_Event, SignalType::LoopStart);
            }
            return;
        case SignalType::LoopEnd:
            Engine::Debug::Log(EndingLoopLine(_onLoop, _loopExit));
            if (!_onLoop || _loopExit) {
                _speed = 1.0f;
                _loopExit = false;
                PlayToNextMarker();
            } else {
                // Only the time goes back; the current marker stays LoopEnd. With a loop from 10
                // to 14 the flight repeats that stretch without acting on LoopStart or any marker
                // between them again.
                _timer = _loopStartTime;
            }
            // Raised at the end of each pass, whether the flight repeats the loop or leaves it.
            EventManager::TriggerEvent(Timeline_Marker_Complete_Event, SignalType::LoopEnd);
            return;
        case SignalType::StopHelicopter:
            Engine::Debug::Log(HeliStopLine(_heliStopExit));
            if (_heliStopExit) {
                // The clearance is used up here, so the next stop halts the flight unless it is
                // given again.
                _heliStopExit = false;
                PlayToNextMarker();
            } else {
                // The index stays on this stop, so BuildingComplete makes the next step come back
                // here and pass. Halting before the event keeps a handler's call to it from being
                // overwritten.
                _isPlaying = false;
                EventManager::TriggerEvent(Timeline_Marker_Complete_Event, SignalType::StopHelicopter);
            }
            return;
        case SignalType::SpawnZombies:
            Engine::Debug::Log("Spawn zombies");
            // A new building's zombies are released: the clearance of the previous building must
            // not pass this building's stop or end its loop after one pass.
            _heliStopExit = false;
            _loopExit = false;
            PlayToNextMarker();
            EventManager::TriggerEvent(Timeline_Marker_Complete_Event, SignalType::SpawnZombies);
            return;
        case SignalType::LevelComplete:
            // After a loss the marker has no effect, however often it is visited.
            if (_gameOver) return;
            Engine::Debug::Log("level complete");
            if (!_isFinished) EventManager::TriggerEvent(Timeline_Marker_Complete_Event, SignalType::LevelComplete);
            // Halting here keeps the event from being raised again each frame. While a win delay
            // is pending the flight is not halted.
            if (!_isComplete) _isPlaying = false;
            return;
    }
}

}  // namespace Rooftop::Flow
