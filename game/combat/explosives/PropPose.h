#pragma once
// The pose a barrel or crate starts a level in, recorded once and put back on reset: through the
// rigidbody (at rest again) when the prop has one, else through its transform.

#include "engine/core/Math.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Rooftop::Combat {

class PropPose {
public:
    // Reads the pose of `body` when given, else of `transform`.
    void Record(const Engine::Rigidbody* body, const Engine::Transform& transform);
    // Puts the recorded pose back and stops the body.
    void Restore(Engine::Rigidbody* body, Engine::Transform& transform) const;

private:
    Engine::Vector3 _position{0.0f};
    Engine::Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Rooftop::Combat
