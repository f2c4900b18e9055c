/*
 * Saves a prop's position and rotation and writes them back later; Record must run before Restore,
 * or the prop lands at the origin unrotated.
 */
#include "game/combat/explosives/PropPose.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Rooftop::Combat {

void PropPose::Record(const Engine::Rigidbody* body, const Engine::Transform& transform) {
    _position = body ? body->position() : transform.position();
    _rotation = body ? body->rotation() : transform.rotation();
}

void PropPose::Restore(Engine::Rigidbody* body, Engine::Transform& transform) const {
    if (!body) {
        transform.SetPositionAndRotation(_position, _rotation);
        return;
    }
    body->SetPosition(_position);
    body->SetRotation(_rotation);
    // Without clearing both velocities the body would carry its old motion away from the restored
    // pose.
    body->SetVelocity(Engine::Vector3(0.0f));
    body->SetAngularVelocity(Engine::Vector3(0.0f));
}

}  // namespace Rooftop::Combat
