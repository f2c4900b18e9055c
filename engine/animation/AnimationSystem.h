#pragma once
// The engine service that advances every active animation player (Animator, Animation) once a
// frame, on FrameStage::Animation: after Update and the frame's routines, before the timeline.

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/FrameSystem.h"

namespace Engine {

using AnimationSystem = FrameSystem<AnimationPlayer, FrameStage::Animation>;

}  // namespace Engine
