#pragma once
// A timeline of tweens and callbacks placed at times (seconds from the sequence's start). It is
// composed before it first runs and drives its tweens itself; they leave the manager's list.
// Tweens that have not been reached keep their values untouched until they are; callbacks fire
// when a forward-running loop reaches them, once per loop.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine::Tweening {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { settings.ease = Ease::Linear; }

    // Each returns false (with an error logged) when the sequence already runs or the tween is
    // not free to be placed (killed, started, or inside another sequence).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);  // at the start of the last placed tween
    bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double time, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    double LoopDuration() const override { return _duration; }
    void Release() override;

protected:
    void Startup() override;
    void OnKilled() override;
    void ApplyAt(double position, int loopIndex, int increments, bool backward, bool rewound) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool Composable(const char* operation) const;
    bool Place(const char* operation, double time, const std::shared_ptr<TweenCore>& tween);
    bool PlaceCallback(const char* operation, double time, std::function<void()> callback);
    // Forward pass over the timeline up to `position`.
    void RunForward(double position, int increments, bool fireCallbacks);

    std::vector<Item> _items;
    double _duration = 0.0;   // seconds of one loop
    double _lastStart = 0.0;  // where Join places a tween
    int _lastLoop = 0;
    int _lastIncrements = 0;
    bool _lastBackward = false;
};

}  // namespace Engine::Tweening
