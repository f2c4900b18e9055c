/*
 * Checks the bake settings one after another and returns a message for the first that fails, or an
 * empty string when all pass. The order matters: cellSize is known to be positive before the tile
 * check divides by it.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cmath>
#include <cstdint>

#include "engine/content/IntegerConversion.h"

namespace Engine {
namespace {

std::string Bad(const char* field, const char* expected, double got) {
    return std::string(field) + " must be " + expected + " (got " + std::to_string(got) + ")";
}

}  // namespace

std::string NavMeshBuildSettings::Validate() const {
    // Written as negations so that NaN fails every check.
    if (!(agentRadius >= 0.0f && std::isfinite(agentRadius))) return Bad("agentRadius", ">= 0", agentRadius);
    if (!(agentHeight > 0.0f && std::isfinite(agentHeight))) return Bad("agentHeight", "> 0", agentHeight);
    if (!(agentMaxClimb >= 0.0f && std::isfinite(agentMaxClimb))) return Bad("agentMaxClimb", ">= 0", agentMaxClimb);
    // The upper bound already rules out infinity, so no isfinite is needed.
    if (!(agentMaxSlope > 0.0f && agentMaxSlope < 90.0f))
        return Bad("agentMaxSlope", "between 0 and 90 degrees", agentMaxSlope);
    if (!(cellSize > 0.0f && std::isfinite(cellSize))) return Bad("cellSize", "> 0", cellSize);
    if (!(cellHeight > 0.0f && std::isfinite(cellHeight))) return Bad("cellHeight", "> 0", cellHeight);
    if (tileSize < 16 || tileSize > 200) return Bad("tileSize", "between 16 and 200 voxels", tileSize);
    if (maxObstacles < 1 || maxObstacles > 65535) return Bad("maxObstacles", "between 1 and 65535", maxObstacles);
    // A tile plus its border is stored with 8-bit sizes.
    const std::int64_t border = std::int64_t{SaturatingInteger<int>(std::ceil(agentRadius / cellSize))} + 3;
    // With agentRadius 0.5 and cellSize 0.015625 the radius takes 32 voxels and the border 35,
    // leaving at most 185 for tileSize. The border is 64-bit so that adding 3 and doubling cannot
    // overflow.
    if (tileSize + 2 * border > 255) {
        return Bad("tileSize", "at most 255 - 2 x (agentRadius / cellSize + 3) voxels", tileSize);
    }
    return {};
}

}  // namespace Engine
