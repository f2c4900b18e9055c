#pragma once
// The curves the carousel scrollers move by: the rubber band of an over-pulled edge, the
// critically damped return of an elastic edge, and the decay of a coasting velocity. Pure
// functions of their inputs; every one is safe with a zero time step or a zero smoothing time.

#include "engine/core/Math.h"

namespace Brimlow::Gui::Carousels {

// How far the content shows beyond an edge when pulled `over` units past it in a view of
// `viewSize` units: (1 - 1 / (|over| * 0.55 / viewSize + 1)) * viewSize * sign(over).
// A view of size 0 shows no overshoot.
float RubberDelta(float over, float viewSize);

// One step of critically damped smoothing from `current` toward `target` (units), updating
// `velocity` (units per second). `smoothTime` (seconds) is taken as at least 1e-4; `dt`
// (seconds) of 0 leaves both unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// A coasting velocity after `dt` seconds at `rate` (the fraction kept per second, 0..1): zero
// once its magnitude falls below 1 unit per second.
float Decelerate(float velocity, float rate, float dt);

}  // namespace Brimlow::Gui::Carousels
