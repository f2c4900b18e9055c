#pragma once
// The moving city behind the level: BuildingsCount background buildings made once from a few
// templates (one pool each), scattered once in a box in front of StartPoint, and, while the
// fly-by runs, slid towards -x; one that leaves at HorizontalRange.x comes back at
// HorizontalRange.y at a new random height and depth. The timeline runs the fly-by while the
// title waits and stops it when the intro flight starts. Moves use scaled time: a pause freezes
// the city. The buildings are never returned to their pools.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/flow/city/BackgroundCityController.h"

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Flow {

class BackgroundCityManager : public Engine::Behaviour {
public:
    BackgroundCityManager() = default;
    // A clone keeps the authored fields and makes its own buildings.
    BackgroundCityManager(const BackgroundCityManager& other);

    std::vector<Engine::Ref<Engine::GameObject>> BuildingTemplates;  // each with a controller and a collider
    float Speed = 10.0f;  // buildings move 0.1 * Speed world units per second towards -x
    int BuildingsCount = 12;
    Engine::Vector2 HorizontalRange{-60.0f, 60.0f};  // x: where buildings leave; y: where they come back
    Engine::Vector2 VerticalRange{-10.0f, 0.0f};     // random height offset, world units
    Engine::Vector2 DepthRange{40.0f, 120.0f};       // random z, world units
    float DepthVerticalIncrease = 10.0f;             // extra height of the farthest buildings at the first scattering
    Engine::Ref<Engine::Transform> StartPoint;

    void StartBackgroundFlyAnim();
    void StopBackgroundFlyAnim();
    void StartUpdatingBackground();
    void StopUpdatingBackground();
    // Makes the buildings if needed, then scatters them once. Also hears "LevelChanged".
    void GenerateObjects();

    bool isUpdating() const { return _isUpdating; }
    bool isInit() const { return _isInit; }
    const std::vector<Engine::Ref<BackgroundCityController>>& buildings() const { return _buildings; }
    const std::vector<Quillon::Common::Pool*>& pools() const { return _pools; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void InitObjects();
    void UpdateObjects();

    bool _isUpdating = false;
    bool _isUpdated = false;
    bool _isInit = false;
    std::vector<Quillon::Common::Pool*> _pools;                     // owned by the pool manager
    std::vector<Engine::Ref<BackgroundCityController>> _buildings;  // in creation order
};

}  // namespace Rooftop::Flow
