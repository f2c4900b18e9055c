#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace Engine {
namespace {

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime) : _runtime(runtime), _backend(MakeNavigationBackend()) {
    _hook = _runtime.AddHook(FrameStage::Navigation, [this] { Step(); });
}

NavigationWorld::~NavigationWorld() {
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
    ++_meshVersion;
    for (NavMeshObstacle* obstacle : _obstacles) obstacle->ForgetCarving();
    for (NavMeshAgent* agent : _agents) agent->ForgetPlacement();
    if (!isBuilt()) return;
    // Carve first, so that agents are placed on the mesh as it will be.
    CarveObstacles();
    for (NavMeshAgent* agent : _agents) agent->Join();
}

bool NavigationWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    NavMeshHit found;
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
    const std::uint32_t id = _nextCollectorId++;
    _collectors.push_back({id, std::move(collector)});
    return id;
}

void NavigationWorld::RemoveSourceCollector(std::uint32_t id) {
    _collectors.erase(std::remove_if(_collectors.begin(), _collectors.end(),
                                     [id](const Collector& c) { return c.id == id; }),
                      _collectors.end());
}

std::vector<NavMeshBuildSource> NavigationWorld::CollectSources(LayerMask includeLayers,
                                                                const Transform* root) const {
    std::vector<NavMeshBuildSource> sources;
    for (const Collector& c : _collectors) c.collect(includeLayers, root, sources);
    return sources;
}

void NavigationWorld::Register(NavMeshAgent* agent) {
    _agents.push_back(agent);
}
void NavigationWorld::Unregister(NavMeshAgent* agent) {
    EraseValue(_agents, agent);
}
void NavigationWorld::Register(NavMeshObstacle* obstacle) {
    _obstacles.push_back(obstacle);
}
void NavigationWorld::Unregister(NavMeshObstacle* obstacle) {
    EraseValue(_obstacles, obstacle);
}

void NavigationWorld::CarveObstacles() {
    _backend->UpdateObstacles();  // removals first: they make room for new carves
    for (NavMeshObstacle* obstacle : _obstacles) obstacle->SyncCarving(*this);
    _backend->UpdateObstacles();
}

void NavigationWorld::Step() {
    if (!isBuilt()) return;
    CarveObstacles();
    const float seconds = _runtime.time().deltaTime;
    for (NavMeshAgent* agent : _agents) agent->BeforeCrowd(seconds);
    if (seconds <= 0.0f) return;
    _backend->UpdateCrowd(seconds);
    for (NavMeshAgent* agent : _agents) agent->AfterCrowd(seconds);
}

}  // namespace Engine
