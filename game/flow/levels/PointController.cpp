/*
 * Keeps the occupied flag apart from the remembered occupant: Update clears just the flag,
 * ResetPoint clears both.
 */
#include "game/flow/levels/PointController.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Rooftop::Flow {

void PointController::SetOccupant(Engine::Transform* occupant) {
    _occupant = occupant;
    _isOccupied = true;
}

void PointController::ResetPoint() {
    _occupant = nullptr;
    _isOccupied = false;
}

void PointController::Update() {
    if (!_isOccupied) return;
    Engine::Transform* occupant = _occupant.Get();
    if (!occupant) return;
    // The distance includes height: a climber 4 units up still holds its point, while a walker 4
    // units off frees its own.
    const float release = Type == Flow::PointType::Enemy_Climb ? ClimbReleaseDistance : ReleaseDistance;
    if (glm::distance(occupant->position(), transform()->position()) > release) _isOccupied = false;
}

}  // namespace Rooftop::Flow
