/*
 * Adds the active impulses into one offset for a given place and time. Sampling leaves the list
 * unchanged, so several listeners can read it in the same step.
 */
#include "engine/effects/Impulse.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float ImpulseChannel::Envelope(float age, float duration) {
    if (duration <= 0.0f || age < 0.0f || age >= duration) return 0.0f;
    // At age 0.1 of duration 0.4, 0.75 remains and the result is 0.5625.
    float remaining = 1.0f - age / duration;
    return remaining * remaining;
}

Vector3 ImpulseChannel::SignalAt(Vector3 where, double now) const {
    Vector3 sum(0.0f);
    for (const Impulse& i : _active) {
        float age = static_cast<float>(now - i.startTime);
        float envelope = Envelope(age, i.duration);
        if (envelope <= 0.0f) continue;
        float gain = 1.0f;
        if (i.impactRadius > 0.0f) gain = std::max(0.0f, 1.0f - glm::distance(where, i.position) / i.impactRadius);
        float wave = std::cos(6.2831853f * i.frequency * age);
        sum += i.velocity * (gain * envelope * wave);
    }
    return sum;
}

void ImpulseChannel::Prune(double now) {
    // Uses the same end test as Envelope, so only silent impulses are dropped.
    std::erase_if(_active, [now](const Impulse& i) { return now - i.startTime >= i.duration; });
}

}  // namespace Engine
