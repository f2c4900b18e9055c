#pragma once
// The player's gun mount: keeps the pools of guns, bullets and hit effects, puts a gun on the
// mount, turns the mount to the aim point, spawns a bullet for every "FireBullet" and a hit
// effect for every "BulletHit", and takes its own effects back when they stop.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/combat/effects/OwnedEffects.h"

namespace Engine {
struct Collision;
}

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Combat {

class BulletControler;
class FXController;
class GunController;
struct GunConfig;

class GunManager : public Engine::Behaviour {
public:
    static inline const std::string Gun_Loaded_Event = "GunLoaded";  // payload: GunConfig*
    // Instances each pool makes ahead of play.
    static constexpr int PoolWarmCount = 9;

    std::shared_ptr<GunConfig> Config;     // the gun record (shared with the registry)
    Engine::Ref<Engine::Transform> Model;  // the mount that turns to the aim point
    // The pose the mount returns to on reset (the aim controller's idle pose); none keeps it.
    Engine::Ref<Engine::Transform> IdlePose;

    GunManager() = default;
    // Authored fields only: pools and lists are the original's.
    GunManager(const GunManager& other)
        : Engine::Behaviour(other), Config(other.Config), Model(other.Model), IdlePose(other.IdlePose) {}

    // Prepares the pools (once).
    void Init();
    // Puts a gun on the mount (nothing while one is there) and raises "GunLoaded".
    void SpawnNewGun();
    void AimTowards(Engine::Vector3 pos);
    void SetDestination(Engine::Vector3 pos) {
        _bulletDestination = pos;
        _hasDestination = true;
    }
    Engine::Vector3 Destination() const { return _bulletDestination; }
    // Whether an aim point was given since the last reset (before that, shots would fly to the
    // world origin).
    bool HasDestination() const { return _hasDestination; }
    // Resets the gun on the mount and returns every bullet still in flight.
    void ResetGuns();
    void SpawnFX(Engine::Vector3 pos);
    void DeSpawnGun(GunController* gun);
    // Drops the current gun and blocks touches (launch mode).
    void StartReloading();
    void OnGunLaunched(GunController* gun);

    GunController* CurrentGun() const { return _currentGun; }
    bool IsReloading() const { return _isReloading; }
    std::size_t BulletsInFlight() const { return _spawnedBullets.size(); }
    std::size_t ActiveEffects() const { return _effects.size(); }

    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(Model);
        map.Remap(IdlePose);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBulletFire(Engine::Vector3 pos);
    void OnBulletHit(const Engine::Collision* collision, BulletControler* bullet);
    void OnFXStopped(FXController* fx);
    static void Remove(std::vector<Engine::GameObject*>& list, Engine::GameObject* go);

    bool _isInitialized = false;
    GunController* _currentGun = nullptr;
    Quillon::Common::Pool* _currentGunPool = nullptr;
    Quillon::Common::Pool* _currentBulletPool = nullptr;
    Engine::Vector3 _bulletDestination{0.0f};
    bool _hasDestination = false;
    bool _isReloading = false;
    float _reloadTimer = 0.0f;
    OwnedEffects _effects;  // the hit effects, from the gun record's effect pool
    std::vector<GunController*> _spawnedGuns, _launchedGuns;
    std::vector<BulletControler*> _spawnedBullets;
};

}  // namespace Rooftop::Combat
