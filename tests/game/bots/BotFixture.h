#pragma once
// Scene tests of the bots: the combat scene (event bus, templates, 1/64 s frames and physics
// steps) with the bot templates, a pinned seed, a bot population manager to collect rewards,
// bots cloned from the templates, roofs with a baked navigation mesh, and recorders of the bot
// events.

#include <memory>
#include <vector>

#include "common/core/GamePoolManager.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/bots/BotRig.h"
#include "game/combat/bots/BotTemplatePaths.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/flow/population/BotManager.h"

namespace Rooftop::Combat::Testing {

constexpr int kRoofLayer = 8;

class BotTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::Random::InitState(11);
        ASSERT_TRUE(RegisterBotTemplates());
        Engine::GameObject* bots = Engine::GameObject::Create("Bots");
        bots->SetActive(false);
        manager = bots->AddComponent<Flow::BotManager>();
        manager->ZombieTemplate = Engine::Resources::Load(BotTemplatePaths::Zombie);
        manager->FriendlyTemplate = Engine::Resources::Load(BotTemplatePaths::Survivor);
        manager->WinTime = 0.5f;
        bots->SetActive(true);
    }

    static std::shared_ptr<BotConfig> Zombie(int hp) {
        auto config = std::make_shared<BotConfig>();
        config->HP = hp;
        config->Speed = 3.0f;
        config->Damage = 2;
        config->AttackTime = 0.5f;
        config->DeathDespawnTime = 1.0f;
        config->Reward = {1.0f, 1.0f};
        return config;
    }
    static std::shared_ptr<BotConfig> Survivor(int hp) {
        auto config = Zombie(hp);
        config->Type = BotType::Friendly;
        config->Speed = 0.0f;
        config->Reward = {0.0f, 0.0f};
        return config;
    }

    // A bot cloned from its template, dressed from `config` and standing at `position`.
    static BotController* MakeBot(const std::shared_ptr<BotConfig>& config, Engine::Vector3 position) {
        const std::string& path =
            config->Type == BotType::Friendly ? BotTemplatePaths::Survivor : BotTemplatePaths::Zombie;
        // From the pool the manager recycles into, as the manager itself would take it.
        Engine::GameObject* go = Quillon::Common::GamePoolManager::Spawn(Engine::Resources::Load(path));
        go->transform()->SetPosition(position);
        auto* bot = go->GetComponent<BotController>();
        bot->SetConfig(config);
        bot->ApplySkin();
        return bot;
    }

    // A roof: a box whose top is at `top`, on the roof layer; call Bake() after the last one.
    static void Roof(Engine::Vector3 centre, Engine::Vector3 size, float top) {
        Engine::GameObject* roof = Engine::GameObject::Create("Roof");
        roof->SetLayer(kRoofLayer);
        roof->transform()->SetPosition({centre.x, top - size.y * 0.5f, centre.z});
        roof->AddComponent<Engine::BoxCollider>()->SetSize(size);
    }
    static void Bake() {
        Engine::Service<Engine::NavigationWorld>().BuildFromCollectors(Engine::LayerMask{1u << kRoofLayer});
    }

    // A bullet of `damage` and `radius` bursting at `point` without striking anything.
    void BulletBurst(Engine::Vector3 point, int damage, float radius = 2.0f) {
        auto config = std::make_shared<BulletConfig>();
        config->BulletDamage = damage;
        config->DamageRadius = radius;
        if (!_shot) _shot = Engine::GameObject::Create("Shot")->AddComponent<BulletControler>();
        _shot->SetupBullet(config, point, point + Engine::Vector3(0, 0, 1));
        Flow::EventManager::TriggerEvent<const Engine::Collision*, BulletControler*>(BulletControler::Bullet_Hit_Event,
                                                                                     nullptr, _shot);
    }

    Flow::BotManager* manager = nullptr;

private:
    BulletControler* _shot = nullptr;
};

// Every bot event of one name with its payload and frame.
struct BotEventLog {
    explicit BotEventLog(std::string eventName) : name(std::move(eventName)) {
        Flow::EventManager::StartListening(name, this, &BotEventLog::On);
    }
    ~BotEventLog() { Flow::EventManager::StopListening(name, this, &BotEventLog::On); }
    void On(BotController* bot) { events.push_back({Engine::Time::frameCount(), bot, bot->transform()->position()}); }
    int CountFor(const BotController* bot) const {
        int n = 0;
        for (const auto& e : events) n += e.bot == bot;
        return n;
    }
    struct Entry {
        std::int64_t frame;
        BotController* bot;
        Engine::Vector3 at;  // where the bot stood when the event was raised
    };
    std::string name;
    std::vector<Entry> events;
};

}  // namespace Rooftop::Combat::Testing
