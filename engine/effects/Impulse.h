#pragma once
// Camera shake as signals: an impulse starts at a point with a velocity (its direction and size
// in world units) and fades out over its duration. A listener at distance d sees
//     offset(t) = velocity * gain(d) * (1 - t/duration)^2 * cos(2 pi frequency t),  0 <= t < duration
// and nothing afterwards; gain(d) = 1 without an impact radius, else max(0, 1 - d/radius).
// Time is the scaled game clock, so a paused game does not shake.

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct Impulse {
    Vector3 position{0.0f};     // world units
    Vector3 velocity{0.0f};     // offset at full strength, world units
    double startTime = 0.0;     // seconds of scaled time
    float duration = 0.4f;      // seconds
    float frequency = 12.0f;    // shakes per second
    float impactRadius = 0.0f;  // world units; 0 reaches everywhere at full strength
};

class ImpulseChannel {
public:
    void Add(const Impulse& impulse) { _active.push_back(impulse); }
    // The summed offset a listener at `where` sees at `now`.
    Vector3 SignalAt(Vector3 where, double now) const;
    // Forgets impulses that have faded out by `now`.
    void Prune(double now);
    std::size_t activeCount() const { return _active.size(); }
    void Clear() { _active.clear(); }

    // The fading of one impulse `age` seconds after its start (1 at the start, 0 at the end).
    static float Envelope(float age, float duration);

private:
    std::vector<Impulse> _active;
};

}  // namespace Engine
