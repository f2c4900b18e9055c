#pragma once
// The timeline shared by single tweens and sequences. Everything follows from one number, the
// seconds elapsed since the (re)start, delay included: which loop runs, where in it, in which
// direction, and whether the tween has completed. Values are captured at the first step that
// reaches the tween (after its delay), not at creation.
// Invariant: a killed tween never touches its target again; one whose target or linked object
// died is killed before it would.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine::Tweening {

// How a loop after the first begins: from the start again, backwards, or from where the last
// loop ended (values keep growing by end - start each loop).
enum class LoopType { Restart, Yoyo, Incremental };

struct TweenSettings {
    float delay = 0.0f;  // seconds before the first loop
    int loops = 1;       // loop count; -1 repeats without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> easeCurve;  // replaces `ease` when set
    bool ignoreTimeScale = false;                     // advance on unscaled time (runs while paused)
    bool autoKill = true;                             // kill on completion
};

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenSettings settings;
    std::function<void()> onComplete, onUpdate, onKill;

    // One frame of a top-level tween (nothing while paused, complete, killed or nested).
    void Advance(double seconds);
    // Puts the tween at `elapsed` seconds since its start and applies the values there, firing the
    // callbacks that this crosses. `outerIncrements`: loops an enclosing incremental sequence has done.
    void Goto(double elapsed, int outerIncrements = 0);

    void Play();
    void Pause();
    // Back to the start values, delay included, and playing.
    void Restart();
    // To the end values, firing OnComplete; no effect on endless tweens.
    void Complete();
    void Kill(bool complete = false);

    void SetTarget(Object* target);
    void SetLink(GameObject* link);
    bool HasTarget(const Object* target) const;

    bool isActive() const { return !_killed; }
    bool isPlaying() const { return _playing && !_killed && !_complete; }
    bool isComplete() const { return _complete; }
    bool isStarted() const { return _started; }
    bool isNested() const { return _nested; }
    double elapsed() const { return _elapsed; }
    // Seconds of one loop, and of the whole tween with delay and loops (infinity when endless).
    virtual double LoopDuration() const = 0;
    double FullDuration() const;

    // Marks the tween as owned by a sequence, which drives it from then on.
    void MarkNested() { _nested = true; }
    // Drops callbacks and accessors of a killed tween; called outside of any callback.
    virtual void Release();

protected:
    TweenCore() = default;

    virtual void Startup() {}
    // After the tween is marked killed, before its OnKill runs (a sequence kills its tweens here).
    virtual void OnKilled() {}
    // Applies the values at `position` seconds into loop `loopIndex` (already mirrored for a
    // backward yoyo loop). `increments`: how many times the values have grown by end - start.
    // `rewound`: the timeline moved back (a restart, or an enclosing sequence's new loop).
    virtual void ApplyAt(double position, int loopIndex, int increments, bool backward, bool rewound) = 0;

    // The eased fraction of the way through a loop at `position` seconds.
    float EasedFraction(double position) const;
    // Runs a callback, logging what it throws; the callback may replace itself or kill the tween.
    void Invoke(std::function<void()>& callback);

private:
    bool TargetsAlive() const;

    Ref<Object> _target;
    Ref<GameObject> _link;
    bool _hasTarget = false, _hasLink = false;
    double _elapsed = 0.0;
    bool _playing = true, _started = false, _complete = false, _killed = false, _nested = false, _released = false;
};

}  // namespace Engine::Tweening
