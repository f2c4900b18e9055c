/*
 * Holds the tweens and steps them once per frame from a runtime hook. Tick, Kill and KillAll share
 * ForEachLive, which skips killed and nested entries but leaves them in the list, since a tween's
 * callback may start another walk. DropKilled removes them at the end of Tick, once its walk is
 * over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Observer.h"
#include "engine/rx/TimeKind.h"

namespace Engine::Tweening {

TweenManager::TweenManager(Runtime& runtime) : _runtime(runtime) {
    _hook = _runtime.AddHook(FrameStage::Tweens, [this] { Tick(); });
}

TweenManager::~TweenManager() {
    // The hook captures this, so it has to go before the object does.
    _runtime.RemoveHook(_hook);
    for (auto& tween : _tweens) tween->Release();
}

TweenManager* TweenManager::Current() {
    if (!Runtime::HasCurrent()) {
        Debug::LogError("Tweens need a running engine; the tween was not started");
        return nullptr;
    }
    return &Service<TweenManager>();
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    // These three fields are overwritten whatever they held, so settings for a single tween must
    // be made after Add.
    TweenSettings& s = tween->settings;
    s.ignoreTimeScale = _defaults.ignoreTimeScale;
    s.autoKill = _defaults.autoKill;
    s.ease = _defaults.ease;
    _tweens.push_back(tween);
}

template <class F>
int TweenManager::ForEachLive(F&& fn) {
    int visited = 0;
    const std::size_t count = _tweens.size();  // tweens added meanwhile wait for the next pass
    for (std::size_t i = 0; i < count; ++i) {
        // The index and this shared_ptr stay valid when a callback adds a tween and the vector
        // reallocates.
        std::shared_ptr<TweenCore> tween = _tweens[i];  // the list may grow while a callback runs
        if (!tween->isActive() || tween->isNested()) continue;
        if (fn(*tween)) ++visited;
    }
    return visited;
}

void TweenManager::Tick() {
    const TimeState& time = _runtime.time();
    ForEachLive([&](TweenCore& tween) {
        try {
            tween.Advance(FrameSeconds(time, tween.settings.ignoreTimeScale ? TimeKind::Unscaled : TimeKind::Scaled));
        } catch (...) {
            Rx::ReportUnhandled(std::current_exception(), "a tween's getter or setter");
            // Callback errors are caught in Invoke; one that arrives here came from applying
            // values and could repeat each frame, so the tween is ended.
            tween.Kill();
        }
        return true;
    });
    DropKilled();
}

int TweenManager::Kill(const Object* target, bool complete) {
    return ForEachLive([&](TweenCore& tween) {
        // HasTarget is false for null, so a null target kills nothing and gives 0.
        if (!tween.HasTarget(target)) return false;
        tween.Kill(complete);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    // Tweens added by an onKill callback lie past the count taken at the start and survive.
    return ForEachLive([&](TweenCore& tween) {
        tween.Kill(complete);
        return true;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->isActive() && !t->isNested(); }));
}

void TweenManager::DropKilled() {
    // The stable partition keeps the survivors in their update order.
    auto gone = std::stable_partition(_tweens.begin(), _tweens.end(),
                                      [](const auto& t) { return t->isActive() && !t->isNested(); });
    // Moved to a local list so that _tweens is in order again before Release destroys callbacks
    // and whatever they captured.
    std::vector<std::shared_ptr<TweenCore>> dropped(std::make_move_iterator(gone),
                                                    std::make_move_iterator(_tweens.end()));
    _tweens.erase(gone, _tweens.end());
    for (auto& t : dropped) {
        if (!t->isActive()) t->Release();  // nested ones belong to their sequence now
    }
}

}  // namespace Engine::Tweening
