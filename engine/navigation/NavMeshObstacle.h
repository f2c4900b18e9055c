#pragma once
// A box that carves its footprint, widened by the baked agent radius, out of the navigation mesh
// while it is enabled and `carving` is on, so agents path around it. The carve follows the
// object when it has moved more than carvingMoveThreshold or turned; a tipped-over box carves
// the axis-aligned box around it. Disabling or destroying it gives the ground back.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

class NavigationWorld;

class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacle() = default;
    // Copies the authored settings; the clone carves anew when enabled.
    NavMeshObstacle(const NavMeshObstacle& other) : Behaviour(other), _authored(other._authored) {}

    Vector3 center() const { return _authored.center; }  // local units
    void SetCenter(Vector3 value);
    Vector3 size() const { return _authored.size; }  // local units, full size
    void SetSize(Vector3 value);
    bool carving() const { return _authored.carving; }
    void SetCarving(bool value) { _authored.carving = value; }
    float carvingMoveThreshold() const { return _authored.moveThreshold; }  // world units
    void SetCarvingMoveThreshold(float value) { _authored.moveThreshold = value; }

    // Whether the mesh has a hole for this obstacle now (made at the next navigation step after enabling).
    bool isCarved() const { return _carveId != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    struct Authored {
        Vector3 center{0.0f};
        Vector3 size{1.0f};
        bool carving = true;
        float moveThreshold = 0.1f;
    };
    // Carves, re-carves after a move or change, or gives the ground back, as the state asks.
    void SyncCarving(NavigationWorld& world);
    void Uncarve(NavigationWorld& world);
    // Whether the carve made (or refused) last still fits this pose and shape.
    bool CarveIsCurrent(const NavigationWorld& world, Vector3 position, Quaternion rotation, Vector3 scale) const;
    void ForgetCarving() {
        _carveId = 0;
        _synced = false;
    }

    Authored _authored;
    NavigationWorld* _world = nullptr;  // set while enabled
    std::uint32_t _carveId = 0;
    bool _synced = false;             // the carve (or its refusal) matches the pose recorded below
    std::uint32_t _removalsSeen = 0;  // the world's count of removed carves when last tried
    bool _shapeChanged = false;
    Vector3 _carvedPosition{0.0f};
    Quaternion _carvedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _carvedScale{1.0f};
};

}  // namespace Engine
