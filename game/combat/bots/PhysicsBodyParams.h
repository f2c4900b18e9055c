#pragma once
// The recorded pose and mass of one rigid body, kept so that a pooled character's limbs, head
// pieces and armour parts can be put back exactly. Each keeper says which frame the pose is in.

#include "engine/core/Math.h"

namespace Rooftop::Combat {

struct PhysicsBodyParams {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float Mass = 0.0f;  // kilograms
};

}  // namespace Rooftop::Combat
