/*
 * Advances the registered animation players from a hook on the runtime's Animation stage, giving
 * each the scaled or unscaled frame time its update mode asks for. Players add themselves when
 * enabled and remove themselves when disabled.
 */
#include "engine/animation/AnimationSystem.h"

namespace Engine {

AnimationSystem::AnimationSystem(Runtime& runtime)
    : _runtime(runtime), _hook(runtime.AddHook(FrameStage::Animation, [this] { Tick(); })) {}

// The hook's callback holds this object's address, so it must not outlive it.
AnimationSystem::~AnimationSystem() { _runtime.RemoveHook(_hook); }

void AnimationSystem::Tick() {
    const TimeState& time = _runtime.time();
    _players.ForEach([&](AnimationPlayer& player) {
        player.AdvanceFrame(player.updateMode == AnimationUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    });
}

void AnimationPlayer::OnEnable() { Runtime::Current().Service<AnimationSystem>().Add(this); }

void AnimationPlayer::OnDisable() {
    // Looked up without requiring it, since the system may be gone when a player is disabled.
    if (auto* system = Runtime::Current().FindService<AnimationSystem>()) system->Remove(this);
}

void AnimationPlayer::DispatchEvents() {
    if (_pendingEvents.empty()) return;
    // Copies: a listener may drop the clip (a new controller) while the others wait.
    std::vector<AnimationEvent> events;
    for (const AnimationEvent* e : _pendingEvents) events.push_back(*e);
    // Emptied before dispatch, so events gathered while a listener runs start a new list.
    _pendingEvents.clear();
    for (const AnimationEvent& e : events) _eventListeners.Dispatch(e);
}

}  // namespace Engine
