#pragma once
// The engine service that advances every active PlayableDirector once a frame, on
// FrameStage::Timeline (after Update, the frame's routines and the animation stage), and carries
// out their deferred evaluations there.

#include "engine/core/FrameSystem.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {

using TimelineSystem = FrameSystem<PlayableDirector, FrameStage::Timeline>;

}  // namespace Engine
