#include "game/combat/effects/CombatFeedback.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/PlatformServices.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/ui/UIController.h"

namespace Rooftop::Combat::Feedback {

namespace {
// The scene's game manager, found without making one: combat pieces also live in scenes without
// the game's flow (tests, tools), and asking the singleton there would create a bare manager.
Flow::GameManager* Manager() {
    static Engine::Ref<Flow::GameManager> cached;
    if (!cached) cached = Engine::FindObjectOfType<Flow::GameManager>();
    return cached.Get();
}
}  // namespace

void PlaySound(const std::string& id) {
    Flow::GameManager* manager = Manager();
    if (manager && manager->AudioManager) manager->AudioManager->Play(id);
}

void Haptic(Pulse pulse) {
    Flow::GameManager* manager = Manager();
    if (!manager || !manager->Vibro()) return;
    Engine::Haptics& haptics = Engine::Service<Engine::PlatformServices>().haptics;
    switch (pulse) {
        case Pulse::Light:
            haptics.Light();
            break;
        case Pulse::Medium:
            haptics.Medium();
            break;
        case Pulse::Success:
            haptics.Success();
            break;
    }
}

void PayReward(int reward, Engine::Vector3 position) {
    Flow::GameManager* manager = Manager();
    if (!manager) return;
    if (manager->LevelManager && manager->LevelManager->BotManager)
        manager->LevelManager->BotManager->AddLevelReward(reward);
    if (reward > 0 && manager->UiController) manager->UiController->ShowMoney(reward, position);
}

}  // namespace Rooftop::Combat::Feedback
