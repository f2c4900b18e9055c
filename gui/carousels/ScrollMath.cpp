/*
 * Computes overshoot, damped motion and coasting decay from the arguments alone; the only state
 * carried between steps is the velocity the caller keeps.
 */
#include "gui/carousels/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace Brimlow::Gui::Carousels {

float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but does not reach it: a pull of 100 in a view of 200 shows
    // about 43 units.
    float shown = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -shown : shown;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: past it the spring would swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float Decelerate(float velocity, float rate, float dt) {
    // The power makes decay independent of the step length: two half steps keep the same fraction
    // as one whole step, until the cutoff below applies.
    velocity *= std::pow(std::max(0.0f, rate), dt);
    return std::fabs(velocity) < 1.0f ? 0.0f : velocity;
}

}  // namespace Brimlow::Gui::Carousels
