#pragma once
// Plain scenery pieces: a lit box of a given size and colour (the object's scale is the size, so
// a collider of unit size on it matches the mesh).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Rooftop::Demo {

// A box `size` world units across, centred on `position` (local to `parent` when given).
Engine::GameObject* MakeBlock(const std::string& name, Engine::Vector3 position, Engine::Quaternion rotation,
                              Engine::Vector3 size, Engine::Color colour, Engine::Transform* parent = nullptr);

}  // namespace Rooftop::Demo
