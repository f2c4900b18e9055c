#pragma once
// The background city as the game places it: three building kinds (tall tower, wide block, slim
// spire) as templates, and the manager with the fly-by box behind the roofs. Each building is a
// lit box with a trigger of the same size on BackgroundLayer, which meets the roofs' layer 8.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Rooftop::Flow {

class BackgroundCityManager;

constexpr int BackgroundLayer = 10;

// The three templates (held by the scene's template store).
std::vector<Engine::GameObject*> MakeBackgroundBuildingTemplates();

// A manager on a new object under `parent`, its start point at `startPoint` (world units), with
// the templates above. The buildings are made when the manager is created.
BackgroundCityManager* BuildBackgroundCity(Engine::Transform* parent, Engine::Vector3 startPoint);

}  // namespace Rooftop::Flow
