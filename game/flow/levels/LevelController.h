#pragma once
// The component at the root of a level's scene object. At set-up it collects the level's barrels,
// crates and flight placeholder, measures the roofs (every descendant on layer 8 with a box
// collider) and lays an invisible catch plane at roof height on layer 9. It resets the level's
// spawn points, barrels and crates, hands out the spawn points of a building stop, and holds the
// level's navigation mesh, baked from its roofs while the level is shown.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/flow/levels/PointController.h"

namespace Engine {
class NavMeshSurface;
class PlayableDirector;
class Transform;
}  // namespace Engine

namespace Rooftop::Combat {
class CrateController;
class ExplosiveController;
}  // namespace Rooftop::Combat

namespace Rooftop::Flow {

class PointManager;

class LevelController : public Engine::Behaviour {
public:
    static constexpr int RoofLayer = 8;
    static constexpr int CatchPlaneLayer = 9;
    static inline const std::string TargetSurfaceLayerName = "Target Surface";

    LevelController() = default;
    LevelController(const LevelController& other);

    // Authored: one transform per building stop, in flight order; the PointManagers of the stop lie under it.
    std::vector<Engine::Ref<Engine::Transform>> SpawnPointsOrder;

    // The points of the last "Friendly" (or "Zombie") PointManager under stop `index`, the manager's
    // own list; an empty list when there is none or the index is outside the stops.
    std::vector<PointController*>& GetFriendlySpawnPoints(int index);
    std::vector<PointController*>& GetZombieSpawnPoints(int index);
    // Spawn points, barrels and crates back to their start state.
    void ResetLevel();
    // Bakes the navigation mesh from the level's roofs unless it has it (call once the level is active).
    void BakeNavMesh();

    float GetSurfaceHeight() const { return _avgSurfaceHeight; }
    Engine::Bounds GetCombinedLevelBounds() const { return _levelBounds; }
    const std::vector<Engine::Bounds>& GetSurfaceBounds() const { return _surfaceBounds; }
    Engine::Vector3 SurfaceExtents() const { return _surfaceExtents; }
    Engine::Vector3 SurfaceCenters() const { return _surfaceCenters; }
    Engine::PlayableDirector* FakePlayer() const { return _fakePlayer.Get(); }
    Engine::GameObject* CatchPlane() const { return _catchPlane.Get(); }
    const std::vector<Combat::ExplosiveController*>& Explosives() const { return _explosiveControllers; }
    const std::vector<Combat::CrateController*>& Crates() const { return _crateControllers; }

protected:
    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::vector<PointController*>& PointsTagged(int index, const std::string& tag);
    // The PointManagers under a stop (active or not), in a list kept between calls: asked in play.
    const std::vector<PointManager*>& ManagersUnder(const Engine::Transform& stop);
    void MeasureSurfaces();
    void CreateCatchPlane();

    std::vector<Combat::ExplosiveController*> _explosiveControllers;
    std::vector<Combat::CrateController*> _crateControllers;
    std::vector<Engine::Ref<Engine::Transform>> _surfaces;
    float _avgSurfaceHeight = 0.0f;
    Engine::Vector3 _surfaceExtents{0.0f};
    Engine::Vector3 _surfaceCenters{0.0f};
    Engine::Bounds _levelBounds;
    std::vector<Engine::Bounds> _surfaceBounds;
    Engine::Ref<Engine::PlayableDirector> _fakePlayer;
    Engine::Ref<Engine::GameObject> _catchPlane;
    Engine::Ref<Engine::NavMeshSurface> _navMesh;
    std::vector<PointController*> _noPoints;    // what a stop without points hands out (kept empty)
    std::vector<PointManager*> _managersFound;  // ManagersUnder's answer
};

}  // namespace Rooftop::Flow
