#pragma once
// The engine service that advances every active animation player once a frame, on
// FrameStage::Animation (after Update and the frame's routines), with the scaled or unscaled
// frame time each player asks for.

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/PlayerRegistry.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(AnimationPlayer* player) { _players.Add(player); }
    void Remove(AnimationPlayer* player) { _players.Remove(player); }
    std::size_t playerCount() const { return _players.size(); }

private:
    void Tick();

    Runtime& _runtime;
    Runtime::HookId _hook;
    PlayerRegistry<AnimationPlayer> _players;
};

}  // namespace Engine
