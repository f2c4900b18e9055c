/*
 * The light points along its transform's forward axis, so turning the object turns the light; it
 * registers with Renderer while enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    JoinService<Renderer>(this);
}

void Light::OnDisable() {
    LeaveService<Renderer>(this);
}

}  // namespace Engine
