#pragma once
// Vector records that authored data and saves can carry as plain fields.

#include "engine/core/Math.h"

namespace Quillon::Common::Misc {

class SerializableVector2 {
public:
    float x = 0.0f;
    float y = 0.0f;
    Engine::Vector2 ToVector2() const { return {x, y}; }
};

class SerializableVector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Engine::Vector3 ToVector3() const { return {x, y, z}; }
};

}  // namespace Quillon::Common::Misc
