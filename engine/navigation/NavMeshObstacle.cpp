#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {
namespace {

constexpr float kTurnToRecarve = 1.0f;   // degrees
constexpr float kUprightCos = 0.99985f;  // cos 1 degree: closer to upright carves a box turned about +Y

struct CarveBox {
    Vector3 center{0.0f};
    Vector3 halfExtents{0.0f};
    float yawDegrees = 0.0f;
};

CarveBox WorldBox(const Matrix4x4& m, Vector3 center, Vector3 size) {
    CarveBox box;
    box.center = Vector3(m * Vector4(center, 1.0f));
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 ax(m[0]), ay(m[1]), az(m[2]);  // local axes in world, scaled
    const float up = glm::length(ay) > 0.0f ? glm::normalize(ay).y : 0.0f;
    if (up > kUprightCos) {
        box.halfExtents = Vector3(glm::length(ax) * half.x, glm::length(ay) * half.y, glm::length(az) * half.z);
        box.yawDegrees = std::atan2(-ax.z, ax.x) * Math::Rad2Deg;
    } else {
        box.halfExtents = glm::abs(ax) * half.x + glm::abs(ay) * half.y + glm::abs(az) * half.z;
    }
    return box;
}

}  // namespace

void NavMeshObstacle::SetCenter(Vector3 value) {
    _authored.center = value;
    _shapeChanged = true;
}

void NavMeshObstacle::SetSize(Vector3 value) {
    _authored.size = value;
    _shapeChanged = true;
}

void NavMeshObstacle::OnEnable() {
    _world = &Service<NavigationWorld>();
    _world->Register(this);
}

void NavMeshObstacle::OnDisable() {
    Uncarve(*_world);
    _synced = false;
    _world->Unregister(this);
    _world = nullptr;
}

void NavMeshObstacle::Uncarve(NavigationWorld& world) {
    if (_carveId == 0) return;
    world.backend().RemoveObstacle(_carveId);
    ++world._carvesRemoved;
    _carveId = 0;
}

bool NavMeshObstacle::CarveIsCurrent(const NavigationWorld& world, Vector3 position, Quaternion rotation,
                                     Vector3 scale) const {
    if (!_synced || _shapeChanged) return false;
    // A refused carve (logged) is tried again only once another carve was removed (or the
    // obstacle moved, or the mesh was baked again).
    if (_carveId == 0 && _removalsSeen != world._carvesRemoved) return false;
    return glm::distance(position, _carvedPosition) <= _authored.moveThreshold &&
           Math::Angle(rotation, _carvedRotation) <= kTurnToRecarve && scale == _carvedScale;
}

void NavMeshObstacle::SyncCarving(NavigationWorld& world) {
    if (!_authored.carving) {
        Uncarve(world);
        _synced = false;
        return;
    }
    const Transform* t = transform();
    if (CarveIsCurrent(world, t->position(), t->rotation(), t->lossyScale())) return;
    Uncarve(world);
    const NavMeshBuildSettings& settings = world.settings();
    CarveBox box = WorldBox(t->localToWorldMatrix(), _authored.center, _authored.size);
    // Agent centres keep a radius away from the box, and the box reaches down through the
    // ground it stands on (the mesh lies a little above the surfaces it was baked from).
    box.halfExtents.x += settings.agentRadius;
    box.halfExtents.z += settings.agentRadius;
    box.halfExtents.y += settings.agentMaxClimb * 0.5f;
    box.center.y -= settings.agentMaxClimb * 0.5f;
    _carveId = world.backend().AddBoxObstacle(box.center, box.halfExtents, box.yawDegrees);
    _removalsSeen = world._carvesRemoved;
    _carvedPosition = t->position();
    _carvedRotation = t->rotation();
    _carvedScale = t->lossyScale();
    _shapeChanged = false;
    _synced = true;
}

}  // namespace Engine
