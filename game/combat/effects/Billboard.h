#pragma once
// Keeps its object facing the way the camera looks (health bars, icons), after all other
// per-frame work: parallel to the picture, so a bar reads level wherever it stands in the view
// and however the camera is pitched or rolled. Without an authored camera it follows the main
// camera in force each frame (the camera rig is made after the bots' templates and rebuilt
// with the scene, so a camera taken once would be a stale one).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Camera;
}

namespace Rooftop::Combat {

class Billboard : public Engine::Behaviour {
public:
    // Authored; empty: the main camera.
    Engine::Ref<Engine::Camera> Camera;

    Billboard() = default;
    Billboard(const Billboard& other) : Engine::Behaviour(other), Camera(other.Camera) {}

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void LateUpdate() override;
};

}  // namespace Rooftop::Combat
