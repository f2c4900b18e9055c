/*
 * Builds the drone from three blocks and a trail, and flies it round a level circle. The position
 * is worked out afresh from the scaled clock each frame, so it cannot drift, while the rotor is
 * turned a little further each time.
 */
#include "app/demo/Drone.h"

#include <cmath>

#include "app/demo/Blocks.h"
#include "app/demo/DemoPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rooftop::Demo {

using namespace Engine;

// Needs the "Rotor" child to exist already, and puts the drone on its circle before the first
// Update.
void DroneFlight::Awake() {
    _rotor = transform()->Find("Rotor");
    PlaceAt(0.0f);
}

void DroneFlight::Update() {
    PlaceAt(Time::time());
    if (Transform* rotor = _rotor.Get()) rotor->Rotate({0.0f, rotorDegreesPerSecond * Time::deltaTime(), 0.0f});
}

void DroneFlight::PlaceAt(float seconds) {
    const float angle = seconds * degreesPerSecond * Math::Deg2Rad;
    const Vector3 onCircle{std::cos(angle), 0.0f, std::sin(angle)};
    const Vector3 ahead{-std::sin(angle), 0.0f, std::cos(angle)};  // the way round the circle
    const Vector3 bob{0.0f, bobHeight * std::sin(angle * 3.0f), 0.0f};
    transform()->SetPositionAndRotation(centre + onCircle * radius + bob, Math::LookRotation(ahead));
}

TrailRenderer* BuildDrone() {
    const Quaternion level{1.0f, 0.0f, 0.0f, 0.0f};
    GameObject* drone = GameObject::Create("Drone");
    MakeBlock("Body", {0.0f, 0.0f, 0.0f}, level, {0.7f, 0.45f, 1.3f}, Palette::kDrone, drone->transform());
    MakeBlock("Tail", {0.0f, 0.1f, -1.0f}, level, {0.15f, 0.15f, 1.0f}, Palette::kDrone, drone->transform());
    MakeBlock("Rotor", {0.0f, 0.35f, 0.0f}, level, {2.6f, 0.05f, 0.18f}, Palette::kDrone, drone->transform());
    auto* trail = drone->AddComponent<TrailRenderer>();
    // At about 4.3 units per second, 1.5 seconds leave a trail some 6.4 units long.
    trail->time = 1.5f;
    trail->minVertexDistance = 0.2f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.0f;
    trail->startColor = Palette::kTrailHead;
    trail->endColor = Palette::kTrailTail;
    // Added after the blocks, because its Awake searches for the rotor among them.
    drone->AddComponent<DroneFlight>();
    return trail;
}

}  // namespace Rooftop::Demo
