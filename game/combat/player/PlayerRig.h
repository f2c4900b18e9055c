#pragma once
// Builds the player's rig for the scene assembly: the root the flight moves, carrying the
// PlayerController and the PlayerInput; under it the camera (main camera, camera rig, shake
// listener) and, in front of the camera, the gun mount with its GunManager on the gun record and
// the aim and idle poses. The crosshair and the (invisible) joystick live on their own overlay
// canvas, a scene root, so the moving rig never drags the interface along.

#include <memory>

namespace Engine {
class GameObject;
}

namespace Rooftop::Combat {

struct GunConfig;

struct PlayerRigOptions {
    float FieldOfView = 55.0f;      // degrees
    float CameraPitch = 28.0f;      // degrees down from level
    float RayMaxDistance = 400.0f;  // world units
    int CanvasSortingOrder = -10;   // under the game's screens
};

// The rig's root, active; its GunManager is initialised (pools warm), no gun is mounted yet.
Engine::GameObject* BuildPlayerRig(std::shared_ptr<GunConfig> gun, const PlayerRigOptions& options = {});

}  // namespace Rooftop::Combat
