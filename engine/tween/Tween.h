#pragma once
// Handles to running tweens and sequences; the manager keeps the tween itself alive. Setters
// return the handle for chaining:
//   DOScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A default handle, or one to a killed tween, is inactive: its calls do nothing.

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"

namespace Engine::Tweening {

template <class Self>
class TweenHandle {
public:
    Self& SetEase(Ease ease) {
        return Change([&](TweenCore& c) {
            c.settings.ease = ease;
            c.settings.easeCurve.reset();
        });
    }
    // An authored curve as the ease: its keys' time range is the tween's duration, values 0..1.
    Self& SetEase(const AnimationCurve& curve) {
        return Change([&](TweenCore& c) { c.settings.easeCurve = std::make_shared<const AnimationCurve>(curve); });
    }
    // `loops` -1 repeats without end; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Change([&](TweenCore& c) {
            c.settings.loops = loops;
            c.settings.loopType = type;
        });
    }
    Self& SetDelay(float seconds) {
        return Change([&](TweenCore& c) { c.settings.delay = std::max(0.0f, seconds); });
    }
    Self& SetUpdate(bool ignoreTimeScale) {
        return Change([&](TweenCore& c) { c.settings.ignoreTimeScale = ignoreTimeScale; });
    }
    Self& SetAutoKill(bool autoKill) {
        return Change([&](TweenCore& c) { c.settings.autoKill = autoKill; });
    }
    // The id for Kill(target); the tween is also killed once the target is destroyed.
    Self& SetTarget(Object* target) {
        return Change([&](TweenCore& c) { c.SetTarget(target); });
    }
    // Killed once `gameObject` is destroyed.
    Self& SetLink(GameObject* gameObject) {
        return Change([&](TweenCore& c) { c.SetLink(gameObject); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Change([&](TweenCore& c) { c.onComplete = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return Change([&](TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn) {
        return Change([&](TweenCore& c) { c.onKill = std::move(fn); });
    }

    Self& Play() {
        return Change([](TweenCore& c) { c.Play(); });
    }
    Self& Pause() {
        return Change([](TweenCore& c) { c.Pause(); });
    }
    Self& Restart() {
        return Change([](TweenCore& c) { c.Restart(); });
    }
    void Complete() {
        Change([](TweenCore& c) { c.Complete(); });
    }
    void Kill(bool complete = false) {
        Change([&](TweenCore& c) { c.Kill(complete); });
    }

    bool IsActive() const { return _core && _core->isActive(); }
    bool IsPlaying() const { return _core && _core->isPlaying(); }
    bool IsComplete() const { return _core && _core->isComplete(); }
    // Seconds since the (re)start, delay included.
    float Elapsed() const { return _core ? static_cast<float>(_core->elapsed()) : 0.0f; }
    // Seconds of one loop, or of the whole tween with delay and loops (infinity when endless).
    float Duration(bool includeLoops = true) const {
        if (!_core) return 0.0f;
        return static_cast<float>(includeLoops ? _core->FullDuration() : _core->LoopDuration());
    }

    const std::shared_ptr<TweenCore>& core() const { return _core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    template <class F>
    Self& Change(F&& change) {
        if (IsActive()) change(*_core);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<TweenCore> _core;
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    // A new empty sequence, registered with the running engine's tween manager.
    static Sequence Create();

    template <class H>
    Sequence& Append(const TweenHandle<H>& tween) {
        return Compose([&](SequenceCore& s) { s.Append(tween.core()); });
    }
    // At the start time of the tween placed last.
    template <class H>
    Sequence& Join(const TweenHandle<H>& tween) {
        return Compose([&](SequenceCore& s) { s.Join(tween.core()); });
    }
    // At `seconds` from the sequence's start.
    template <class H>
    Sequence& Insert(float seconds, const TweenHandle<H>& tween) {
        return Compose([&](SequenceCore& s) { s.Insert(seconds, tween.core()); });
    }
    Sequence& AppendCallback(std::function<void()> fn) {
        return Compose([&](SequenceCore& s) { s.AppendCallback(std::move(fn)); });
    }
    Sequence& InsertCallback(float seconds, std::function<void()> fn) {
        return Compose([&](SequenceCore& s) { s.InsertCallback(seconds, std::move(fn)); });
    }
    Sequence& AppendInterval(float seconds) {
        return Compose([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    Sequence& PrependInterval(float seconds) {
        return Compose([&](SequenceCore& s) { s.PrependInterval(seconds); });
    }

    operator Tween() const { return Tween(_core); }

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core) : TweenHandle(core), _sequence(std::move(core)) {}
    template <class F>
    Sequence& Compose(F&& change) {
        if (_sequence) change(*_sequence);
        return *this;
    }
    std::shared_ptr<SequenceCore> _sequence;
};

}  // namespace Engine::Tweening
