#pragma once
// Runs every live top-level tween once a frame in FrameStage::Tweens, each on scaled or
// unscaled time as it asks, in creation order. Tweens created during a pass start on the next.
// Holds the defaults that new tweens take. Killed tweens leave the list at the end of a pass.
// When the engine shuts down, remaining tweens are dropped without callbacks.

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {
class Runtime;
}

namespace Engine::Tweening {

class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager; null (with an error logged) when no engine runs.
    static TweenManager* Current();

    // Takes a new tween: applies the defaults and runs it from the next pass on.
    void Add(const std::shared_ptr<TweenCore>& tween);
    // Kills the live top-level tweens whose target is `target` (completing them first if asked);
    // returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // Live top-level tweens.
    std::size_t ActiveCount() const;

    // Defaults for tweens created from now on.
    bool defaultIgnoreTimeScale() const { return _defaults.ignoreTimeScale; }
    void SetDefaultIgnoreTimeScale(bool ignore) { _defaults.ignoreTimeScale = ignore; }
    Ease defaultEase() const { return _defaults.ease; }
    void SetDefaultEase(Ease ease) { _defaults.ease = ease; }
    bool defaultAutoKill() const { return _defaults.autoKill; }
    void SetDefaultAutoKill(bool autoKill) { _defaults.autoKill = autoKill; }

private:
    void Tick();
    template <class F>
    int ForEachLive(F&& fn);
    void DropKilled();

    Runtime& _runtime;
    TweenSettings _defaults;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::uint32_t _hook = 0;
};

}  // namespace Engine::Tweening
