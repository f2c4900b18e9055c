// Frame cost of the bots, headless, single thread, dt = 1/64 s (physics steps too), seed 5:
// (a) a 60 x 60 roof with 100 live zombies (half running from the roof's edge, half climbing its
//     walls) towards 8 survivors, 20 ragdolls falling (blasted every 2 s and recycled), and bullets
//     fired at 10 per second at random roof points, each burst heard by every bot;
// (b) 1,000 zombies running on one 200 x 200 roof;
// (c) heap allocations per frame once the pools are warm (the engine's allocation counter).
// Each prints the median and 99th percentile of the whole frame over 640 frames after 128 of
// warm-up, and the engine's split (physics, navigation, animation) of the median frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/core/GamePoolManager.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/bots/BotRig.h"
#include "game/combat/bots/BotTemplatePaths.h"
#include "game/combat/bots/RagdollController.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/templates/CombatTemplates.h"
#include "game/flow/population/BotManager.h"

namespace {

using namespace Engine;
using namespace Rooftop;

constexpr double kDt = 1.0 / 64.0;
constexpr int kWarmup = 128;
constexpr int kMeasured = 640;
constexpr int kRoofLayer = 8;

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Roof(float half, float top) {
    GameObject* roof = GameObject::Create("Roof");
    roof->SetLayer(kRoofLayer);
    roof->transform()->SetPosition({0, top - 3.0f, 0});
    roof->AddComponent<BoxCollider>()->SetSize({2 * half, 6.0f, 2 * half});
}

std::shared_ptr<Combat::BotConfig> Config(Combat::BotType type) {
    auto c = std::make_shared<Combat::BotConfig>();
    c->Type = type;
    c->HP = 1000000;  // nothing dies of the bullets here: the crowd stays the same size
    c->Speed = type == Combat::BotType::Zombie ? 3.0f : 0.0f;
    c->Damage = 0;
    c->AttackTime = 1.0f;
    c->DeathDespawnTime = 1.5f;
    c->Skins = {0, 1};
    return c;
}

// Drives the scene: keeps 20 ragdolls falling and fires bullets at the roof.
class Director : public Behaviour {
public:
    std::vector<Combat::BotController*> ragdolls;
    std::shared_ptr<Combat::BulletConfig> bullet;
    float half = 30.0f, top = 6.0f;
    bool fire = true;

protected:
    void Update() override {
        _ragdollTimer -= Time::deltaTime();
        if (_ragdollTimer <= 0.0f) {
            _ragdollTimer = 2.0f;
            for (Combat::BotController* r : ragdolls) {
                r->Ragdoll()->ResetBodies();
                r->Ragdoll()->DeActivateBodies();
                r->Ragdoll()->ActivateRagdoll();
                Combat::ExplosionParams e;
                e.Position = r->transform()->position() - Vector3(0, 0.5f, 0);
                e.Radius = 3.0f;
                e.Force = 800.0f;
                r->Ragdoll()->Explode(e);
            }
        }
        if (!fire) return;
        _fireTimer -= Time::deltaTime();
        if (_fireTimer > 0.0f) return;
        _fireTimer = 0.1f;  // 10 rounds per second
        GameObject* go = Quillon::Common::GamePoolManager::Spawn(bullet->BulletTemplate.Get());
        if (!go) return;
        auto* b = go->GetComponent<Combat::BulletControler>();
        const Vector3 target{Random::Range(-half + 2, half - 2), top, Random::Range(-half + 2, half - 2)};
        b->SetupBullet(bullet, target + Vector3(0, 12, -20), target);
        b->LaunchBullet();
    }

private:
    float _ragdollTimer = 0.0f;
    float _fireTimer = 0.0f;
};

struct Figures {
    double median = 0, p99 = 0;
    FrameTimings split;
    double allocationsPerFrame = 0;
};

Figures Run(Runtime& runtime) {
    std::vector<std::pair<double, FrameTimings>> frames;
    frames.reserve(kMeasured);
    runtime.RunFrames(kWarmup, kDt);
    const long long before = static_cast<long long>(AllocationCounter::Count());
    for (int i = 0; i < kMeasured; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrames(1, kDt);
        frames.push_back({Ms(std::chrono::steady_clock::now() - start), runtime.timings()});
    }
    Figures f;
    f.allocationsPerFrame =
        static_cast<double>(static_cast<long long>(AllocationCounter::Count()) - before) / kMeasured;
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    f.median = frames[frames.size() / 2].first;
    f.split = frames[frames.size() / 2].second;
    f.p99 = frames[frames.size() * 99 / 100].first;
    return f;
}

// The bots' scene: event bus, templates, population manager, roof baked.
Flow::BotManager* Scene(float half, float top) {
    Time::SetFixedDeltaTime(static_cast<float>(kDt));
    Random::InitState(5);
    GameObject::Create("Event bus")->AddComponent<Flow::EventManager>();
    Combat::RegisterCombatTemplates();
    Combat::RegisterBotTemplates();
    GameObject* bots = GameObject::Create("Bots");
    bots->SetActive(false);
    auto* manager = bots->AddComponent<Flow::BotManager>();
    manager->ZombieTemplate = Resources::Load(Combat::BotTemplatePaths::Zombie);
    manager->FriendlyTemplate = Resources::Load(Combat::BotTemplatePaths::Survivor);
    bots->SetActive(true);
    Roof(half, top);
    Service<NavigationWorld>().BuildFromCollectors(LayerMask{1u << kRoofLayer});
    return manager;
}

Combat::BotController* Spawn(const std::shared_ptr<Combat::BotConfig>& config, Vector3 at) {
    const std::string& path = config->Type == Combat::BotType::Friendly ? Combat::BotTemplatePaths::Survivor
                                                                        : Combat::BotTemplatePaths::Zombie;
    GameObject* go = Quillon::Common::GamePoolManager::Spawn(Resources::Load(path));
    auto* bot = go->GetComponent<Combat::BotController>();
    // As the population manager does: the agent joins the mesh again where the bot is put.
    bot->Agent()->SetEnabled(false);
    go->transform()->SetPosition(at);
    bot->Agent()->SetEnabled(true);
    bot->SetConfig(config);
    bot->ApplySkin();
    return bot;
}

void Print(const char* name, const Figures& f) {
    std::printf(
        "%-44s median %7.3f ms  p99 %7.3f ms  (median frame: physics %.3f, navigation %.3f, animation %.3f)  "
        "allocations/frame %.2f\n",
        name, f.median, f.p99, f.split.physics, f.split.navigation, f.split.animation, f.allocationsPerFrame);
}

void RooftopFight() {
    RuntimeSettings settings;
    settings.seed = 5;
    Runtime runtime(settings);
    const float half = 30.0f, top = 6.0f;
    Scene(half, top);
    auto zombie = Config(Combat::BotType::Zombie);
    auto survivor = Config(Combat::BotType::Friendly);
    std::vector<Vector3> survivors;
    for (int i = 0; i < 8; ++i) {
        const Vector3 at{-8.0f + 2.3f * static_cast<float>(i), top, 0.0f};
        Spawn(survivor, at)->StartFear(false);
        survivors.push_back(at);
    }
    for (int i = 0; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f * 6.2831853f;
        const Vector3 edge{std::cos(t) * (half - 1.5f), top, std::sin(t) * (half - 1.5f)};
        const Vector3& target = survivors[static_cast<std::size_t>(i) % survivors.size()];
        if (i % 2 == 0) {
            Combat::BotController* bot = Spawn(zombie, edge);
            bot->StartMoving(target);
        } else {
            // At the foot of the wall, climbing to the roof's height.
            const Vector3 foot{std::cos(t) * (half + 0.5f), top - 40.0f, std::sin(t) * (half + 0.5f)};
            Combat::BotController* bot = Spawn(zombie, foot);
            bot->SetClimbing();
            bot->StartMoving({foot.x, top, foot.z});
        }
    }
    auto* director = GameObject::Create("Director")->AddComponent<Director>();
    for (int i = 0; i < 20; ++i) {
        Combat::BotController* r = Spawn(zombie, {-20.0f + 2.0f * static_cast<float>(i), top + 1.0f, 15.0f});
        r->Agent()->SetEnabled(false);
        director->ragdolls.push_back(r);
    }
    director->bullet = std::make_shared<Combat::BulletConfig>();
    director->bullet->BulletTemplate = Resources::Load(Combat::CombatTemplatePaths::Bullet);
    director->bullet->BulletSpeed = 60.0f;
    director->bullet->DeSpawnDistance = 60.0f;
    director->bullet->BulletDamage = 1;
    director->half = half;
    director->top = top;
    const Figures f = Run(runtime);
    Print("(a) 100 zombies + 20 ragdolls + bullets", f);
    std::printf("(c) allocations per warm frame (scene a): %.2f\n", f.allocationsPerFrame);
}

void CrowdedRoof() {
    RuntimeSettings settings;
    settings.seed = 5;
    Runtime runtime(settings);
    const float half = 100.0f, top = 6.0f;
    Scene(half, top);
    auto zombie = Config(Combat::BotType::Zombie);
    for (int i = 0; i < 1000; ++i) {
        const Vector3 at{Random::Range(-half + 2, half - 2), top, Random::Range(-half + 2, half - 2)};
        Combat::BotController* bot = Spawn(zombie, at);
        bot->StartMoving({-at.x, top, -at.z});
    }
    Print("(b) 1,000 zombies on one roof", Run(runtime));
}

}  // namespace

// With an argument "a" or "b", only that scene runs (for profiling one).
int main(int argc, char** argv) {
    const char which = argc > 1 ? argv[1][0] : '*';
    if (which != 'b') RooftopFight();
    if (which != 'a') CrowdedRoof();
    return 0;
}
