/*
 * Passes touch events on to the gun, the aim and the camera, and writes bought upgrades into the
 * gun's records. A touch start decides through _ignoreInput whether the holds and the end that
 * follow count. An accepted start raises the gun, zooms and fires, each hold moves the target, and
 * the end stops the fire and lowers the gun. The upgrades go their own way: they check the value,
 * look up the record through the manager and overwrite a field in it.
 */
#include "game/combat/player/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/base/EventManager.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/AimController.h"
#include "game/combat/player/PlayerInput.h"

namespace Rooftop::Combat {

// Looked up once. Each of the three may be missing, so the other methods test for null before use.
void PlayerController::Awake() {
    _gunManager = GetComponentInChildren<GunManager>(true);
    _aimController = GetComponentInChildren<AimController>(true);
    _cameraController = GetComponentInChildren<CameraController>(true);
    if (_gunManager) {
        // Filled in before Init runs, and only where the manager has no idle pose of its own, so
        // one set beforehand stays.
        if (_aimController && !_gunManager->IdlePose) _gunManager->IdlePose = _aimController->IdlePos;
        _gunManager->Init();
    }
}

void PlayerController::OnEnable() {
    Flow::EventManager::StartListening(PlayerInput::Input_Start_Event, this, &PlayerController::OnInputStart);
    Flow::EventManager::StartListening(PlayerInput::Input_Hold_Event, this, &PlayerController::OnInputHold);
    Flow::EventManager::StartListening(PlayerInput::Input_End_Event, this, &PlayerController::OnInputEnd);
    Flow::EventManager::StartListening(GunManager::Gun_Loaded_Event, this, &PlayerController::OnGunLoaded);
}

// Mirrors OnEnable pair for pair; a listener added there needs its removal here, or events would
// still reach a disabled controller.
void PlayerController::OnDisable() {
    Flow::EventManager::StopListening(PlayerInput::Input_Start_Event, this, &PlayerController::OnInputStart);
    Flow::EventManager::StopListening(PlayerInput::Input_Hold_Event, this, &PlayerController::OnInputHold);
    Flow::EventManager::StopListening(PlayerInput::Input_End_Event, this, &PlayerController::OnInputEnd);
    Flow::EventManager::StopListening(GunManager::Gun_Loaded_Event, this, &PlayerController::OnGunLoaded);
}

void PlayerController::ResetPlayer() {
    if (_cameraController) _cameraController->ResetCamera();
    if (_aimController) _aimController->ResetAim();
    if (_gunManager) _gunManager->ResetGuns();
}

void PlayerController::OnInputStart(Engine::Vector3 point, bool) {
    // The refusal lasts for the whole touch: the manager may be free again before the finger
    // lifts, but hold and end still see the flag until the next start.
    if (!_gunManager || _gunManager->IsReloading()) {
        _ignoreInput = true;
        return;
    }
    GunController* gun = _gunManager->CurrentGun();
    _ignoreInput = gun == nullptr;
    if (!gun) return;
    if (_aimController && _gunManager->Config)
        _aimController->StartAiming(_gunManager->Model.Get(), _gunManager->Config->AimSpeed);
    if (_cameraController) _cameraController->StartZoom();
    // The first touch after a reset has no aim point yet: its first shot, which fires before the
    // first held frame, goes where the touch began instead of to the world origin.
    if (!_gunManager->HasDestination()) {
        _gunManager->AimTowards(point);
        _gunManager->SetDestination(point);
    }
    // Whatever the clip holds: an empty gun that reloads restarts its reload at its next step.
    gun->StartFire();
}

void PlayerController::OnInputHold(Engine::Vector3 point, bool) {
    if (_ignoreInput || !_gunManager) return;
    _gunManager->AimTowards(point);
    _gunManager->SetDestination(point);
    GunController* gun = _gunManager->CurrentGun();
    // Takes up fire again under a finger that stays down, for instance once a reload has refilled
    // the clip. An empty clip starts nothing here, unlike in OnInputStart.
    if (gun && !gun->IsFiring() && !gun->IsReloading() && gun->CurrentClipSize() >= 1) gun->StartFire();
}

void PlayerController::OnInputEnd(Engine::Vector3, bool) {
    if (_ignoreInput || !_gunManager) return;
    if (GunController* gun = _gunManager->CurrentGun()) gun->StopFire(false);
    if (_aimController) _aimController->StopAiming();
}

void PlayerController::OnGunLoaded(GunConfig*) {}

namespace {
// Null when there is no manager or no record; the error is logged here, so callers just skip the
// write.
GunConfig* GunRecord(GunManager* manager, const char* upgrade) {
    GunConfig* gun = manager ? manager->Config.get() : nullptr;
    if (!gun)
        Engine::Debug::LogError(std::string("PlayerController: no gun record to apply the ") + upgrade + " upgrade to");
    return gun;
}
BulletConfig* BulletRecord(GunManager* manager, const char* upgrade) {
    GunConfig* gun = GunRecord(manager, upgrade);
    // Tested only when a gun record exists, since GunRecord has already logged its absence: one
    // error per failed lookup.
    if (gun && !gun->BulletConfig) {
        Engine::Debug::LogError(std::string("PlayerController: the gun record has no bullet record for the ") +
                                upgrade + " upgrade");
    }
    return gun ? gun->BulletConfig.get() : nullptr;
}
// Radius and rate must stay positive: a bad step is refused and the record keeps its value.
bool Positive(float value, const char* upgrade) {
    // NaN fails this comparison too and is refused.
    if (value > 0.0f) return true;
    Engine::Debug::LogError(std::string("PlayerController: ") + upgrade + " upgrade value " + std::to_string(value) +
                            " refused (must be positive)");
    return false;
}
}  // namespace

void PlayerController::UpgradeDamage(const Flow::UpgradeParams& damageUpgrade) {
    // A negative damage would heal what it hits.
    if (damageUpgrade.Value < 0.0f) {
        Engine::Debug::LogError("PlayerController: damage upgrade value " + std::to_string(damageUpgrade.Value) +
                                " refused (must not be negative)");
        return;
    }
    // The cast drops the fraction: 12.9 is stored as 12, and 0.5 as 0.
    if (BulletConfig* bullet = BulletRecord(_gunManager, "damage"))
        bullet->BulletDamage = static_cast<int>(damageUpgrade.Value);
}

void PlayerController::UpgradeRadius(const Flow::UpgradeParams& radiusUpgrade) {
    if (!Positive(radiusUpgrade.Value, "radius")) return;
    // Every hit test reads the bullet's radius; the gun's own burst reads the gun's.
    if (BulletConfig* bullet = BulletRecord(_gunManager, "radius")) bullet->DamageRadius = radiusUpgrade.Value;
    // Written even when the bullet record is missing; with no gun record both lookups fail and
    // each logs its error.
    if (GunConfig* gun = GunRecord(_gunManager, "radius")) gun->DamageRadius = radiusUpgrade.Value;
}

void PlayerController::UpgradeSpeed(const Flow::UpgradeParams& speedUpgrade) {
    if (!Positive(speedUpgrade.Value, "speed")) return;
    if (GunConfig* gun = GunRecord(_gunManager, "speed")) gun->FireRate = speedUpgrade.Value;
}

}  // namespace Rooftop::Combat
