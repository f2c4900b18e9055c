#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid it is sampled on.
// The defaults fit our rooftops (zombies about 1.8 high, 0.4 wide). Validate() names a bad field.

#include <string>

namespace Engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;     // world units kept clear of walls and edges [Limit: >= 0]
    float agentHeight = 1.8f;     // world units of head room needed [Limit: > 0]
    float agentMaxClimb = 0.4f;   // world units of step an agent walks up [Limit: >= 0]
    float agentMaxSlope = 45.0f;  // degrees; steeper surfaces are not walkable [Limit: 0 < x < 90]
    float cellSize = 0.15f;       // world units of one voxel across (x, z) [Limit: > 0]
    // World units of one voxel upwards [Limit: > 0]. Heights of surfaces at multiples of it come
    // out exact; others within half of it.
    float cellHeight = 0.1f;
    int tileSize = 64;       // voxels along a tile edge; obstacles rebuild whole tiles [Limit: 16..200]
    int maxObstacles = 512;  // carving obstacles present at once [Limit: 1..65535]

    // Empty when usable; otherwise "field: what is wrong" for the first bad field.
    std::string Validate() const;
};

}  // namespace Engine
