#pragma once
// What makes a level read as a city from the helicopter: the street level far below (asphalt,
// pavement blocks, low neighbouring buildings with windows) and the roofs' own edges and clutter
// (parapets, vents, water tanks, antennas, railings), and cables sagging from the roofs to the
// neighbours (Bézier curves drawn by lines). All of it is looks only: no collider, no
// rigid body, nothing on the roof layer, so it never blocks a shot, a path or the navigation
// mesh, and it draws no number from the game's random source (placements come from a hash of
// the level), so a run plays exactly as it would without it.

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Rooftop::Flow {

struct LevelDocument;

// The ground under every level, one asphalt plane at height 0 reaching into the haze, with the
// far city's blocks standing on it around the area the levels are played in.
Engine::GameObject* BuildCityGround();

// The level's streets, neighbours and roof dressing under `levelRoot`, in level coordinates. The
// roof clutter hangs under one object that a quality switch hides on the cheapest level.
void DressLevel(const LevelDocument& document, Engine::Transform* levelRoot);

}  // namespace Rooftop::Flow
