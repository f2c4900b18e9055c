#pragma once
// Bake sources from the physics colliders: every enabled, solid box collider of an active object
// on an included layer becomes a box source (the level's roofs are such boxes). The navigation
// service registers this collector when it is made.

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace Engine {

class Transform;

void CollectBoxColliderSources(LayerMask includeLayers, const Transform* root, std::vector<NavMeshBuildSource>& out);

}  // namespace Engine
