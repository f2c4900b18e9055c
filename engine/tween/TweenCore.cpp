/*
 * Turns elapsed time into a loop index, a position and a direction, and hands them to the subclass
 * through ApplyAt. Advance, Complete, a Restart after the start and an enclosing sequence all go
 * through Goto, which decides on starting, finishing and callbacks in one place. Code called from
 * there may kill the tween, so Goto checks for that after each such step.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/ClockDue.h"
#include "engine/rx/Observer.h"

namespace Engine::Tweening {
double TweenCore::FullDuration() const {
    if (settings.loops < 0) return std::numeric_limits<double>::infinity();
    // A delay of 1 s and three loops of 2 s give 7 s.
    return settings.delay + LoopDuration() * std::max(1, settings.loops);
}

void TweenCore::Advance(double seconds) {
    if (!_playing || _complete || _killed || _nested) return;
    Goto(_elapsed + seconds);
}

void TweenCore::Goto(double elapsed, int outerIncrements) {
    if (_killed) return;
    if (!TargetsAlive()) {
        Kill();
        return;
    }
    bool rewound = elapsed < _elapsed;
    _elapsed = elapsed;
    double t = elapsed - settings.delay;
    if (t < 0.0) {
        if (!_started) return;  // still waiting: nothing captured, nothing applied
        t = 0.0;                // moved back into the delay: hold the start values
    }
    if (!_started) {
        _started = true;
        Startup();
        if (_killed) return;
    }
    const double loop = LoopDuration();
    const int loops = settings.loops < 0 ? -1 : std::max(1, settings.loops);
    const bool finished = loops > 0 && ClockReached(t, loop * loops);
    if (finished && _complete && !rewound) return;  // a nested tween past its end stays put
    // Moving back before the end reopens the tween, so onComplete fires again on the next arrival,
    // as in each loop of a sequence.
    if (!finished) _complete = false;

    int loopIndex = 0;
    double position = 0.0;
    if (finished) {
        loopIndex = loops - 1;
        position = loop;
    } else if (loop > 0.0) {
        // Reached as the end is: a wrap due on this frame is not put off to the next.
        loopIndex = static_cast<int>(std::floor((t + kClockTolerance) / loop));
        // With 2 s loops, t = 5 is loop 2 at position 1. The max is for a t just short of a wrap,
        // which the tolerance already counts into the next loop and which would come out slightly
        // negative.
        position = std::max(0.0, t - loopIndex * loop);
    }
    // Two yoyo loops of 2 s finish in loop 1 at position 2, mirrored to 0: the start values.
    const bool backward = settings.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const int increments = outerIncrements + (settings.loopType == LoopType::Incremental ? loopIndex : 0);
    ApplyAt(backward ? loop - position : position, loopIndex, increments, backward, rewound);
    if (_killed) return;
    Invoke(onUpdate);
    if (_killed || !finished || _complete) return;
    // Set before the callback, so a Complete call from inside it returns at once.
    _complete = true;
    Invoke(onComplete);
    // Nested tweens stay alive, since their sequence may play them again.
    if (!_killed && settings.autoKill && !_nested) Kill();
}

void TweenCore::Play() {
    if (!_killed && !_nested) _playing = true;
}

void TweenCore::Pause() {
    if (!_nested) _playing = false;
}

void TweenCore::Restart() {
    if (_killed || _nested) return;
    _complete = false;
    _playing = true;
    // Before the start no values are captured, so there is nothing to put back and only the wait
    // begins anew.
    if (_started) {
        Goto(0.0);
    } else {
        _elapsed = 0.0;
    }
}

void TweenCore::Complete() {
    if (_killed || _complete || settings.loops < 0) return;
    Goto(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete();
        // With autoKill, completing has already killed the tween and run onKill.
        if (_killed) return;
    }
    // Marked first, so a Kill call from OnKilled or onKill ends at the top.
    _killed = true;
    _playing = false;
    OnKilled();
    Invoke(onKill);
}

void TweenCore::SetTarget(Object* target) {
    _target.Reset(target);
    // Tells a target that has died from one that was never set.
    _hasTarget = target != nullptr;
}

void TweenCore::SetLink(GameObject* link) {
    _link.Reset(link);
    _hasLink = link != nullptr;
}

bool TweenCore::HasTarget(const Object* target) const {
    return _hasTarget && target && _target.Get() == target;
}

bool TweenCore::TargetsAlive() const {
    return (!_hasTarget || _target) && (!_hasLink || _link);
}

void TweenCore::Release() {
    _released = true;
    onComplete = onUpdate = onKill = nullptr;
}

float TweenCore::EasedFraction(double position) const {
    double loop = LoopDuration();
    float p = loop > 0.0 ? static_cast<float>(position / loop) : 1.0f;
    if (const AnimationCurve* curve = settings.easeCurve.get()) {
        // With keys from 2 to 4, halfway through the loop reads the curve at 3.
        return curve->Evaluate(curve->startTime() + p * (curve->endTime() - curve->startTime()));
    }
    return Evaluate(settings.ease, p);
}

void TweenCore::Invoke(std::function<void()>& callback) {
    if (!callback) return;
    // Moved out so that a callback replacing itself does not destroy the function being run. It is
    // put back only if no new one was set and the tween was not released.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    try {
        running();
    } catch (...) {
        Rx::ReportUnhandled(std::current_exception(), "a tween callback");
    }
    if (!callback && !_released) callback = std::move(running);
}

}  // namespace Engine::Tweening
