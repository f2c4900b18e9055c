/*
 * Prepares a level's scene object for play and hands out its spawn points by stop. Awake collects
 * the barrels, crates and flight director, measures the roofs, lays the catch plane at the
 * measured height and adds a navigation surface without baking it. BakeNavMesh has to be called
 * once the roof colliders are in the world, and again after each disable, which drops the data.
 * Spawn lookups and ResetLevel share one scratch list of managers.
 */
#include "game/flow/levels/LevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/flow/levels/PointManager.h"

namespace Rooftop::Flow {
namespace {

constexpr float kRayRise = 10.0f;     // world units above the first roof the height probe starts
constexpr float kRayLength = 100.0f;  // world units
constexpr float kTargetSurfaceLift = 0.1f;
const Engine::Vector3 kCatchPlaneScale{100.0f, 0.01f, 100.0f};

}  // namespace

// Copies only the authored stop order; the surfaces, collected controllers, catch plane and
// navigation surface belong to one instance, and Awake sets them up for the copy.
LevelController::LevelController(const LevelController& other)
    : Engine::Behaviour(other), SpawnPointsOrder(other.SpawnPointsOrder) {}

void LevelController::RemapReferences(const Engine::CloneMap& map) {
    // The copied references still name the source's stops until they are remapped to the clone's
    // own.
    map.Remap(SpawnPointsOrder);
}

void LevelController::Awake() {
    _explosiveControllers = GetComponentsInChildren<Combat::ExplosiveController>(true);
    _crateControllers = GetComponentsInChildren<Combat::CrateController>(true);
    _fakePlayer = GetComponentInChildren<Engine::PlayableDirector>(true);
    // Has to come before CreateCatchPlane, which places the plane at the height measured here.
    MeasureSurfaces();
    CreateCatchPlane();
    // The zombies walk the roofs: the level's navigation mesh is baked from layer 8 only.
    _navMesh = gameObject()->AddComponent<Engine::NavMeshSurface>();
    _navMesh.Get()->SetLayerMask({1u << RoofLayer});
    _navMesh.Get()->SetCollectObjects(Engine::NavMeshSurface::CollectObjects::Children);
}

void LevelController::BakeNavMesh() {
    Engine::NavMeshSurface* surface = _navMesh.Get();
    // The hasData test makes repeated calls harmless: only the first one after a disable bakes.
    if (surface && !surface->hasData()) surface->BuildNavMesh();
}

void LevelController::OnDisable() {
    // Dropped here, before the surface's own disable: it would rebake on the next enable, before
    // the roofs' colliders are back in the world. The level manager bakes once they are.
    if (Engine::NavMeshSurface* surface = _navMesh.Get()) surface->RemoveData();
}

void LevelController::MeasureSurfaces() {
    _surfaces.clear();
    _surfaceBounds.clear();
    std::vector<Engine::BoxCollider*> boxes = GetComponentsInChildren<Engine::BoxCollider>(true);
    Engine::Vector3 extentSum{0.0f}, centreSum{0.0f};
    float heightSum = 0.0f;
    _levelBounds = Engine::Bounds();
    for (Engine::BoxCollider* box : boxes) {
        if (box->gameObject()->layer() != RoofLayer) continue;
        _surfaces.emplace_back(box->transform());
        const Engine::Bounds bounds = box->bounds();
        _levelBounds.Encapsulate(bounds);
        _surfaceBounds.push_back(bounds);
        extentSum += bounds.extents;
        centreSum += bounds.center;
        heightSum += box->transform()->position().y;
    }
    // A level without roofs is refused by the content check; here it only gets a plane at 0.
    if (_surfaces.empty()) {
        _surfaceCenters = _surfaceExtents = Engine::Vector3(0.0f);
        _avgSurfaceHeight = 0.0f;
        return;
    }
    const float count = static_cast<float>(_surfaces.size());
    _surfaceCenters = centreSum / count;
    _surfaceExtents = extentSum / count;
    // The sum of the half-heights (not their mean) on the mean height: the roof top for one roof.
    _avgSurfaceHeight = extentSum.y + heightSum / count;
    const int targetLayer = Engine::LayerMask::NameToLayer(TargetSurfaceLayerName);
    // Without the target layer, the height averaged from the roofs stands.
    if (targetLayer < 0) return;
    Engine::RaycastHit hit;
    // Starts 10 units above the first roof's transform position, not its top, so the probe reaches
    // 90 units below that position; a hit at y 12 gives a height of 12.1.
    const Engine::Vector3 origin = _surfaces.front().Get()->position() + Engine::Vector3(0.0f, kRayRise, 0.0f);
    // Brings moved transforms into the physics world first, or the ray could test colliders at
    // their old places.
    Engine::Physics::SyncTransforms();
    if (Engine::Physics::Raycast(origin, Engine::Vector3(0.0f, -1.0f, 0.0f), hit, kRayLength, {1u << targetLayer})) {
        _avgSurfaceHeight = hit.point.y + kTargetSurfaceLift;
    }
}

void LevelController::CreateCatchPlane() {
    Engine::GameObject* plane = Engine::GameObject::Create("Catch Plane", transform());
    plane->AddComponent<Engine::BoxCollider>();
    plane->transform()->SetPosition({0.0f, _avgSurfaceHeight, 0.0f});
    plane->transform()->SetLocalScale(kCatchPlaneScale);
    plane->SetLayer(CatchPlaneLayer);
    _catchPlane = plane;
}

// Returns a shared buffer that the next call overwrites, so use the result before asking about
// another stop.
const std::vector<PointManager*>& LevelController::ManagersUnder(const Engine::Transform& stop) {
    _managersFound.clear();
    stop.gameObject()->GetComponentsInChildren(_managersFound, true);
    return _managersFound;
}

// A bad index, an empty stop or a missing tag gives the shared empty list, cleared on each call in
// case a caller added to it. If several managers carry the tag, the last one wins.
std::vector<PointController*>& LevelController::PointsTagged(int index, const std::string& tag) {
    _noPoints.clear();
    if (index < 0 || index >= static_cast<int>(SpawnPointsOrder.size())) return _noPoints;
    Engine::Transform* stop = SpawnPointsOrder[static_cast<std::size_t>(index)].Get();
    if (!stop) return _noPoints;
    PointManager* found = nullptr;
    for (PointManager* manager : ManagersUnder(*stop)) {
        if (manager->CompareTag(tag)) found = manager;
    }
    // This is the manager's own list, not a copy, so a caller's changes to it reach the manager.
    return found ? found->GetSpawnPoints() : _noPoints;
}

std::vector<PointController*>& LevelController::GetFriendlySpawnPoints(int index) {
    return PointsTagged(index, PointManager::FriendlyTag);
}

std::vector<PointController*>& LevelController::GetZombieSpawnPoints(int index) {
    return PointsTagged(index, PointManager::ZombieTag);
}

void LevelController::ResetLevel() {
    for (const auto& stop : SpawnPointsOrder) {
        if (!stop) continue;
        // The loop walks the shared buffer, so nothing ResetSpawns calls may lead back to
        // ManagersUnder.
        for (PointManager* manager : ManagersUnder(*stop.Get())) {
            manager->ResetSpawns();
        }
    }
    // Covers just the barrels and crates found in Awake; ones added later are not in these lists.
    for (Combat::ExplosiveController* barrel : _explosiveControllers) barrel->Reset();
    for (Combat::CrateController* crate : _crateControllers) crate->ResetCrate();
}

}  // namespace Rooftop::Flow
