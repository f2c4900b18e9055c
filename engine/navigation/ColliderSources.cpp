/*
 * Appends a box source for each collider that passes the filters, searching below `root`, or
 * through FindObjectsOfType when it is null. Sources already in `out` are kept.
 */
#include "engine/navigation/ColliderSources.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace Engine {

void CollectBoxColliderSources(LayerMask includeLayers, const Transform* root, std::vector<NavMeshBuildSource>& out) {
    std::vector<BoxCollider*> boxes =
        root ? root->gameObject()->GetComponentsInChildren<BoxCollider>() : FindObjectsOfType<BoxCollider>();
    for (const BoxCollider* box : boxes) {
        int layer = box->gameObject()->layer();
        if (!box->isActiveAndEnabled() || box->isTrigger() || !includeLayers.Contains(layer)) continue;
        // The translation is multiplied on the right, so the center is an offset in the object's
        // own space, rotated and scaled with it.
        Matrix4x4 world = glm::translate(box->transform()->localToWorldMatrix(), box->center());
        out.push_back(NavMeshBuildSource::Box(world, glm::abs(box->size()), layer));
    }
}

}  // namespace Engine
