#pragma once
// Starts camera-shake impulses from its object (explosions, heavy hits). See Impulse.h for how a
// listener feels them.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

class ImpulseSource : public Behaviour {
public:
    Vector3 defaultVelocity{0.0f, -0.25f, 0.0f};  // world units, at strength 1
    float amplitudeGain = 1.0f;
    float duration = 0.4f;      // seconds
    float frequency = 12.0f;    // shakes per second
    float impactRadius = 0.0f;  // world units; 0 reaches every listener at full strength

    // Default velocity at strength 1, from this object's position.
    void GenerateImpulse() { GenerateImpulse(1.0f); }
    // Default velocity scaled by `strength`.
    void GenerateImpulse(float strength);
    void GenerateImpulse(Vector3 velocity);
    void GenerateImpulseAt(Vector3 position, Vector3 velocity);
};

}  // namespace Engine
