#pragma once
// A gun mount for scene tests: a gun record with the combat templates, the manager on a mount,
// and recorders of the shots and reloads on the physics clock.

#include <memory>
#include <vector>

#include "game/combat/CombatFixture.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"

namespace Rooftop::Combat::Testing {

inline std::shared_ptr<GunConfig> TestGunRecord(int clip, float rate, float reload) {
    auto bullet = std::make_shared<BulletConfig>();
    bullet->BulletTemplate = Engine::Resources::Load(CombatTemplatePaths::Bullet);
    bullet->BulletSpeed = 64.0f;
    bullet->BulletDamage = 10;
    bullet->DeSpawnDistance = 50.0f;
    auto gun = std::make_shared<GunConfig>();
    gun->GunTemplate = Engine::Resources::Load(CombatTemplatePaths::Gun);
    gun->FX = Engine::Resources::Load(CombatTemplatePaths::HitBurst);
    gun->BulletConfig = bullet;
    gun->ClipSize = clip;
    gun->FireRate = rate;
    gun->ReloadTime = reload;
    return gun;
}

// The manager on a mount, initialised, with a gun on it.
inline GunManager* MountGun(std::shared_ptr<GunConfig> record) {
    Engine::GameObject* mount = Engine::GameObject::Create("Mount");
    mount->transform()->SetPosition({0, 10, 0});
    Engine::GameObject* managerObject = Engine::GameObject::Create("Gun manager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GunManager>();
    manager->Config = std::move(record);
    manager->Model = mount->transform();
    managerObject->SetActive(true);
    manager->Init();
    manager->SpawnNewGun();
    return manager;
}

// Physics-clock times of "FireBullet" and "StartReloading", and the step each reload ended in
// (watched by a behaviour made after the gun, so it sees each step's outcome).
struct ShotLog {
    ShotLog() {
        Flow::EventManager::StartListening(GunController::Fire_Bullet_Event, this, &ShotLog::OnShot);
        Flow::EventManager::StartListening(GunController::Start_Reloading_Event, this, &ShotLog::OnReload);
    }
    ~ShotLog() {
        Flow::EventManager::StopListening(GunController::Fire_Bullet_Event, this, &ShotLog::OnShot);
        Flow::EventManager::StopListening(GunController::Start_Reloading_Event, this, &ShotLog::OnReload);
    }
    void OnShot(Engine::Vector3) { shots.push_back(Engine::Time::timeAsDouble()); }
    void OnReload() { reloads.push_back(Engine::Time::timeAsDouble()); }
    std::vector<double> shots, reloads;
};

class ReloadWatch : public Engine::Behaviour {
public:
    GunController* gun = nullptr;
    std::vector<double> reloadEnds;  // physics clock of each step a reload finished in

protected:
    void FixedUpdate() override {
        if (_wasReloading && !gun->IsReloading()) reloadEnds.push_back(Engine::Time::timeAsDouble());
        _wasReloading = gun->IsReloading();
    }

private:
    bool _wasReloading = false;
};

}  // namespace Rooftop::Combat::Testing
