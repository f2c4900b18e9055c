/*
 * Ties one bake of the shared navigation world to this component by remembering the mesh version
 * it produced, so that a mesh baked later by another caller is not cleared.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {
namespace {

NavigationWorld& World() {
    return Service<NavigationWorld>();
}

}  // namespace

bool NavMeshSurface::BuildNavMesh() {
    NavigationWorld& world = World();
    const Transform* root = _authored.collectObjects == CollectObjects::Children ? transform() : nullptr;
    const bool built = world.BuildFromCollectors(_authored.layerMask, _authored.settings, root);
    _meshVersion = built ? world.meshVersion() : 0;
    return built;
}

bool NavMeshSurface::hasData() const {
    return _meshVersion != 0 && World().meshVersion() == _meshVersion;
}

void NavMeshSurface::RemoveData() {
    if (hasData()) World().Clear();
    _meshVersion = 0;
}

void NavMeshSurface::OnEnable() {
    if (_rebakeOnEnable) BuildNavMesh();
    _rebakeOnEnable = false;
}

void NavMeshSurface::OnDisable() {
    // Asked before RemoveData(), which zeroes the version that hasData() compares; a surface whose
    // mesh was already replaced does not bake again on enabling.
    _rebakeOnEnable = hasData();
    RemoveData();
}

}  // namespace Engine
