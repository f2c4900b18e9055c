#pragma once
// Bakes the navigation mesh of a level from what the world's source collectors find (the roof
// colliders), on the layers of `layerMask`. The mesh it built stays while the surface is enabled:
// disabling or destroying the surface removes it (unless another bake replaced it), and enabling
// the surface again bakes anew.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {

class NavMeshSurface : public Behaviour {
public:
    enum class CollectObjects { All, Children };

    NavMeshSurface() = default;
    NavMeshSurface(const NavMeshSurface& other) : Behaviour(other), _authored(other._authored) {}

    LayerMask layerMask() const { return _authored.layerMask; }
    void SetLayerMask(LayerMask mask) { _authored.layerMask = mask; }
    // Whole scene, or only this object and its children.
    CollectObjects collectObjects() const { return _authored.collectObjects; }
    void SetCollectObjects(CollectObjects value) { _authored.collectObjects = value; }
    const NavMeshBuildSettings& settings() const { return _authored.settings; }
    void SetSettings(const NavMeshBuildSettings& settings) { _authored.settings = settings; }

    // Collects and bakes now. False (logged) when nothing walkable was found.
    bool BuildNavMesh();
    // Removes the mesh if it is this surface's.
    void RemoveData();
    // Whether the world's mesh is the one this surface baked.
    bool hasData() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Authored {
        LayerMask layerMask = LayerMask::Everything();
        CollectObjects collectObjects = CollectObjects::All;
        NavMeshBuildSettings settings;
    };
    Authored _authored;
    std::uint32_t _meshVersion = 0;  // the world's mesh version this surface baked; 0 for none
    bool _rebakeOnEnable = false;
};

}  // namespace Engine
