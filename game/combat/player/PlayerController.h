#pragma once
// The player in the helicopter: owns the gun manager, the aim controller and the camera rig
// (found among its children), turns the input events into aiming and firing, and applies the
// three upgrades bought between levels by writing into the shared gun and bullet records.
// A touch that starts while the manager is blocked (launch mode) or without a gun is ignored
// until it ends.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Rooftop::Flow {
struct UpgradeParams;
}

namespace Rooftop::Combat {

class AimController;
class CameraController;
class GunManager;
struct GunConfig;

class PlayerController : public Engine::Behaviour {
public:
    PlayerController() = default;
    PlayerController(const PlayerController& other) : Engine::Behaviour(other) {}

    AimController* GetAimController() const { return _aimController; }
    CameraController* GetCameraController() const { return _cameraController; }
    GunManager* GetGunManager() const { return _gunManager; }

    // Camera, aim, then guns back to their start.
    void ResetPlayer();
    // Bullet damage <- Value truncated towards zero.
    void UpgradeDamage(const Flow::UpgradeParams& damageUpgrade);
    // Blast radius <- Value, written into the bullet record (every hit test reads it) and into
    // the gun record (its own burst).
    void UpgradeRadius(const Flow::UpgradeParams& radiusUpgrade);
    // Fire rate (shots per second) <- Value.
    void UpgradeSpeed(const Flow::UpgradeParams& speedUpgrade);

    bool IgnoresInput() const { return _ignoreInput; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInputStart(Engine::Vector3 point, bool hit);
    void OnInputHold(Engine::Vector3 point, bool hit);
    void OnInputEnd(Engine::Vector3 point, bool hit);
    void OnGunLoaded(GunConfig* config);

    GunManager* _gunManager = nullptr;
    AimController* _aimController = nullptr;
    CameraController* _cameraController = nullptr;
    bool _ignoreInput = true;
};

}  // namespace Rooftop::Combat
