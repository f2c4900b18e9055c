#pragma once
// The city's walls: a few facade colours (brick, sandstone, concrete, grey-blue glass towers),
// each drawn with rows of windows by the facade shader, shared by the level's buildings, their
// neighbours and the background city.

#include <memory>

namespace Engine {
class Material;
}

namespace Rooftop::Flow {

constexpr int FacadeVariants = 4;
constexpr float StoreyHeight = 3.0f;  // world units: one row of windows

// The shared material of facade `variant` (taken modulo FacadeVariants). `litShare` (0..1) of
// the windows glow warm, for the background's dusk.
std::shared_ptr<Engine::Material> FacadeMaterial(int variant, float litShare = 0.0f);

}  // namespace Rooftop::Flow
