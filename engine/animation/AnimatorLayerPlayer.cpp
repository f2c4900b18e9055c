/*
 * Plays a layer by keeping two playbacks, the current state and the one being faded in. Reset has
 * to supply a layer first; without one the other calls do nothing. Advance moves the state times,
 * then either carries on a running fade or takes the first transition that is allowed. AddToPose
 * and CollectEvents read what that step left behind, so they belong between one Advance and the
 * next.
 */
#include "engine/animation/AnimatorLayerPlayer.h"

#include <cmath>

#include "engine/core/ClockDue.h"

namespace Engine {

void AnimatorLayerPlayer::Reset(const AnimatorLayer* layer) {
    _layer = layer;
    _next = Playback{};
    _current = layer ? Enter(layer->defaultState, 0.0f) : Playback{};
    weight = layer ? layer->defaultWeight : 1.0f;
}

// Turns a fraction of the state's length into seconds: 0.25 of a 2 s state starts at 0.5. The
// caller must have a layer and pass a valid state index, as neither is checked here.
AnimatorLayerPlayer::Playback AnimatorLayerPlayer::Enter(int state, float normalizedTime) const {
    Playback p;
    p.state = state;
    p.time = static_cast<double>(normalizedTime) * _layer->states[state].length;
    p.eventsFrom = p.time;  // nothing passed until the state is advanced
    return p;
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    if (!_layer) return;
    // A negative time on the state already current leaves its playback alone, so the call just
    // drops the fade.
    bool keep = normalizedTime < 0.0f && state == _current.state;
    _next = Playback{};
    if (!keep) _current = Enter(state, std::max(normalizedTime, 0.0f));
}

void AnimatorLayerPlayer::CrossFade(int state, float seconds, float normalizedTime) {
    if (!_layer) return;
    if (seconds <= 0.0f) return Play(state, normalizedTime);
    // A fade started during another one replaces the incoming state and counts from 0 again, while
    // the current state stays the outgoing one.
    _next = Enter(state, std::max(normalizedTime, 0.0f));
    _fadeElapsed = 0.0;
    _fadeDuration = seconds;
}

float AnimatorLayerPlayer::Speed(const Playback& p, const AnimatorParameters& parameters) const {
    const AnimatorState& s = _layer->states[p.state];
    return s.speed * (s.speedParameter >= 0 ? parameters.Number(s.speedParameter) : 1.0f);
}

void AnimatorLayerPlayer::Step(Playback& p, double seconds, const AnimatorParameters& parameters) const {
    if (p.state < 0) return;
    // True for just the first step after entry, so that CollectEvents can have an event lying
    // exactly on the entry time counted.
    p.includeStart = p.fresh;
    p.fresh = false;
    p.eventsFrom = p.time;
    p.time += seconds * Speed(p, parameters);
}

bool AnimatorLayerPlayer::Allows(const AnimatorTransition& t, double from, double to,
                                 const AnimatorParameters& p) const {
    if (t.hasExitTime) {
        bool loop = _layer->states[_current.state].loop;
        // A looping state offers an exit time below 1 on every pass; otherwise it holds once reached.
        const double exit = t.exitTime;
        // Whole passes of the exit point are counted, tolerance aside. With exit 0.75, a step from
        // 1.7 to 1.8 takes the floor from 0 to 1 and is allowed; from 1.8 to 1.9 both floors are 1
        // and it is not.
        bool reached = loop && t.exitTime < 1.0f
                           ? std::floor(to - exit + kClockTolerance) > std::floor(from - exit + kClockTolerance)
                           : ClockReached(to, exit);
        if (!reached) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        if (!p.Holds(c)) return false;
    }
    return true;
}

void AnimatorLayerPlayer::Take(const AnimatorTransition& t, AnimatorParameters& parameters) {
    parameters.ConsumeTriggers(t);
    if (t.duration > 0.0f) {
        CrossFade(t.destination, t.duration, t.offset);
    } else {
        _current = Enter(t.destination, t.offset);
        _next = Playback{};
    }
}

void AnimatorLayerPlayer::Advance(double seconds, AnimatorParameters& parameters) {
    if (!_layer || _current.state < 0) return;
    Step(_current, seconds, parameters);
    if (inTransition()) {
        Step(_next, seconds, parameters);
        // The fade runs on the step itself, not on state speeds, and the absolute value lets it
        // finish when time runs backwards.
        _fadeElapsed += std::fabs(seconds);
        if (ClockReached(_fadeElapsed, _fadeDuration)) {
            // The incoming playback is copied whole, so its event range from this step is still
            // there for CollectEvents.
            _current = _next;
            _next = Playback{};
        }
        return;  // a running transition is not interrupted
    }
    const AnimatorState& state = _layer->states[_current.state];
    const double from = _current.eventsFrom / state.length;
    const double to = _current.time / state.length;
    // List order is priority: the first transition allowed is taken and ends the step, so the
    // state's own transitions are reached when none of these applies.
    for (const AnimatorTransition& t : _layer->anyStateTransitions) {
        if (t.destination == _current.state && !t.canTransitionToSelf) continue;
        if (Allows(t, from, to, parameters)) return Take(t, parameters);
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (Allows(t, from, to, parameters)) return Take(t, parameters);
    }
}

void AnimatorLayerPlayer::AddState(const Playback& p, float w, PoseMixer& mixer, BoneBinding& bones) const {
    if (p.state < 0 || w <= 0.0f) return;
    const AnimatorState& s = _layer->states[p.state];
    if (s.clip) mixer.Add(*s.clip, bones.Map(*s.clip), s.clip->ClipTime(p.time, s.loop), w);
}

void AnimatorLayerPlayer::AddToPose(PoseMixer& mixer, BoneBinding& bones) const {
    if (!_layer) return;
    // With 0.1 s of a 0.4 s fade elapsed this is 0.25, weighing the states 0.75 and 0.25. Outside
    // a transition it is 0, which makes AddState skip the next state.
    const float fade =
        inTransition() && _fadeDuration > 0.0 ? static_cast<float>(std::min(_fadeElapsed / _fadeDuration, 1.0)) : 0.0f;
    AddState(_current, 1.0f - fade, mixer, bones);
    AddState(_next, fade, mixer, bones);
}

void AnimatorLayerPlayer::CollectEvents(std::vector<const AnimationEvent*>& out) const {
    for (const Playback* p : {&_current, &_next}) {
        if (p->state < 0) continue;
        const AnimatorState& s = _layer->states[p->state];
        if (s.clip) s.clip->EventsCrossed(p->eventsFrom, p->time, s.loop, p->includeStart, out);
    }
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Playback& p, const AnimatorParameters& parameters) const {
    AnimatorStateInfo info;
    if (!_layer || p.state < 0) return info;
    const AnimatorState& s = _layer->states[p.state];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.length = s.length;
    info.normalizedTime = static_cast<float>(p.time / s.length);
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? parameters.Number(s.speedParameter) : 1.0f;
    info.loop = s.loop;
    return info;
}

}  // namespace Engine
