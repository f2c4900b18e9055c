#pragma once
// Starting tweens: of any value through a getter and a setter, and of a transform's scale,
// rotation and position. Each starts playing on the next tween pass and is killed when its
// target dies (the transform, or the object given as owner).

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace Engine::Tweening {

// FastBeyond360 turns through the Euler angles given (720 degrees on one axis is two full
// turns); Fast takes the shorter way to the end orientation.
enum class RotateMode { Fast, FastBeyond360 };

// Registers a tween with the running engine (an inactive handle, with an error, when none runs).
Tween Start(std::shared_ptr<TweenCore> core, Object* owner);

// `duration` in seconds. With an `owner`, the tween is killed once the owner is destroyed and
// Kill(owner) finds it: pass the object whose state the getter and setter touch.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
         Object* owner = nullptr) {
    return Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration), owner);
}

Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, float end, float duration);
Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
// Euler angles in degrees.
Tween DORotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);

// Kills every live top-level tween whose target is `target`; returns how many.
int Kill(const Object* target, bool complete = false);

}  // namespace Engine::Tweening
