#pragma once
// A helicopter-ish drone that circles over the roofs, bobbing, its rotor spinning, and draws a
// trail behind it: something always moving in the picture, on scaled time (it stops while the
// demo is paused).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/effects/TrailRenderer.h"

namespace Rooftop::Demo {

class DroneFlight : public Engine::Behaviour {
public:
    Engine::Vector3 centre{0.0f, 16.0f, 5.0f};  // of the circle, world units
    float radius = 7.0f;                        // world units
    float degreesPerSecond = 35.0f;             // around the circle
    float bobHeight = 0.4f;                     // world units up and down
    float rotorDegreesPerSecond = 900.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaceAt(float seconds);
    Engine::Ref<Engine::Transform> _rotor;  // the child named "Rotor"
};

// The drone with its body, rotor and trail.
Engine::TrailRenderer* BuildDrone();

}  // namespace Rooftop::Demo
