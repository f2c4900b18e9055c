/*
 * Turns this object's settings into an impulse on the effects system's shared channel. The
 * overloads all end in GenerateImpulseAt, which applies amplitudeGain once: strength 2 with a
 * default y of -0.25 and gain 1 gives -0.5.
 */
#include "engine/effects/ImpulseSource.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"

namespace Engine {

void ImpulseSource::GenerateImpulse(float strength) {
    GenerateImpulse(defaultVelocity * strength);
}

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
    GenerateImpulseAt(transform()->position(), velocity);
}

void ImpulseSource::GenerateImpulseAt(Vector3 position, Vector3 velocity) {
    Impulse impulse;
    impulse.position = position;
    impulse.velocity = velocity * amplitudeGain;
    impulse.startTime = Time::timeAsDouble();
    impulse.duration = duration;
    impulse.frequency = frequency;
    impulse.impactRadius = impactRadius;
    Service<EffectsSystem>().impulses().Add(impulse);
}

}  // namespace Engine
