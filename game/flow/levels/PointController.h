#pragma once
// One spawn point of a building stop: a survivor's place, a zombie's start on the roof or at the
// foot of a wall. A bot occupies it until it walks (or climbs) away; then the point is free again
// for the next queued zombie, though the occupant is still remembered.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Transform;
}

namespace Rooftop::Flow {

enum class PointType : int { Friendly = 0, Enemy = 1, Enemy_Climb = 2 };

class PointController : public Engine::Behaviour {
public:
    // World units an occupant must move away before the point counts as free.
    static constexpr float ReleaseDistance = 3.0f;
    static constexpr float ClimbReleaseDistance = 4.5f;

    PointController() = default;
    PointController(const PointController& other) : Engine::Behaviour(other), Type(other.Type), Focus(other.Focus) {}

    Flow::PointType Type = Flow::PointType::Enemy;  // authored
    bool Focus = false;                             // authored, not read

    Flow::PointType PointType() const { return Type; }
    bool IsOccupied() const { return _isOccupied; }
    Engine::Transform* Occupant() const { return _occupant.Get(); }
    void SetOccupant(Engine::Transform* occupant);
    void ResetPoint();

protected:
    void Update() override;

private:
    bool _isOccupied = false;
    Engine::Ref<Engine::Transform> _occupant;
};

}  // namespace Rooftop::Flow
