#pragma once
// The navigation service: owns the baked mesh (through the backend), the crowd and the carving
// obstacles. Once a frame, in FrameStage::Navigation, obstacle changes are carved, then the crowd
// moves by the scaled frame time (nothing moves while the time scale is 0), then each agent writes
// its position and heading back to its transform.
// Enabled agents and obstacles are registered here until disabled; those enabled before a bake
// join the mesh when it is baked, and every bake or clear moves them all onto the new mesh.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshQueryTypes.h"
#include "engine/navigation/NavigationBackend.h"

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;
class Transform;

class NavigationWorld {
public:
    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Bakes the sources on `includeLayers`, replacing the mesh. On failure (logged) there is no
    // mesh afterwards: a stale mesh of another level would be worse than none.
    bool Build(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers,
               const NavMeshBuildSettings& settings = {});
    // Build() from what the source collectors find (under `root`, or in the whole scene).
    bool BuildFromCollectors(LayerMask includeLayers, const NavMeshBuildSettings& settings = {},
                             const Transform* root = nullptr);
    void Clear();
    bool isBuilt() const { return _backend->isBuilt(); }
    // Changes with every Build and Clear, so an owner can tell whether the mesh is still its own.
    std::uint32_t meshVersion() const { return _meshVersion; }
    const NavMeshBuildSettings& settings() const { return _settings; }
    NavMeshStats stats() const { return _backend->stats(); }

    // Nearest point of the mesh within `maxDistance` world units of `point`.
    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Path from the mesh near `from` to the mesh near `to` (each within the placement box).
    bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
    // Nearest point of the mesh inside the box an agent is placed from: PlacementHalfExtents().
    bool FindPlacement(Vector3 point, Vector3& onMesh) const;
    static Vector3 PlacementHalfExtents() { return {2.0f, 4.0f, 2.0f}; }

    // Something that turns scene objects into bake sources (the physics colliders, for one).
    // `root` null means the whole scene.
    using SourceCollector =
        std::function<void(LayerMask includeLayers, const Transform* root, std::vector<NavMeshBuildSource>& out)>;
    std::uint32_t AddSourceCollector(SourceCollector collector);
    void RemoveSourceCollector(std::uint32_t id);
    std::vector<NavMeshBuildSource> CollectSources(LayerMask includeLayers, const Transform* root = nullptr);

    int agentCount() const { return static_cast<int>(_agents.size()); }
    int obstacleCount() const { return static_cast<int>(_obstacles.size()); }

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Register(NavMeshObstacle* obstacle);
    void Unregister(NavMeshObstacle* obstacle);
    NavigationBackend& backend() { return *_backend; }
    void Step();
    void CarveObstacles();
    // After the mesh was replaced or removed: everything registered moves onto the new one.
    void Rejoin();

    Runtime& _runtime;
    Runtime::HookId _hook = 0;
    std::unique_ptr<NavigationBackend> _backend;
    NavMeshBuildSettings _settings;
    std::uint32_t _meshVersion = 0;
    std::uint32_t _carvesRemoved = 0;  // lets refused obstacles know when room may have been made
    // An agent or obstacle may be disabled by what another one's step sets off (a transform
    // change, a destroy): the registries let the walks go on over the rest.
    ComponentRegistry<NavMeshAgent> _agents;
    ComponentRegistry<NavMeshObstacle> _obstacles;
    ListenerList<LayerMask, const Transform*, std::vector<NavMeshBuildSource>&> _collectors;
};

}  // namespace Engine
