#pragma once
// What `rooftop --autoplay`, `--record` and `--replay` add to a run of the game: the autopilot's
// finger or a journal played back, the session that taps through the screens and prints each
// level, and the journal being written. The app steps the frames and asks Done().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputJournal.h"

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::Autoplay {

class AutoPilot;
class AutoplaySession;

struct AutoplayPlan {
    bool Pilot = false;                         // the autopilot's finger
    std::optional<Engine::InputReplay> Replay;  // or a journal's touches
    std::string RecordTo;                       // journal written (empty: none)
    int Levels = 1;                             // level attempts played before Done()
    unsigned Seed = 0;
    int StartLevel = 0;  // 1-based, 0: the stored progress (kept in the journal)
};

class AutoplayRun {
public:
    AutoplayRun(const Flow::GameScene& scene, AutoplayPlan plan);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // False (with the reason on stderr) when the journal cannot be written or the pilot has no rig.
    bool ok() const { return _ok; }
    bool Plays() const { return _session != nullptr; }  // a session runs (pilot or replay)
    void AfterFrame(double frameMs, double allocations);
    bool Done() const;
    // The session's summary, then the coins, the frame count and the state hash.
    void PrintReport() const;
    // Closes the journal being written, if any; false (with its path on stderr) when it could not
    // be written whole, which a replay would refuse.
    bool FinishJournal();

private:
    const Flow::GameScene& _scene;
    AutoplayPlan _plan;
    std::unique_ptr<AutoPilot> _pilot;
    std::unique_ptr<AutoplaySession> _session;
    std::unique_ptr<Engine::InputRecorder> _recorder;
    bool _ok = true;
};

}  // namespace Rooftop::Autoplay
