#pragma once
// Scene tests of combat: a fresh runtime with the event bus, the combat templates and layers,
// binary-exact frames and physics steps (1/64 s), and recorders of the events combat raises.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/templates/CombatTemplates.h"
#include "support/EngineTest.h"

namespace Rooftop::Combat::Testing {

constexpr float kStep = 1.0f / 64.0f;  // physics step and frame time of these tests

class CombatTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Time::SetFixedDeltaTime(kStep);
        Engine::GameObject::Create("Event bus")->AddComponent<Flow::EventManager>();
        RegisterCombatTemplates();
    }

    // An inactive clone of a prop template at `position` (give it its record, then activate it).
    static Engine::GameObject* MakeProp(const std::string& path, Engine::Vector3 position) {
        Engine::GameObject* go = Engine::Scene::Current().Instantiate(Engine::Resources::Load(path));
        go->transform()->SetPosition(position);
        return go;
    }
};

// Every "BulletHit" with the frame it arrived in and whether it carried a collision.
struct BulletHitLog {
    struct Hit {
        std::int64_t frame;
        bool collided;
        Engine::Vector3 point;
        const BulletControler* bullet;
    };
    BulletHitLog() { Flow::EventManager::StartListening(BulletControler::Bullet_Hit_Event, this, &BulletHitLog::On); }
    ~BulletHitLog() { Flow::EventManager::StopListening(BulletControler::Bullet_Hit_Event, this, &BulletHitLog::On); }
    void On(const Engine::Collision* collision, BulletControler* bullet) {
        hits.push_back(
            {Engine::Time::frameCount(), collision != nullptr, BulletControler::HitPoint(collision, *bullet), bullet});
    }
    std::vector<Hit> hits;
};

// Every "Explosion" with the frame it was raised in.
struct ExplosionLog {
    ExplosionLog() { Flow::EventManager::StartListening("Explosion", this, &ExplosionLog::On); }
    ~ExplosionLog() { Flow::EventManager::StopListening("Explosion", this, &ExplosionLog::On); }
    void On(ExplosionParams e) { blasts.push_back({Engine::Time::frameCount(), e}); }
    struct Blast {
        std::int64_t frame;
        ExplosionParams params;
    };
    std::vector<Blast> blasts;
};

}  // namespace Rooftop::Combat::Testing
