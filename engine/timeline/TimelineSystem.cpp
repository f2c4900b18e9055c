/*
 * Hooks into the Timeline stage to hand the frame's scaled and unscaled delta times to the
 * directors in its list, and unhooks on destruction.
 */
#include "engine/timeline/TimelineSystem.h"

#include "engine/timeline/PlayableDirector.h"

namespace Engine {

TimelineSystem::TimelineSystem(Runtime& runtime)
    : _runtime(runtime), _hook(runtime.AddHook(FrameStage::Timeline, [this] {
          const TimeState& time = _runtime.time();
          _directors.ForEach([&](PlayableDirector& d) { d.Tick(time.deltaTime, time.unscaledDeltaTime); });
      })) {}

TimelineSystem::~TimelineSystem() { _runtime.RemoveHook(_hook); }

}  // namespace Engine
