// The player's side of a fight, headless, one core: the gun firing at its rate from the mount
// into a roof with 12 barrels and 8 crates, bullets on real physics with continuous collision
// detection, hit bursts from their pool, barrels and crates answering every "BulletHit" (flash,
// health) and, every 2 s, one barrel going off (burst, camera shake, "Explosion" broadcast) and
// being reset. Prints the frame cost (median, p99) over 3,840 frames of 1/64 s after a warm-up,
// and the heap allocations per frame once the pools are warm (the engine's allocation counter).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/templates/CombatTemplates.h"

namespace {

using namespace Engine;
using namespace Rooftop::Combat;

// 1/64 is exact in binary, so this double and the float fixed step set in main are the same value
// and each frame advances physics by one step with no drift.
constexpr double kFrame = 1.0 / 64.0;
// 640 frames are 10 s of game time: four full sweeps over the 20 targets.
constexpr int kWarmFrames = 640;
constexpr int kMeasuredFrames = 3840;

// Loads templates by path, so main calls it only after RegisterCombatTemplates.
std::shared_ptr<GunConfig> GunRecord() {
    auto bullet = std::make_shared<BulletConfig>();
    bullet->BulletTemplate = Resources::Load(CombatTemplatePaths::Bullet);
    bullet->BulletSpeed = 90.0f;
    bullet->BulletDamage = 1;
    // The farthest target, the crate at x = -12, is about 55 units from the mount, well inside
    // this distance.
    bullet->DeSpawnDistance = 160.0f;
    auto gun = std::make_shared<GunConfig>();
    gun->GunTemplate = Resources::Load(CombatTemplatePaths::Gun);
    gun->FX = Resources::Load(CombatTemplatePaths::HitBurst);
    gun->BulletConfig = bullet;
    // At 10 shots/s a clip lasts about 3 s before the 1 s reload. The summary line printed by main
    // spells out both figures as text, so change them together.
    gun->ClipSize = 30;
    gun->FireRate = 10.0f;
    gun->ReloadTime = 1.0f;
    return gun;
}

// The template at `path` must carry a Controller, as the pointer is used unchecked. Callers pass
// the same record for each prop of a kind, so a change to it reaches them all. Activation comes
// last, once position and record are set.
template <class Controller, class Record>
Controller* Prop(const std::string& path, Vector3 at, std::shared_ptr<Record> record) {
    GameObject* go = Scene::Current().Instantiate(Resources::Load(path));
    go->transform()->SetPosition(at);
    auto* controller = go->GetComponent<Controller>();
    controller->Config = std::move(record);
    go->SetActive(true);
    return controller;
}

}  // namespace

int main() {
    RuntimeSettings settings;
    settings.seed = 7;
    Runtime runtime(settings);
    Time::SetFixedDeltaTime(1.0f / 64.0f);
    GameObject::Create("Event bus")->AddComponent<Rooftop::Flow::EventManager>();
    RegisterCombatTemplates();

    GameObject* roof = GameObject::Create("Roof");
    // The slab is 1 thick, so its top lies at y = 0, where the barrels are placed.
    roof->transform()->SetPosition({0, -0.5f, 30});
    roof->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<ImpulseListener>();

    auto barrelRecord = std::make_shared<ExplosiveConfig>();
    barrelRecord->FXTemplate = Resources::Load(CombatTemplatePaths::BarrelBurst);
    // At 1 damage a bullet and 10 shots/s, the 70 s run deals at most about 700, so bullets never
    // use up the health and the load stays even.
    barrelRecord->HP = 1000000;
    barrelRecord->Radius = 1.0f;
    barrelRecord->Power = 800.0f;
    auto crateRecord = std::make_shared<CrateConfig>();
    crateRecord->HP = 1000000;
    std::vector<ExplosiveController*> barrels;
    std::vector<Vector3> targets;
    for (int i = 0; i < 12; ++i) {
        Vector3 at{-15.0f + 2.7f * i, 0.0f, 30.0f + (i % 3) * 3.0f};
        barrels.push_back(Prop<ExplosiveController>(CombatTemplatePaths::Barrel, at, barrelRecord));
        // Aims above the barrel's base, which sits at roof level.
        targets.push_back(at + Vector3(0, 0.6f, 0));
    }
    for (int i = 0; i < 8; ++i) {
        Vector3 at{-12.0f + 3.4f * i, 0.5f, 42.0f};
        Prop<CrateController>(CombatTemplatePaths::Crate, at, crateRecord);
        targets.push_back(at);
    }

    GameObject* mount = GameObject::Create("Mount");
    mount->transform()->SetPosition({0, 12, -10});
    GameObject* managerObject = GameObject::Create("Gun manager");
    // Kept inactive until Config and Model are set, so the manager does not become active without
    // them.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GunManager>();
    manager->Config = GunRecord();
    manager->Model = mount->transform();
    managerObject->SetActive(true);
    manager->Init();
    manager->SpawnNewGun();
    GunController* gun = manager->CurrentGun();

    std::vector<double> costs;
    // Reserved up front because a growing vector would add its own heap allocations to the count.
    costs.reserve(kMeasuredFrames);
    std::uint64_t allocationsAtStart = 0;
    for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
        if (frame == kWarmFrames) allocationsAtStart = Engine::AllocationCounter::Count();
        // Each target is held for 8 frames, so a sweep of all 20 takes 160: frame 168 gives 21 %
        // 20 = 1, the second barrel.
        Vector3 target = targets[static_cast<std::size_t>(frame / 8) % targets.size()];
        manager->AimTowards(target);
        manager->SetDestination(target);
        // Starts the first burst and resumes fire after each reload.
        if (!gun->IsFiring() && !gun->IsReloading()) gun->StartFire();
        // Frame 1536 gives 12 % 12 = 0, back to the first barrel. These calls run before the clock
        // starts, so their own time is left out of the frame cost, though their allocations are
        // counted.
        if (frame % 128 == 0) {
            ExplosiveController* barrel = barrels[static_cast<std::size_t>(frame / 128) % barrels.size()];
            barrel->Explode(0.5f);
            barrel->Reset();
        }
        auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frame >= kWarmFrames) costs.push_back(ms);
    }
    // Read before the sort and the printing, so neither can add to it.
    std::uint64_t allocations = Engine::AllocationCounter::Count() - allocationsAtStart;
    std::sort(costs.begin(), costs.end());
    double median = costs[costs.size() / 2];
    // With 3,840 samples this is index 3801, leaving 38 slower frames above it.
    double p99 = costs[static_cast<std::size_t>(costs.size() * 0.99)];
    std::printf("bench_combat_fire: gun at 10 shots/s, 30-round clip, 12 barrels + 8 crates, %d frames of 1/64 s\n",
                kMeasuredFrames);
    std::printf("  frame cost   median %.3f ms   p99 %.3f ms\n", median, p99);
    std::printf("  allocations  %.2f per frame once warm (%llu in %d frames)\n",
                static_cast<double>(allocations) / kMeasuredFrames, static_cast<unsigned long long>(allocations),
                kMeasuredFrames);
    return 0;
}
