/*
 * Builds tweens of transform properties and hands them to the running engine's TweenManager. The
 * functions that take a Transform pick a getter and setter pair, wrap them in closures that check
 * the transform is alive, and pass through To into Start, which registers the core and sets its
 * target. With no manager the core is killed, and the caller still gets a handle.
 */
#include "engine/tween/Tweens.h"

namespace Engine::Tweening {
namespace {

// A tween of one transform property; the getter and setter skip a transform that has died.
template <class T>
Tween TransformTween(Transform* transform, T (Transform::*get)() const, void (Transform::*set)(T), T end,
                     float duration) {
    // The closures outlive this call, so they hold a Ref, which tests false once the transform has
    // died, where a raw pointer would dangle.
    Ref<Transform> ref(transform);
    return To<T>([ref, get]() { return ref ? (ref.Get()->*get)() : T{}; },
                 [ref, set](const T& v) {
                     if (ref) (ref.Get()->*set)(v);
                 },
                 end, duration, transform);
}

// FastBeyond360 interpolates the Euler angles as plain numbers; the other mode interpolates
// quaternions along the shorter arc. From 0 to 270 degrees on one axis, the first turns 270 and
// the second turns 90 the other way.
Tween Rotation(Transform* transform, Vector3 end, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::FastBeyond360) {
        return local ? TransformTween<Vector3>(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                                               end, duration)
                     : TransformTween<Vector3>(transform, &Transform::eulerAngles, &Transform::SetEulerAngles, end,
                                               duration);
    }
    Quaternion target = Math::Euler(end);
    return local
               ? TransformTween<Quaternion>(transform, &Transform::localRotation, &Transform::SetLocalRotation, target,
                                            duration)
               : TransformTween<Quaternion>(transform, &Transform::rotation, &Transform::SetRotation, target, duration);
}

}  // namespace

Tween Start(std::shared_ptr<TweenCore> core, Object* owner) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        core->Kill();
        return Tween(std::move(core));
    }
    // Add has to come before the move below, which leaves core null.
    manager->Add(core);
    core->SetTarget(owner);
    return Tween(std::move(core));
}

Tween DOScale(Transform* transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(transform, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
Tween DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3(end), duration);
}
Tween DOMove(Transform* transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(transform, &Transform::position, &Transform::SetPosition, end, duration);
}
Tween DOLocalMove(Transform* transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(transform, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}
Tween DORotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    return Rotation(transform, end, duration, mode, false);
}
Tween DOLocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    return Rotation(transform, end, duration, mode, true);
}

int Kill(const Object* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager* manager = TweenManager::Current();
    if (manager) {
        manager->Add(core);
        // Set after Add, which applies the manager's default ease and would overwrite it.
        core->settings.ease = Ease::Linear;  // a sequence's own timeline is linear unless asked
    } else {
        core->Kill();
    }
    return Sequence(std::move(core));
}

}  // namespace Engine::Tweening
