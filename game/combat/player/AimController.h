#pragma once
// Raises the gun model from its idle pose to its aiming pose while a touch lasts and lowers it
// afterwards. Movement starts from the second StartAiming with the same model: the first only
// records which model it holds.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Rooftop::Combat {

class AimController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> AimPos;   // the model's aiming pose
    Engine::Ref<Engine::Transform> IdlePos;  // the model's idle pose

    AimController() = default;
    AimController(const AimController& other)
        : Engine::Behaviour(other), AimPos(other.AimPos), IdlePos(other.IdlePos) {}

    // `aimSpeed` in units per second.
    void StartAiming(Engine::Transform* gunModel, float aimSpeed);
    void StopAiming();
    // Stops both moves and puts a held model at the idle pose.
    void ResetAim();

    bool IsAiming() const { return _isAiming; }

    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(AimPos);
        map.Remap(IdlePos);
    }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _gunModel;
    float _aimSpeed = 0.0f;
    bool _isStartAiming = false;
    bool _isStartHolster = false;
    bool _isAiming = false;
    bool _isInitialized = false;
};

}  // namespace Rooftop::Combat
