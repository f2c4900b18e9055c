#pragma once
// Keeps its object facing the way the camera looks (health bars, icons), after all other
// per-frame work. Without an authored camera it takes the main camera.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Camera;
}

namespace Rooftop::Combat {

class Billboard : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> Camera;

    Billboard() = default;
    Billboard(const Billboard& other) : Engine::Behaviour(other), Camera(other.Camera) {}

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Rooftop::Combat
