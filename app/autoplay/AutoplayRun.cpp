/*
 * Wires a run's optional parts from its plan: a journal recorder, a finger that is either the
 * pilot or a replay, and a session that exists when one of those two plays. Frames are passed on
 * to the session, which also decides when the run is done; without a session AfterFrame does
 * nothing and Done stays false. A failed part clears _ok, but construction goes on, so the caller
 * has to ask ok().
 */
#include "app/autoplay/AutoplayRun.h"

#include <cinttypes>
#include <cstdio>

#include "app/autoplay/AutoPilot.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/SceneHash.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Autoplay {

AutoplayRun::AutoplayRun(const Flow::GameScene& scene, AutoplayPlan plan) : _scene(scene), _plan(std::move(plan)) {
    if (!_plan.RecordTo.empty()) {
        _recorder = std::make_unique<Engine::InputRecorder>(
            Engine::Input::System(), _plan.RecordTo,
            std::map<std::string, std::string>{{"seed", std::to_string(_plan.Seed)},
                                               {"level", std::to_string(_plan.StartLevel)},
                                               {"levels", std::to_string(_plan.Levels)},
                                               {"frameTime", "1/60"}});
        if (!_recorder->ok()) {
            std::fprintf(stderr, "rooftop: the journal %s cannot be written\n", _plan.RecordTo.c_str());
            _ok = false;
        }
    }
    if (_plan.Pilot) {
        _pilot = std::make_unique<AutoPilot>(scene, _plan.Seed);
        if (!_pilot->ok()) {
            std::fprintf(stderr, "rooftop: the autopilot found no player rig\n");
            _ok = false;
        }
    } else if (_plan.Replay) {
        // The input system gets a pointer into _plan, so the replay must stay in place until the
        // destructor removes it.
        Engine::Input::System().AddSource(&*_plan.Replay);
    }
    if (_plan.Pilot || _plan.Replay) _session = std::make_unique<AutoplaySession>(scene, _plan.Levels, true);
}

AutoplayRun::~AutoplayRun() {
    // Mirrors the constructor: with a pilot in the plan the replay was not added.
    if (_plan.Replay && !_plan.Pilot) Engine::Input::System().RemoveSource(&*_plan.Replay);
}

void AutoplayRun::AfterFrame(double frameMs, double allocations) {
    if (_session) _session->AfterFrame(frameMs, allocations);
}

bool AutoplayRun::Done() const {
    return _session && _session->Done();
}

bool AutoplayRun::FinishJournal() {
    // Having no recorder counts as success; the message is for a failed Finish.
    if (!_recorder || _recorder->Finish()) return true;
    std::fprintf(stderr, "rooftop: the journal %s could not be written whole\n", _plan.RecordTo.c_str());
    return false;
}

void AutoplayRun::PrintReport() const {
    if (_session) _session->PrintSummary();
    std::printf("coins: %d\nframe count: %" PRId64 "\nstate hash: %016" PRIx64 "\n",
                _scene.Game ? _scene.Game->MainCurrency() : 0, Engine::Time::frameCount(), HashSceneState(_scene));
}

}  // namespace Rooftop::Autoplay
