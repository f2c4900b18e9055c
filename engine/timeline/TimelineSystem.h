#pragma once
// The engine service that advances every active PlayableDirector once a frame, on
// FrameStage::Timeline (after Update, the frame's routines and the animation stage), and carries
// out their deferred evaluations there.

#include "engine/animation/PlayerRegistry.h"
#include "engine/core/Runtime.h"

namespace Engine {

class PlayableDirector;

class TimelineSystem {
public:
    explicit TimelineSystem(Runtime& runtime);
    ~TimelineSystem();
    TimelineSystem(const TimelineSystem&) = delete;
    TimelineSystem& operator=(const TimelineSystem&) = delete;

    void Add(PlayableDirector* director) { _directors.Add(director); }
    void Remove(PlayableDirector* director) { _directors.Remove(director); }
    std::size_t directorCount() const { return _directors.size(); }

private:
    Runtime& _runtime;
    Runtime::HookId _hook;
    PlayerRegistry<PlayableDirector> _directors;
};

}  // namespace Engine
