#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"

namespace Engine {

void AnimationPlayer::Tick(const TimeState& time) {
    // The unrounded frame time, as the clocks sum it: a clip's end lands on the frame the timers do.
    AdvanceFrame(updateMode == AnimationUpdateMode::UnscaledTime ? time.unscaledDeltaSeconds : time.deltaSeconds);
}

void AnimationPlayer::OnEnable() {
    Service<AnimationSystem>().Add(this);
}

void AnimationPlayer::OnDisable() {
    if (auto* system = FindService<AnimationSystem>()) system->Remove(this);
}

void AnimationPlayer::DispatchEvents() {
    if (_pendingEvents.empty()) return;
    // Copies: a listener may drop the clip (a new controller) while the others wait.
    std::vector<AnimationEvent> events;
    for (const AnimationEvent* e : _pendingEvents) events.push_back(*e);
    _pendingEvents.clear();
    for (const AnimationEvent& e : events) _eventListeners.Dispatch(e);
}

}  // namespace Engine
