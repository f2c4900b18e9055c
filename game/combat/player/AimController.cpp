/*
 * Slides a gun model between two poses in world space. StartAiming and StopAiming only set flags,
 * each clearing the other's, and Update does the moving, reading the pose afresh each frame so
 * that the model follows a pose that itself moves. A move whose pose is unset is skipped.
 */
#include "game/combat/player/AimController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rooftop::Combat {

void AimController::StartAiming(Engine::Transform* gunModel, float aimSpeed) {
    _isInitialized = gunModel && _gunModel.Get() == gunModel;
    _gunModel = gunModel;
    _aimSpeed = aimSpeed;
    _isStartAiming = true;
    _isStartHolster = false;
}

void AimController::StopAiming() {
    _isAiming = false;
    _isStartAiming = false;
    _isStartHolster = true;
}

void AimController::ResetAim() {
    _isStartAiming = false;
    _isStartHolster = false;
    if (_gunModel && IdlePos) _gunModel->SetPosition(IdlePos->position());
}

void AimController::Update() {
    Engine::Transform* model = _gunModel.Get();
    if (!_isInitialized || !model) return;
    float step = _aimSpeed * Engine::Time::deltaTime();
    if (_isStartAiming && AimPos) {
        Engine::Vector3 before = model->position();
        // Tested before the step, so the flag rises at the earliest one frame after the model
        // reaches the pose.
        if (before == AimPos->position()) _isAiming = true;
        model->SetPosition(Engine::Math::MoveTowards(before, AimPos->position(), step));
    }
    if (_isStartHolster && IdlePos) {
        Engine::Vector3 before = model->position();
        if (before == IdlePos->position()) _isStartHolster = false;
        model->SetPosition(Engine::Math::MoveTowards(before, IdlePos->position(), step));
    }
}

}  // namespace Rooftop::Combat
