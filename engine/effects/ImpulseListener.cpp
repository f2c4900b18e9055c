/*
 * Shakes the object by writing an offset into its local position, undoing the previous one first
 * so that offsets never add up.
 */
#include "engine/effects/ImpulseListener.h"

#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"

namespace Engine {

void ImpulseListener::OnEnable() {
    JoinService<EffectsSystem>(this);
}

void ImpulseListener::OnDisable() {
    LeaveService<EffectsSystem>(this);
    TakeBack();
}

void ImpulseListener::TakeBack() {
    if (_applied == Vector3(0.0f)) return;
    Transform* t = transform();
    // Exact equality shows that nothing else moved the object; otherwise the old base is stale and
    // must not be restored.
    if (t->localPosition() == _written) t->SetLocalPosition(_base);
    _applied = Vector3(0.0f);
}

void ImpulseListener::Apply(const ImpulseChannel& channel, double now) {
    // Done before position() is read, so the signal is sampled at the unshaken place.
    TakeBack();
    Transform* t = transform();
    Vector3 world = channel.SignalAt(t->position(), now) * gain;
    // The signal is a world offset; the local position moves in the parent's frame.
    Vector3 local = t->parent() ? t->parent()->InverseTransformDirection(world) : world;
    if (local == Vector3(0.0f)) return;
    _applied = local;
    _base = t->localPosition();
    t->SetLocalPosition(_base + local);
    _written = t->localPosition();
}

}  // namespace Engine
