/*
 * Copies the camera's forward and up directions onto the object each frame, instead of aiming it
 * at the camera's position.
 */
#include "game/combat/effects/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Rooftop::Combat {

void Billboard::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(Camera);
}

void Billboard::LateUpdate() {
    Engine::Camera* camera = Camera ? Camera.Get() : Engine::Camera::main();
    if (!camera) return;
    Engine::Quaternion view = camera->transform()->rotation();
    // Passing the camera's up as well makes the object follow its roll.
    transform()->LookAt(transform()->position() + view * Engine::Math::Forward(), view * Engine::Math::Up());
}

}  // namespace Rooftop::Combat
