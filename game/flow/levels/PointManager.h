#pragma once
// The spawn points of one kind under one building stop; its object's tag, "Friendly" or
// "Zombie", says which kind.

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/flow/levels/PointController.h"

namespace Rooftop::Flow {

class PointManager : public Engine::Behaviour {
public:
    static inline const std::string FriendlyTag = "Friendly";
    static inline const std::string ZombieTag = "Zombie";

    PointManager() = default;
    PointManager(const PointManager& other) : Engine::Behaviour(other), _points(other._points) {}

    // The manager's own list (not a copy).
    std::vector<PointController*>& GetSpawnPoints() { return _points; }
    void AddPoint(PointController* point) { _points.push_back(point); }
    // Every point unoccupied, without an occupant.
    void ResetSpawns();

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::vector<PointController*> _points;  // authored; children of this object
};

}  // namespace Rooftop::Flow
