#pragma once
// The playback of one animator layer: the current state and its time, and the cross-fade to a
// next state while a transition runs. Invariant: `_next.state` is -1 exactly when no transition
// runs; state times are seconds of state time (animator and state speeds applied).

#include <vector>

#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/PoseMixer.h"

namespace Engine {

class AnimatorLayerPlayer {
public:
    // The layer's default state from time 0 (nothing without a layer).
    void Reset(const AnimatorLayer* layer);
    // Switches to `state` at once (any cross-fade is dropped); `normalizedTime` < 0 keeps the
    // current time when `state` is already current and starts from 0 otherwise.
    void Play(int state, float normalizedTime);
    // Cross-fades to `state` over `seconds` (as a transition does).
    void CrossFade(int state, float seconds, float normalizedTime);
    // Advances by `seconds` (animator speed applied), then takes at most one transition.
    void Advance(double seconds, AnimatorParameters& parameters);
    void AddToPose(PoseMixer& mixer, BoneBinding& bones) const;
    // Events the last Advance passed in the clips playing.
    void CollectEvents(std::vector<const AnimationEvent*>& out) const;

    AnimatorStateInfo currentInfo(const AnimatorParameters& parameters) const { return Info(_current, parameters); }
    AnimatorStateInfo nextInfo(const AnimatorParameters& parameters) const { return Info(_next, parameters); }
    bool inTransition() const { return _next.state >= 0; }
    int currentState() const { return _current.state; }

    float weight = 1.0f;

private:
    struct Playback {
        int state = -1;
        double time = 0.0;          // seconds, in double as the clocks
        double eventsFrom = 0.0;    // state time at the start of the last advance
        bool includeStart = false;  // the last advance began where the state was entered
        bool fresh = true;          // not advanced since entered
    };
    AnimatorStateInfo Info(const Playback& p, const AnimatorParameters& parameters) const;
    float Speed(const Playback& p, const AnimatorParameters& parameters) const;
    void Step(Playback& p, double seconds, const AnimatorParameters& parameters) const;
    Playback Enter(int state, float normalizedTime) const;
    bool Allows(const AnimatorTransition& t, double fromNormalized, double toNormalized,
                const AnimatorParameters& p) const;
    void Take(const AnimatorTransition& t, AnimatorParameters& parameters);
    void AddState(const Playback& p, float weight, PoseMixer& mixer, BoneBinding& bones) const;

    const AnimatorLayer* _layer = nullptr;
    Playback _current, _next;
    double _fadeElapsed = 0.0, _fadeDuration = 0.0;  // seconds
};

}  // namespace Engine
