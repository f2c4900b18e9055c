/*
 * Resets a stop's spawn points together and, after cloning, redirects the list to the cloned
 * points.
 */
#include "game/flow/levels/PointManager.h"

namespace Rooftop::Flow {

void PointManager::ResetSpawns() {
    for (PointController* point : _points) {
        if (point) point->ResetPoint();
    }
}

void PointManager::RemapReferences(const Engine::CloneMap& map) {
    for (PointController*& point : _points) {
        // A point without a clone in the map keeps its old pointer.
        if (auto* clone = dynamic_cast<PointController*>(map.Find(point))) point = clone;
    }
}

}  // namespace Rooftop::Flow
