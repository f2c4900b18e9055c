/*
 * Connects the gun, its bullets and its hit effects through pools and events. Init must run before
 * SpawnNewGun, since it fetches the pools that everything else draws from. From then on a shot
 * event takes a bullet from the pool and sends it to the last destination set, and a hit event
 * spawns an effect and drops the bullet from the in-flight list. That list is what a reset uses to
 * return bullets that have hit nothing yet.
 */
#include "game/combat/gun/GunManager.h"

#include <algorithm>

#include "common/core/GamePoolManager.h"
#include "common/core/Pool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/FXController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunController.h"

namespace Rooftop::Combat {

using Quillon::Common::GamePoolManager;

// Config has to be assigned before the first call: the initialized flag is set even without a
// record, so a later call fetches nothing. Pools left null make spawning a gun or firing a bullet
// do nothing.
void GunManager::Init() {
    if (_isInitialized) return;
    if (Config) {
        _currentGunPool = GamePoolManager::GetPool(Config->GunTemplate.Get());
        if (_currentGunPool) _currentGunPool->Allocate(PoolWarmCount);
        if (Config->FX) {
            _effects.SetPool(GamePoolManager::GetPool(Config->FX.Get()));
            if (_effects.pool()) _effects.pool()->Allocate(PoolWarmCount);
        }
        if (Config->BulletConfig) {
            _currentBulletPool = GamePoolManager::GetPool(Config->BulletConfig->BulletTemplate.Get());
            if (_currentBulletPool) _currentBulletPool->Allocate(PoolWarmCount);
        }
        _reloadTimer = Config->ReloadTime;
    } else {
        Engine::Debug::LogError("GunManager '" + name() + "': no gun record; the mount stays empty");
    }
    _isReloading = false;
    _isInitialized = true;
    _spawnedBullets.reserve(64);
    _effects.Reserve(64);
}

void GunManager::OnEnable() {
    Flow::EventManager::StartListening(GunController::Fire_Bullet_Event, this, &GunManager::OnBulletFire);
    Flow::EventManager::StartListening(BulletControler::Bullet_Hit_Event, this, &GunManager::OnBulletHit);
    Flow::EventManager::StartListening(FXController::EffectStopped_Event, this, &GunManager::OnFXStopped);
}

// Mirrors OnEnable with the same event, object and method triples, so a disabled manager no longer
// reacts to shots, hits or stopped effects.
void GunManager::OnDisable() {
    Flow::EventManager::StopListening(GunController::Fire_Bullet_Event, this, &GunManager::OnBulletFire);
    Flow::EventManager::StopListening(BulletControler::Bullet_Hit_Event, this, &GunManager::OnBulletHit);
    Flow::EventManager::StopListening(FXController::EffectStopped_Event, this, &GunManager::OnFXStopped);
}

void GunManager::SpawnNewGun() {
    if (_currentGun || !_currentGunPool) return;
    Engine::GameObject* go = _currentGunPool->Spawn();
    if (!go) return;
    Engine::Transform* mount = Model ? Model.Get() : transform();
    go->transform()->SetParent(mount, true);
    go->transform()->SetPositionAndRotation(mount->position(), mount->rotation());
    _currentGun = go->GetComponent<GunController>();
    if (!_currentGun) {
        Engine::Debug::LogError("GunManager: the gun template carries no GunController");
        _currentGunPool->Unspawn(go);
        return;
    }
    // Init has to come before ResetGun: the reset reads the clip size through the manager and
    // hides the renderers that Init collects. The gun is therefore loaded but still hidden when
    // the event goes out.
    _currentGun->Init(this);
    _currentGun->ResetGun();
    _spawnedGuns.push_back(_currentGun);
    Flow::EventManager::TriggerEvent<GunConfig*>(Gun_Loaded_Event, Config.get());
}

void GunManager::AimTowards(Engine::Vector3 pos) {
    Engine::Transform* mount = Model.Get();
    // A target at the mount's own position gives no direction to look in, so the mount keeps its
    // rotation.
    if (!mount || pos == mount->position()) return;
    mount->LookAt(pos, Engine::Math::Up());
}

// The mount turns back to its idle pose only while a gun sits on it. Clearing the destination flag
// makes HasDestination false until a new aim point is set, though the old vector stays stored.
void GunManager::ResetGuns() {
    if (_currentGun) {
        _currentGun->ResetGun();
        if (Model && IdlePose) Model->SetRotation(IdlePose->rotation());
    }
    for (BulletControler* bullet : _spawnedBullets) GamePoolManager::Unspawn(bullet->gameObject());
    _spawnedBullets.clear();
    _hasDestination = false;
}

void GunManager::OnBulletFire(Engine::Vector3 pos) {
    if (!_currentBulletPool || !Config) return;
    Engine::GameObject* go = _currentBulletPool->Spawn();
    auto* bullet = go ? go->GetComponent<BulletControler>() : nullptr;
    if (!bullet) return;
    // The destination is read at the moment of the shot, so it must be set before the gun fires.
    bullet->SetupBullet(Config->BulletConfig, pos, _bulletDestination);
    bullet->LaunchBullet();
    _spawnedBullets.push_back(bullet);
}

void GunManager::OnBulletHit(const Engine::Collision*, BulletControler* bullet) {
    SpawnFX(bullet->position());
    // Only the bookkeeping ends here; a bullet that is not in the list still gets its effect, and
    // nothing is erased.
    auto it = std::find(_spawnedBullets.begin(), _spawnedBullets.end(), bullet);
    if (it != _spawnedBullets.end()) _spawnedBullets.erase(it);
}

void GunManager::SpawnFX(Engine::Vector3 pos) {
    _effects.Spawn(pos);
}

void GunManager::OnFXStopped(FXController* fx) {
    _effects.TakeBack(fx);
}

// Clears each reference to the gun before it returns to the pool, so no list keeps a pointer to an
// instance that may be spawned again. An empty _currentGun also lets SpawnNewGun fill the mount.
void GunManager::DeSpawnGun(GunController* gun) {
    if (gun == _currentGun) _currentGun = nullptr;
    _launchedGuns.erase(std::remove(_launchedGuns.begin(), _launchedGuns.end(), gun), _launchedGuns.end());
    _spawnedGuns.erase(std::remove(_spawnedGuns.begin(), _spawnedGuns.end(), gun), _spawnedGuns.end());
    if (_currentGunPool) _currentGunPool->Unspawn(gun->gameObject());
}

void GunManager::StartReloading() {
    if (_isReloading) return;
    // Only the pointer is dropped: the gun stays in _spawnedGuns and out of the pool until
    // DeSpawnGun. GunController::Launch calls this before OnGunLaunched.
    _currentGun = nullptr;
    _isReloading = true;
    _reloadTimer = Config ? Config->ReloadTime : 0.0f;
}

void GunManager::OnGunLaunched(GunController* gun) {
    _launchedGuns.push_back(gun);
}

}  // namespace Rooftop::Combat
