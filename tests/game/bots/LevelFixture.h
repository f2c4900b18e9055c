/*
 * Turns a few plain specs into a level that bots can be spawned into. SetUp starts the game and
 * prepares the survivors' record; a test then calls BuildLevel, and hands the resulting config and
 * level to the bot manager. Until BuildLevel has run, both are null. Placed and KillAll work on
 * the manager's active bots, so they find something only after bots have been made. The survivors'
 * record is shared with the level record, not copied, so a change to one is seen through the
 * other.
 */
#pragma once
// A hand-built level for the population tests: buildings (a roof each on the roof layer, its
// navigation mesh baked) with one stop per building holding "Friendly" and "Zombie" points, the
// level record with its waves, and the flow around the bots (game manager in play, timeline).

#include <memory>
#include <vector>

#include "game/bots/BotFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/PointController.h"
#include "game/flow/levels/PointManager.h"
#include "game/flow/timeline/TimelineManager.h"

namespace Rooftop::Combat::Testing {

struct PointSpec {
    Flow::PointType type;
    Engine::Vector3 position;
};

// Points are given in the same space as roofCentre, not relative to it: a survivor on a roof with
// its top at y 6 has y 6 itself. The outer list of waves has one entry per wave, the inner one the
// bots of that wave.
struct BuildingSpec {
    Engine::Vector3 roofCentre;  // top centre of the roof
    Engine::Vector3 roofSize;
    std::vector<PointSpec> points;  // survivors' and zombies' points of its stop
    std::vector<std::vector<std::shared_ptr<BotConfig>>> waves;
};

class LevelTest : public BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        timeline = Engine::GameObject::Create("Timeline")->AddComponent<Flow::TimelineManager>();
        Engine::GameObject* gameObject = Engine::GameObject::Create("Game");
        // The object stays inactive until its timeline is set, so the game manager is not switched
        // on without it.
        gameObject->SetActive(false);
        game = gameObject->AddComponent<Flow::GameManager>();
        game->TimelineManager = timeline;
        gameObject->SetActive(true);
        // In play, as after the intro flight.
        Flow::EventManager::TriggerEvent(Flow::TimelineManager::Start_Timeline_Complete_Event);
        survivorConfig = Survivor(10);
        // A quarter second is 16 steps of 1/64 s, so a survivor's death is reported within a few
        // frames.
        survivorConfig->DeathDespawnTime = 0.25f;
    }

    // Builds the level object, its record and bakes the roofs.
    void BuildLevel(const std::vector<BuildingSpec>& buildings, float queueTime = 0.5f, float climbQueueTime = 1.0f) {
        Engine::GameObject* root = Engine::GameObject::Create("Level");
        // Inactive while it is filled, so the level controller is switched on with its stops
        // already listed.
        root->SetActive(false);
        level = root->AddComponent<Flow::LevelController>();
        config = std::make_shared<Flow::LevelConfig>();
        config->FriendlyBotConfig = survivorConfig;
        config->QueueTime = queueTime;
        config->ClimbQueueTime = climbQueueTime;
        for (std::size_t b = 0; b < buildings.size(); ++b) {
            const BuildingSpec& spec = buildings[b];
            Engine::GameObject* roof = Engine::GameObject::Create("Roof", root->transform());
            roof->SetLayer(kRoofLayer);
            // The box is centred on its object, so the object sits half the height below the top:
            // a top at y 6 with height 6 puts it at y 3, and the box spans 0 to 6.
            roof->transform()->SetPosition(spec.roofCentre - Engine::Vector3(0, spec.roofSize.y * 0.5f, 0));
            roof->AddComponent<Engine::BoxCollider>()->SetSize(spec.roofSize);
            Engine::GameObject* stop = Engine::GameObject::Create("Stop", root->transform());
            // Both groups are made for every stop, even when the spec has no points for one of
            // them.
            Flow::PointManager* friendly = Group(stop, Flow::PointManager::FriendlyTag);
            Flow::PointManager* zombies = Group(stop, Flow::PointManager::ZombieTag);
            for (const PointSpec& p : spec.points) {
                // Every type other than Friendly goes to the zombies' group, climb points
                // included.
                Flow::PointManager* group = p.type == Flow::PointType::Friendly ? friendly : zombies;
                Engine::GameObject* point = Engine::GameObject::Create("Point", group->transform());
                point->transform()->SetPosition(p.position);
                auto* controller = point->AddComponent<Flow::PointController>();
                controller->Type = p.type;
                group->AddPoint(controller);
            }
            // One stop and one building record are added per pass, so the same index in both lists
            // means the same building.
            level->SpawnPointsOrder.emplace_back(stop->transform());
            Flow::LevelBuildingConfig building;
            for (const auto& bots : spec.waves) {
                Flow::WaveConfig wave;
                wave.Bots = bots;
                building.Waves.push_back(wave);
            }
            config->Buildings.push_back(building);
        }
        root->SetActive(true);
        // Baking comes last, when all roofs are in place and active.
        Bake();
    }

    void KillAll(BotType type) {
        // The targets are gathered first because a kill may change the manager's list while it is
        // being walked.
        std::vector<BotController*> targets;
        for (BotController* bot : manager->ActiveBots()) {
            if (bot->Type() == type && !bot->IsDying()) targets.push_back(bot);
        }
        for (BotController* bot : targets) Kill(*bot);
    }
    static void Kill(const BotController& bot) {
        ExplosionParams blast;
        blast.Position = bot.transform()->position();
        blast.Radius = 0.05f;  // this bot only
        blast.Damage = 1000;
        Flow::EventManager::TriggerEvent<ExplosionParams>("Explosion", blast);
    }
    // Unlike KillAll, this does not leave out dying bots; one that is still in the active list is
    // returned too.
    std::vector<BotController*> Placed(BotType type) const {
        std::vector<BotController*> out;
        for (BotController* bot : manager->ActiveBots()) {
            if (bot->Type() == type) out.push_back(bot);
        }
        return out;
    }

    Flow::TimelineManager* timeline = nullptr;
    Flow::GameManager* game = nullptr;
    Flow::LevelController* level = nullptr;
    std::shared_ptr<Flow::LevelConfig> config;
    std::shared_ptr<BotConfig> survivorConfig;

private:
    static Flow::PointManager* Group(Engine::GameObject* stop, const std::string& tag) {
        Engine::GameObject* go = Engine::GameObject::Create(tag, stop->transform());
        go->SetTag(tag);
        return go->AddComponent<Flow::PointManager>();
    }
};

}  // namespace Rooftop::Combat::Testing
