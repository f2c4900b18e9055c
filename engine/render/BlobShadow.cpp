/*
 * Puts the spot at the object's position plus an offset the object's rotation does not turn, and
 * registers with Renderer while enabled.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

Vector3 BlobShadow::groundPoint() const {
    return transform()->position() + offset;
}

void BlobShadow::OnEnable() {
    JoinService<Renderer>(this);
}

void BlobShadow::OnDisable() {
    LeaveService<Renderer>(this);
}

}  // namespace Engine
