#pragma once
// The physics layers combat adds: bullets (which pass through each other) and the rooftop props.

namespace Rooftop::Combat {

constexpr int BulletLayer = 12;
constexpr int PropLayer = 13;

// Names the layers and lets bullets pass through one another (process-wide, idempotent).
void SetupCombatLayers();

}  // namespace Rooftop::Combat
