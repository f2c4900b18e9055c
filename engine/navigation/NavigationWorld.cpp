/*
 * Owns the navigation backend and carries registered agents and obstacles from one mesh to the
 * next. Build and Clear both end in Rejoin, which makes them forget their old backend state and,
 * if a mesh exists, carves the obstacles and then lets the agents join. Step repeats the carving
 * each frame and wraps the crowd's move between the agents' BeforeCrowd and AfterCrowd. Queries go
 * straight to the backend.
 */
#include "engine/navigation/NavigationWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/navigation/ColliderSources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace Engine {

NavigationWorld::NavigationWorld(Runtime& runtime) : _runtime(runtime), _backend(MakeNavigationBackend()) {
    _hook = _runtime.AddHook(FrameStage::Navigation, [this] { Step(); });
    AddSourceCollector(&CollectBoxColliderSources);
}

NavigationWorld::~NavigationWorld() {
    // The hook's callback holds this object's pointer, so it must go first; the runtime has to
    // outlive this world.
    _runtime.RemoveHook(_hook);
}

bool NavigationWorld::Build(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers,
                            const NavMeshBuildSettings& settings) {
    const std::string problem = settings.Validate();
    bool built = false;
    if (!problem.empty()) {
        Debug::LogError("Navigation bake: NavMeshBuildSettings." + problem);
        _backend->Clear();
    } else {
        built = _backend->Build(NavMeshGeometry::FromSources(sources, includeLayers), settings);
        // Kept from the last bake that worked, and set before Rejoin because the obstacles widen
        // their carves by its agent radius.
        if (built) _settings = settings;
    }
    Rejoin();
    return built;
}

bool NavigationWorld::BuildFromCollectors(LayerMask includeLayers, const NavMeshBuildSettings& settings,
                                          const Transform* root) {
    return Build(CollectSources(includeLayers, root), includeLayers, settings);
}

void NavigationWorld::Clear() {
    _backend->Clear();
    Rejoin();
}

void NavigationWorld::Rejoin() {
    // Raised for failed bakes too, since the backend has dropped the old mesh by then.
    ++_meshVersion;
    _obstacles.ForEach([](NavMeshObstacle& obstacle) { obstacle.ForgetCarving(); });
    _agents.ForEach([](NavMeshAgent& agent) { agent.ForgetPlacement(); });
    if (!isBuilt()) return;
    // Carve first, so that agents are placed on the mesh as it will be.
    CarveObstacles();
    _agents.ForEach([](NavMeshAgent& agent) { agent.Join(); });
}

bool NavigationWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Negated so that NaN fails as well.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    NavMeshHit found;
    // The backend searches a box, whose corners reach beyond maxDistance: with 4, an offset of (3,
    // 0, 3) is inside the box but 4.24 away and is refused.
    if (!_backend->FindNearest(point, Vector3(maxDistance), areaMask, found) || found.distance > maxDistance)
        return false;
    hit = found;
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
    return _backend->CalculatePath(from, to, PlacementHalfExtents(), areaMask, path);
}

bool NavigationWorld::FindPlacement(Vector3 point, Vector3& onMesh) const {
    NavMeshHit hit;
    if (!_backend->FindNearest(point, PlacementHalfExtents(), -1, hit)) return false;
    onMesh = hit.position;
    return true;
}

std::uint32_t NavigationWorld::AddSourceCollector(SourceCollector collector) {
    return _collectors.Add(std::move(collector));
}

void NavigationWorld::RemoveSourceCollector(std::uint32_t id) {
    _collectors.Remove(id);
}

std::vector<NavMeshBuildSource> NavigationWorld::CollectSources(LayerMask includeLayers, const Transform* root) {
    std::vector<NavMeshBuildSource> sources;
    _collectors.Dispatch(includeLayers, root, sources);
    return sources;
}

void NavigationWorld::Register(NavMeshAgent* agent) {
    _agents.Add(agent);
}
void NavigationWorld::Unregister(NavMeshAgent* agent) {
    _agents.Remove(agent);
}
void NavigationWorld::Register(NavMeshObstacle* obstacle) {
    _obstacles.Add(obstacle);
}
void NavigationWorld::Unregister(NavMeshObstacle* obstacle) {
    _obstacles.Remove(obstacle);
}

void NavigationWorld::CarveObstacles() {
    _backend->UpdateObstacles();  // removals first: they make room for new carves
    // A moved obstacle gives up its old carve and adds the new one here; the second update
    // rebuilds the tiles for both.
    _obstacles.ForEach([this](NavMeshObstacle& obstacle) { obstacle.SyncCarving(*this); });
    _backend->UpdateObstacles();
}

void NavigationWorld::Step() {
    if (!isBuilt()) return;
    CarveObstacles();
    const float seconds = _runtime.time().deltaTime;
    _agents.ForEach([seconds](NavMeshAgent& agent) { agent.BeforeCrowd(seconds); });
    // With time stopped, carving and BeforeCrowd have still run; the crowd must not, as its
    // steering divides by the seconds.
    if (seconds <= 0.0f) return;
    _backend->UpdateCrowd(seconds);
    _agents.ForEach([seconds](NavMeshAgent& agent) { agent.AfterCrowd(seconds); });
}

}  // namespace Engine
