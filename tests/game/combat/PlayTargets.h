#pragma once
// Where a scripted finger aims in the assembled game: the nearest zombie that is not dying yet
// (at its chest), and the props of the level still standing where the camera sees them.

#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Combat::Testing {

inline std::optional<Engine::Vector3> NearestZombie(const Flow::GameScene& scene) {
    std::optional<Engine::Vector3> best;
    float bestDistance = std::numeric_limits<float>::max();
    const Engine::Vector3 eye = scene.Player->transform()->position();
    for (BotController* bot : scene.Bots->ActiveBots()) {
        if (!bot || bot->IsDying() || bot->Type() != BotType::Zombie || !bot->gameObject()->activeInHierarchy())
            continue;
        const Engine::Vector3 at = bot->transform()->position() + Engine::Vector3(0.0f, 1.0f, 0.0f);
        const float d = glm::distance(at, eye);
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    return best;
}

// The first barrel or crate of the level that still stands and lies inside the main camera's view;
// a barrel only when it is farther than `reach` from every survivor (so its blast spares them).
inline std::optional<Engine::Vector3> StandingPropInView(const Flow::GameScene& scene, float reach) {
    const Flow::LevelController* level = scene.Levels ? scene.Levels->CurrentLevelController() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!level || !camera) return std::nullopt;
    auto inView = [&](Engine::Component* prop, float spare) -> std::optional<Engine::Vector3> {
        if (!prop->gameObject()->activeInHierarchy()) return std::nullopt;
        const Engine::Vector3 at = prop->transform()->position() + Engine::Vector3(0.0f, 0.5f, 0.0f);
        for (BotController* bot : scene.Bots->ActiveBots()) {
            if (bot && bot->Type() == BotType::Friendly && glm::distance(bot->transform()->position(), at) < spare)
                return std::nullopt;
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
        const Engine::Vector2 size = Engine::Screen::size();
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > size.x || screen.y > size.y)
            return std::nullopt;
        return at;
    };
    for (ExplosiveController* barrel : level->Explosives()) {
        if (barrel && !barrel->IsExploded()) {
            if (auto at = inView(barrel, reach)) return at;
        }
    }
    for (CrateController* crate : level->Crates()) {
        if (crate && !crate->IsExploded()) {
            if (auto at = inView(crate, 0.0f)) return at;
        }
    }
    return std::nullopt;
}

}  // namespace Rooftop::Combat::Testing
